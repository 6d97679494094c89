// FakeCorvaneService: a local stand-in for Corvane's tarnel-setup API on 127.0.0.1, over real HTTPS with a
// certificate from a test CA, for tests, demos and end-to-end runs. Never part of a shipped program.
//
// It keeps one workspace in memory (name, allowed hours, tickets, Tarnels) and answers the seven endpoints of
// the provisioning client. Every endpoint checks the bearer token ("Authorization: Bearer TOKEN", exactly)
// and answers 401 otherwise; after a session revocation the token is refused. Created tickets are real
// EnrollmentTicket values (a "ticket_" id, a "pair_" code, this service's origin, an expiry the requested
// number of hours ahead); a repeated request id returns the ticket made for it the first time.
//
// Misbehaviour for tests: a canned reply (any status and body, an oversized or malformed body, a redirect, a
// slow answer) replaces every answer until it is cleared. A slow answer waits for its delay or until the
// service stops, whichever comes first.
//
// Arrivals: after setTarnelsOnlineAfter(delay), each pending ticket gets its Tarnel, listed online and ready,
// once `delay` has passed since the ticket was created (seen by the ticket and Tarnel lists; a revoked or
// used ticket gets none). Time comes from the clock given to the constructor.
//
// More endpoints (the sign-in ones) join through route(), which applies the same canned reply and, when
// asked, the same token check. Handlers run on the server's worker threads; every public member is
// thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tarnelsetup/enrollment_ticket.h"
#include "tarnelsetup/provisioning_records.h"
#include "tarneltesting/https_test_server.h"

namespace tarneltesting {

// One reply that replaces the service's own answers while it is set.
struct CannedReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::optional<std::string> location;
    // Waited before answering (bounded by the service stopping).
    std::chrono::milliseconds delay{0};
    // Answer normally after the delay instead of with status and body.
    bool thenAnswerNormally = false;
    // A body of this many bytes streamed in place of `body`.
    std::optional<std::uint64_t> streamedBytes;

    static CannedReply withStatus(int status, std::string body = {});
    // A 200 whose body is `bytes` long: `json` followed by blanks, so it is valid JSON when `json` is.
    static CannedReply padded(const std::string& json, std::size_t bytes);
    // A 200 reply whose body is far larger than any client should read (streamed, never held whole).
    static CannedReply oversized(std::uint64_t bytes);
    static CannedReply redirect(const std::string& location, int status = 302);
    static CannedReply slow(std::chrono::milliseconds delay);
    static CannedReply malformedJSON();
};

// The one workspace the service holds.
struct FakeWorkspace {
    std::string name = "Test Workspace";
    std::vector<std::int64_t> allowedHours{1, 24, 72, 168};
};

using ServiceClock = std::function<std::chrono::system_clock::time_point()>;

class FakeCorvaneService {
public:
    FakeCorvaneService(const TestCertificateAuthority& authority, std::string token,
                       FakeWorkspace workspace = {}, ServiceClock clock = std::chrono::system_clock::now);
    ~FakeCorvaneService();
    FakeCorvaneService(const FakeCorvaneService&) = delete;
    FakeCorvaneService& operator=(const FakeCorvaneService&) = delete;

    // "https://127.0.0.1:PORT", the origin clients use and that tickets carry.
    std::string origin() const;
    int port() const;
    HTTPSTestServer& server() { return *server_; }

    enum class Access { bearerToken, open };
    // Adds an endpoint; the canned reply and (for bearerToken) the token check come first.
    void route(const std::string& method, const std::string& path, RouteHandler handler,
               Access access = Access::bearerToken);
    void routePrefix(const std::string& method, const std::string& prefix, RouteHandler handler,
                     Access access = Access::bearerToken);

    void setCannedReply(CannedReply reply);
    void clearCannedReply();

    // State seen and changed by tests.
    std::vector<tarnelsetup::EnrollmentTicket> issuedTickets() const;
    std::vector<tarnelsetup::TicketSummary> tickets() const;
    std::vector<tarnelsetup::SetupTarnel> tarnels() const;
    void addTarnel(tarnelsetup::SetupTarnel tarnel);
    // The Tarnel that enrolled with the ticket, now online and ready (made on first use; a ticket that
    // replaces a Tarnel brings that one back). Throws std::out_of_range for an unknown ticket.
    tarnelsetup::SetupTarnel markTarnelOnlineAndReady(const std::string& ticketId);
    void setTarnelsOnlineAfter(std::chrono::seconds delay);
    bool sessionRevoked() const;

private:
    struct Ticket {
        tarnelsetup::EnrollmentTicket ticket;
        std::string requestId;
        std::string status;
        std::optional<std::string> replacesTarnelId;
        std::chrono::system_clock::time_point createdAt;
    };

    RouteHandler guarded(RouteHandler handler, Access access);
    // True when the canned reply answered.
    bool answerCanned(const httplib::Request& request, httplib::Response& response);
    bool waitUnlessStopping(std::chrono::milliseconds delay);
    // Both with mutex_ held.
    tarnelsetup::SetupTarnel& enrollLocked(Ticket& ticket);
    void bringDueTarnelsOnlineLocked();

    void session(const httplib::Request& request, httplib::Response& response);
    void listTickets(const httplib::Request& request, httplib::Response& response);
    void listTarnels(const httplib::Request& request, httplib::Response& response);
    void createTicket(const httplib::Request& request, httplib::Response& response);
    void ticketAction(const httplib::Request& request, httplib::Response& response);
    void revokeSession(const httplib::Request& request, httplib::Response& response);

    std::string token_;
    FakeWorkspace workspace_;
    ServiceClock clock_;

    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::optional<CannedReply> canned_;
    std::optional<std::chrono::seconds> tarnelsOnlineAfter_;
    std::vector<Ticket> tickets_;
    std::vector<tarnelsetup::SetupTarnel> tarnels_;
    bool sessionRevoked_ = false;

    std::unique_ptr<HTTPSTestServer> server_;
};

}  // namespace tarneltesting
