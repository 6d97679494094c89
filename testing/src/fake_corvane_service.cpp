/*
 * Answers the tarnel-setup HTTP routes over a test HTTPS server from tickets and tarnels kept in
 * memory. Every route goes through guarded, which first gives any canned reply a test has set. It
 * then checks the bearer token and the revoked flag where the route needs them, and only then
 * calls the handler. mutex_ guards all shared state, because requests and a test's calls can run
 * at once, and methods named ...Locked expect it to be held. Tarnels come online when a test calls
 * markTarnelOnlineAndReady, or on a later list request once setTarnelsOnlineAfter is set and a
 * pending ticket is old enough.
 */
#include "tarneltesting/fake_corvane_service.h"

#include <algorithm>
#include <stdexcept>

#include "tarnelsetup/internet_date.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"
#include "tarneltesting/random_hex.h"

namespace tarneltesting {
namespace {

using tarnelsetup::EnrollmentTicket;
using tarnelsetup::SetupTarnel;
using tarnelsetup::TicketSummary;

void replyJSON(httplib::Response& response, int status, const nlohmann::json& body) {
    HTTPSTestServer::respond(response, status, tarnelsetup::writeJSON(body), "application/json");
}

void replyError(httplib::Response& response, int status, const std::string& text) {
    replyJSON(response, status, {{"error", text}});
}

// The ticket request's fields, read as the service would; no value for a malformed request.
struct TicketRequestFields {
    std::string tarnelName;
    std::int64_t activationHours = 0;
    std::string requestId;
    bool allowReinstall = false;
    // Set when the request names an existing tarnel, and it becomes the ticket's replacesTarnelId.
    std::optional<std::string> tarnelId;
};

std::optional<TicketRequestFields> readTicketRequest(const std::string& body) {
    using namespace tarnelsetup::json_read;
    try {
        // A JSONDecodingError from parsing or from any field makes the whole request malformed; a
        // missing allowReinstall counts as false.
        auto json = tarnelsetup::parseJSON(body);
        TicketRequestFields fields;
        fields.tarnelName = requiredString(json, "tarnelName");
        fields.activationHours = requiredInteger(json, "activationHours");
        fields.requestId = requiredString(json, "requestId");
        fields.allowReinstall = optionalBool(json, "allowReinstall").value_or(false);
        fields.tarnelId = optionalString(json, "tarnelId");
        return fields;
    } catch (const tarnelsetup::JSONDecodingError&) {
        return std::nullopt;
    }
}

}  // namespace

CannedReply CannedReply::withStatus(int status, std::string body) {
    CannedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// Pads with spaces up to exactly bytes: "{}" padded to 5 becomes "{}" plus three spaces. A JSON
// text longer than bytes throws.
CannedReply CannedReply::padded(const std::string& json, std::size_t bytes) {
    if (json.size() > bytes) throw std::invalid_argument("padded reply shorter than its JSON");
    return withStatus(200, json + std::string(bytes - json.size(), ' '));
}

// Only the count is set; answerCanned then streams that many pattern bytes instead of a fixed
// body.
CannedReply CannedReply::oversized(std::uint64_t bytes) {
    CannedReply reply;
    reply.streamedBytes = bytes;
    return reply;
}

CannedReply CannedReply::redirect(const std::string& location, int status) {
    CannedReply reply = withStatus(status);
    reply.location = location;
    return reply;
}

// Only delays: after the wait the route's real handler answers, unless the service stops first.
CannedReply CannedReply::slow(std::chrono::milliseconds delay) {
    CannedReply reply;
    reply.delay = delay;
    reply.thenAnswerNormally = true;
    return reply;
}

CannedReply CannedReply::malformedJSON() {
    // A JSON document cut off midway, sent with status 200.
    return withStatus(200, R"({"tickets": [{"id": "ticket_)");
}

FakeCorvaneService::FakeCorvaneService(const TestCertificateAuthority& authority, std::string token,
                                       FakeWorkspace workspace, ServiceClock clock)
    : token_(std::move(token)),
      workspace_(std::move(workspace)),
      clock_(std::move(clock)),
      server_(std::make_unique<HTTPSTestServer>(authority)) {
    using std::placeholders::_1;
    using std::placeholders::_2;
    // Each route is registered once. GET and POST under the tickets prefix share ticketAction,
    // which tells its two actions apart by method and path.
    route("GET", "/v1/tarnel-setup/session", std::bind(&FakeCorvaneService::session, this, _1, _2));
    route("GET", "/v1/tarnel-setup/tickets", std::bind(&FakeCorvaneService::listTickets, this, _1, _2));
    route("POST", "/v1/tarnel-setup/tickets", std::bind(&FakeCorvaneService::createTicket, this, _1, _2));
    route("GET", "/v1/tarnel-setup/tarnels", std::bind(&FakeCorvaneService::listTarnels, this, _1, _2));
    routePrefix("GET", "/v1/tarnel-setup/tickets/",
                std::bind(&FakeCorvaneService::ticketAction, this, _1, _2));
    routePrefix("POST", "/v1/tarnel-setup/tickets/",
                std::bind(&FakeCorvaneService::ticketAction, this, _1, _2));
    route("POST", "/v1/auth/tarnel-setup/revoke",
          std::bind(&FakeCorvaneService::revokeSession, this, _1, _2));
}

FakeCorvaneService::~FakeCorvaneService() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    server_->stop();
}

std::string FakeCorvaneService::origin() const {
    return server_->origin();
}

int FakeCorvaneService::port() const {
    return server_->port();
}

void FakeCorvaneService::route(const std::string& method, const std::string& path, RouteHandler handler,
                               Access access) {
    server_->route(method, path, guarded(std::move(handler), access));
}

void FakeCorvaneService::routePrefix(const std::string& method, const std::string& prefix,
                                     RouteHandler handler, Access access) {
    server_->routePrefix(method, prefix, guarded(std::move(handler), access));
}

RouteHandler FakeCorvaneService::guarded(RouteHandler handler, Access access) {
    return [this, handler = std::move(handler), access](const httplib::Request& request,
                                                        httplib::Response& response) {
        // The canned reply comes before the token check, so it is given even to a request without
        // a valid token.
        if (answerCanned(request, response)) return;
        if (access == Access::bearerToken) {
            // A revoked session rejects even the right token; otherwise the header must equal
            // "Bearer " plus the token exactly.
            bool revoked = sessionRevoked();
            if (revoked || request.get_header_value("Authorization") != "Bearer " + token_) {
                replyError(response, 401, "Sign in again.");
                return;
            }
        }
        handler(request, response);
    };
}

bool FakeCorvaneService::waitUnlessStopping(std::chrono::milliseconds delay) {
    std::unique_lock<std::mutex> lock(mutex_);
    // True when the whole delay passed, false when stopped_ was set before it ended.
    return !stopping_.wait_for(lock, delay, [this] { return stopped_; });
}

bool FakeCorvaneService::answerCanned(const httplib::Request& request, httplib::Response& response) {
    std::optional<CannedReply> canned;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // Copied under the lock, so the wait and the reply below run without holding mutex_.
        canned = canned_;
    }
    if (!canned) return false;
    if (canned->delay.count() > 0 && !waitUnlessStopping(canned->delay)) {
        HTTPSTestServer::respond(response, 503, "stopping");
        return true;
    }
    // A slow reply ends here, and the route's own handler answers after the delay.
    if (canned->thenAnswerNormally) return false;
    if (canned->streamedBytes) {
        BodyOptions options;
        // The streamed body ignores any Range header and is always sent whole.
        options.honourRange = false;
        options.contentType = "application/json";
        server_->serveBody(request, response, BodySource::pattern(*canned->streamedBytes), options);
        return true;
    }
    HTTPSTestServer::respond(response, canned->status, canned->body, canned->contentType);
    // Only redirect replies carry a location.
    if (canned->location) response.set_header("Location", *canned->location);
    return true;
}

void FakeCorvaneService::setCannedReply(CannedReply reply) {
    std::lock_guard<std::mutex> guard(mutex_);
    canned_ = std::move(reply);
}

void FakeCorvaneService::clearCannedReply() {
    std::lock_guard<std::mutex> guard(mutex_);
    canned_.reset();
}

std::vector<EnrollmentTicket> FakeCorvaneService::issuedTickets() const {
    std::lock_guard<std::mutex> guard(mutex_);
    std::vector<EnrollmentTicket> out;
    for (const auto& t : tickets_) out.push_back(t.ticket);
    return out;
}

std::vector<TicketSummary> FakeCorvaneService::tickets() const {
    std::lock_guard<std::mutex> guard(mutex_);
    std::vector<TicketSummary> out;
    for (const auto& t : tickets_) {
        // A ticket without a name is listed with an empty one.
        out.push_back({t.ticket.id, t.ticket.tarnelName.value_or(""), t.ticket.expiresAt, t.status,
                       t.replacesTarnelId});
    }
    return out;
}

std::vector<SetupTarnel> FakeCorvaneService::tarnels() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return tarnels_;
}

void FakeCorvaneService::addTarnel(SetupTarnel tarnel) {
    std::lock_guard<std::mutex> guard(mutex_);
    tarnels_.push_back(std::move(tarnel));
}

SetupTarnel FakeCorvaneService::markTarnelOnlineAndReady(const std::string& ticketId) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto ticket = std::find_if(tickets_.begin(), tickets_.end(),
                               [&](const Ticket& t) { return t.ticket.id == ticketId; });
    // An unknown ticket id throws std::out_of_range; otherwise a copy of the enrolled tarnel is
    // returned.
    if (ticket == tickets_.end()) throw std::out_of_range("no such ticket");
    return enrollLocked(*ticket);
}

// Reuses the tarnel already tied to this ticket or the one the ticket replaces, and adds a new one
// with a random id when there is neither. The reference points into tarnels_ and holds only until
// tarnels_ next grows.
SetupTarnel& FakeCorvaneService::enrollLocked(Ticket& ticket) {
    const std::string now = tarnelsetup::formatInternetDateTime(
        std::chrono::time_point_cast<std::chrono::microseconds>(clock_()));
    auto tarnel = std::find_if(tarnels_.begin(), tarnels_.end(), [&](const SetupTarnel& t) {
        return t.ticketId == ticket.ticket.id || (ticket.replacesTarnelId && t.id == *ticket.replacesTarnelId);
    });
    if (tarnel == tarnels_.end()) {
        SetupTarnel fresh;
        fresh.id = "tarnel_" + randomHex(8);
        fresh.createdAt = now;
        tarnels_.push_back(fresh);
        // Taken after push_back, which may move the elements.
        tarnel = tarnels_.end() - 1;
    }
    // A ticket without a name leaves the tarnel's current name in place.
    tarnel->name = ticket.ticket.tarnelName.value_or(tarnel->name);
    tarnel->ticketId = ticket.ticket.id;
    tarnel->online = true;
    tarnel->lastSeenAt = now;
    tarnel->hardware = {"Ubuntu 24.04.3 LTS", "x86_64", 17179869184.0};
    tarnel->modelRuntimeState = "ready";
    tarnel->runtimeReady = true;
    tarnel->setupPending = 0;
    tarnel->error.reset();
    // Once marked used, a ticket is not enrolled again by bringDueTarnelsOnlineLocked.
    ticket.status = "used";
    return *tarnel;
}

void FakeCorvaneService::setTarnelsOnlineAfter(std::chrono::seconds delay) {
    std::lock_guard<std::mutex> guard(mutex_);
    tarnelsOnlineAfter_ = delay;
}

void FakeCorvaneService::bringDueTarnelsOnlineLocked() {
    // Does nothing until setTarnelsOnlineAfter is called. With 30 seconds, a pending ticket
    // created at clock time 0 is enrolled by the first list request at time 30 or later. Used and
    // revoked tickets are skipped.
    if (!tarnelsOnlineAfter_) return;
    const auto now = clock_();
    for (Ticket& ticket : tickets_) {
        if (ticket.status == "pending" && now - ticket.createdAt >= *tarnelsOnlineAfter_) {
            enrollLocked(ticket);
        }
    }
}

bool FakeCorvaneService::sessionRevoked() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return sessionRevoked_;
}

void FakeCorvaneService::session(const httplib::Request&, httplib::Response& response) {
    replyJSON(response, 200,
              tarnelsetup::ProvisioningIdentity{workspace_.name, workspace_.allowedHours}.toJSON());
}

void FakeCorvaneService::listTickets(const httplib::Request&, httplib::Response& response) {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // The lock is released before tickets() takes it again, since one thread cannot lock a
        // std::mutex twice.
        bringDueTarnelsOnlineLocked();
    }
    const auto list = tickets();
    replyJSON(response, 200, {{"tickets", tarnelsetup::arrayJSON<TicketSummary>(list)}});
}

void FakeCorvaneService::listTarnels(const httplib::Request&, httplib::Response& response) {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        bringDueTarnelsOnlineLocked();
    }
    const auto list = tarnels();
    replyJSON(response, 200, {{"tarnels", tarnelsetup::arrayJSON<SetupTarnel>(list)}});
}

void FakeCorvaneService::createTicket(const httplib::Request& request, httplib::Response& response) {
    auto fields = readTicketRequest(request.body);
    // The checks run in order: malformed body, empty name, hours not in the workspace's allowed
    // list, unknown tarnelId. Each one answers before any ticket is made.
    if (!fields) return replyError(response, 400, "The ticket request is malformed.");
    if (fields->tarnelName.empty()) return replyError(response, 400, "Name the Tarnel.");
    std::lock_guard<std::mutex> guard(mutex_);
    auto& allowed = workspace_.allowedHours;
    if (std::find(allowed.begin(), allowed.end(), fields->activationHours) == allowed.end()) {
        return replyError(response, 400, "This workspace does not allow that activation window.");
    }
    if (fields->tarnelId && std::none_of(tarnels_.begin(), tarnels_.end(),
                                         [&](const SetupTarnel& t) { return t.id == *fields->tarnelId; })) {
        return replyError(response, 404, "That Tarnel is not in this workspace.");
    }
    for (const auto& existing : tickets_) {
        // A repeated requestId returns the first ticket with 200 instead of 201, whatever the
        // other fields now hold, so a retried request never makes a second ticket.
        if (existing.requestId == fields->requestId)
            return replyJSON(response, 200, existing.ticket.toJSON());
    }
    Ticket ticket;
    ticket.ticket.id = "ticket_" + randomHex(12);
    ticket.ticket.code = "pair_" + randomHex(32);
    ticket.ticket.origin = origin();
    ticket.createdAt = clock_();
    // The expiry is the creation time, cut to microseconds, plus activationHours: a ticket created
    // at 10:00 with 24 hours expires at 10:00 a day later.
    ticket.ticket.expiresAt = tarnelsetup::formatInternetDateTime(
        std::chrono::time_point_cast<std::chrono::microseconds>(ticket.createdAt) +
        std::chrono::hours(fields->activationHours));
    ticket.ticket.allowReinstall = fields->allowReinstall;
    ticket.ticket.tarnelName = fields->tarnelName;
    ticket.requestId = fields->requestId;
    ticket.status = "pending";
    ticket.replacesTarnelId = fields->tarnelId;
    tickets_.push_back(ticket);
    replyJSON(response, 201, ticket.ticket.toJSON());
}

// "/v1/tarnel-setup/tickets/ID/target" (GET) and "/v1/tarnel-setup/tickets/ID/revoke" (POST).
void FakeCorvaneService::ticketAction(const httplib::Request& request, httplib::Response& response) {
    static const std::string prefix = "/v1/tarnel-setup/tickets/";
    // For ".../tickets/ticket_ab/target", rest is "ticket_ab/target", so id is "ticket_ab" and
    // action is "target"; with no slash the action is empty.
    const std::string rest = request.path.substr(prefix.size());
    const auto slash = rest.find('/');
    const std::string id = rest.substr(0, slash);
    const std::string action = slash == std::string::npos ? "" : rest.substr(slash + 1);
    const bool target = request.method == "GET" && action == "target";
    const bool revoke = request.method == "POST" && action == "revoke";
    // Any other pair of method and action is 404, including an empty action or one with more path
    // after it, such as "revoke/x".
    if (!target && !revoke) return replyError(response, 404, "Not found.");

    std::lock_guard<std::mutex> guard(mutex_);
    auto ticket =
        std::find_if(tickets_.begin(), tickets_.end(), [&](const Ticket& t) { return t.ticket.id == id; });
    if (ticket == tickets_.end()) return replyError(response, 404, "That ticket is not in this workspace.");
    if (target) {
        nlohmann::json body = nlohmann::json::object();
        if (ticket->replacesTarnelId) body["tarnelId"] = *ticket->replacesTarnelId;
        return replyJSON(response, 200, body);
    }
    // The status is overwritten whatever it was, so a used ticket also reads as revoked; revoked
    // tickets are never enrolled on a list request.
    ticket->status = "revoked";
    replyJSON(response, 200, {{"ok", true}});
}

void FakeCorvaneService::revokeSession(const httplib::Request&, httplib::Response& response) {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // From here on every bearer-token route answers 401.
        sessionRevoked_ = true;
    }
    replyJSON(response, 200, {{"revoked", true}});
}

}  // namespace tarneltesting
