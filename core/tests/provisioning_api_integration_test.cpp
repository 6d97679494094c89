// The provisioning client against the local fake Corvane service over real HTTPS on 127.0.0.1.
#include "tarnelsetup/provisioning_api.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <set>
#include <thread>

#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/transfer_error.h"
#include "tarneltesting/fake_corvane_service.h"

namespace tarnelsetup {
namespace {

using Kind = ProvisioningAPIError::Kind;
using tarneltesting::CannedReply;
using tarneltesting::FakeCorvaneService;

const char* const kToken = "owner-token-1";

// Each test gets its own certificate authority and its own fake service. authority_ is declared
// before service_, so it is built first and the service can use it.
class ProvisioningAPITest : public ::testing::Test {
protected:
    // An empty origin means the fake service's own origin. Every client trusts only the test
    // authority's CA file.
    ProvisioningAPI client(std::string origin = {}, std::string token = kToken,
                           std::chrono::milliseconds timeout = kProvisioningRequestTimeout) {
        return ProvisioningAPI(origin.empty() ? service_.origin() : origin, std::move(token),
                               TransportTrust{authority_.caFile(), {}}, timeout);
    }

    // The error kind of `call`, or no value when it returned.
    template <class Call>
    static std::optional<Kind> failure(Call call) {
        try {
            call();
            return std::nullopt;
        } catch (const ProvisioningAPIError& error) {
            return error.kind();
        }
    }

    // Returns the curl code of a TransferError, or CURLE_OK if the call returned. Any other
    // exception escapes to the test.
    template <class Call>
    static int transferCode(Call call) {
        try {
            call();
        } catch (const TransferError& error) {
            return error.curlCode();
        }
        return CURLE_OK;
    }

    tarneltesting::TestCertificateAuthority authority_;
    FakeCorvaneService service_{authority_, kToken};
};

// An origin with an http scheme, user info, an empty query or fragment, or any path other than "/"
// is refused before anything is sent. These cases report invalidResponse and leave the request
// count at zero.
TEST_F(ProvisioningAPITest, OriginsThatAreNotSecureOriginsSendNothing) {
    const std::string hostPort = "127.0.0.1:" + std::to_string(service_.port());
    const std::vector<std::pair<const char*, std::string>> rows{
        {"http", "http://" + hostPort},
        {"user", "https://owner@" + hostPort},
        {"password", "https://owner:pw@" + hostPort},
        {"empty query", "https://" + hostPort + "/?"},
        {"empty fragment", "https://" + hostPort + "#"},
        {"longer path", "https://" + hostPort + "/api"},
        {"longer path with slash", "https://" + hostPort + "/api/"},
    };
    for (const auto& [name, origin] : rows) {
        auto api = client(origin);
        EXPECT_EQ(failure([&] { api.session(); }), Kind::invalidResponse) << name;
        EXPECT_EQ(failure([&] { api.revokeSession(); }), Kind::invalidResponse) << name;
    }
    EXPECT_EQ(service_.server().requestCount(), 0u);

    for (const std::string& origin : {"https://" + hostPort, "https://" + hostPort + "/"}) {
        EXPECT_EQ(client(origin).session().workspaceName, "Test Workspace") << origin;
    }
    auto requests = service_.server().requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) EXPECT_EQ(request.path, "/v1/tarnel-setup/session");
}

TEST_F(ProvisioningAPITest, StatusAndBodyTable) {
    const std::string text240 = [] {
        std::string out;
        for (int i = 0; i < 240; ++i) out += "\u00e9";
        return out;
    }();
    const std::string identity = R"({"workspaceName":"Canned","allowedHours":[24]})";
    // A 2xx reply must carry a complete record. 401 and 403 map to notAuthorized. For 400, 404,
    // 409 and 429, a JSON object whose only member is a string "error" of at most 240 characters
    // gives rejected with that text unchanged, surrounding spaces included. Every other status or
    // body shape gives unavailable.
    struct Row {
        const char* name;
        CannedReply reply;
        std::optional<Kind> expected;
        std::string rejectedText = {};
    };
    const std::vector<Row> rows{
        {"200 good record", CannedReply::withStatus(200, identity), std::nullopt},
        {"204", CannedReply::withStatus(204), Kind::invalidResponse},
        {"200 empty", CannedReply::withStatus(200, ""), Kind::invalidResponse},
        {"200 malformed", CannedReply::malformedJSON(), Kind::invalidResponse},
        {"200 missing key", CannedReply::withStatus(200, R"({"workspaceName":"W"})"), Kind::invalidResponse},
        {"401", CannedReply::withStatus(401, R"({"error":"Who?"})"), Kind::notAuthorized},
        {"403", CannedReply::withStatus(403), Kind::notAuthorized},
        {"400 text", CannedReply::withStatus(400, R"({"error":"Bad"})"), Kind::rejected, "Bad"},
        {"404 text", CannedReply::withStatus(404, R"({"error":" Gone "})"), Kind::rejected, " Gone "},
        {"409 240 characters", CannedReply::withStatus(409, R"({"error":")" + text240 + R"("})"),
         Kind::rejected, text240},
        {"429 text", CannedReply::withStatus(429, R"({"error":"Later"})"), Kind::rejected, "Later"},
        {"409 241 characters", CannedReply::withStatus(409, R"({"error":")" + text240 + R"(x"})"),
         Kind::unavailable},
        {"409 non-string value", CannedReply::withStatus(409, R"({"error":"x","retry":3})"),
         Kind::unavailable},
        {"400 not JSON", CannedReply::withStatus(400, "Bad Request"), Kind::unavailable},
        {"422 text", CannedReply::withStatus(422, R"({"error":"x"})"), Kind::unavailable},
        {"500", CannedReply::withStatus(500, R"({"error":"x"})"), Kind::unavailable},
        {"503", CannedReply::withStatus(503), Kind::unavailable},
        {"600 text", CannedReply::withStatus(600, R"({"error":"x"})"), Kind::unavailable},
        {"131072 bytes", CannedReply::padded(identity, kProvisioningReplyLimit), std::nullopt},
        {"131073 bytes", CannedReply::padded(identity, kProvisioningReplyLimit + 1), Kind::invalidResponse},
    };
    // One client serves all the rows. Only the canned reply changes between them.
    auto api = client();
    for (const auto& row : rows) {
        service_.setCannedReply(row.reply);
        try {
            auto result = api.session();
            EXPECT_FALSE(row.expected.has_value()) << row.name;
            EXPECT_EQ(result.workspaceName, "Canned") << row.name;
        } catch (const ProvisioningAPIError& error) {
            // ASSERT ends the test at the first unexpected error and prints its description.
            ASSERT_TRUE(row.expected.has_value()) << row.name << ": " << error.description();
            EXPECT_EQ(error.kind(), *row.expected) << row.name;
            if (error.kind() == Kind::rejected) {
                EXPECT_EQ(error.description(), row.rejectedText) << row.name;
            }
        }
    }
}

// The target route counts its hits. Any of the five redirect statuses must give unavailable
// without the client ever reaching "/elsewhere".
TEST_F(ProvisioningAPITest, RedirectsAreNeverFollowed) {
    std::atomic<int> targetHits{0};
    service_.server().route("GET", "/elsewhere", [&](const httplib::Request&, httplib::Response& response) {
        ++targetHits;
        tarneltesting::HTTPSTestServer::respond(response, 200, R"({"workspaceName":"W","allowedHours":[]})",
                                                "application/json");
    });
    for (int status : {301, 302, 303, 307, 308}) {
        service_.setCannedReply(CannedReply::redirect(service_.origin() + "/elsewhere", status));
        EXPECT_EQ(failure([&] { client().session(); }), Kind::unavailable) << status;
    }
    EXPECT_EQ(targetHits.load(), 0);
    // Five requests means exactly one per status, and none to the redirect target.
    EXPECT_EQ(service_.server().requestCount(), 5u);
}

TEST_F(ProvisioningAPITest, AnEndlessReplyIsStoppedWhileItArrives) {
    // The reply is 256 MiB. The client must give up once the limit is passed, not after the whole
    // body has arrived.
    const std::uint64_t size = 256ull << 20;
    service_.setCannedReply(CannedReply::oversized(size));
    EXPECT_EQ(failure([&] { client().listTarnels(); }), Kind::invalidResponse);
    // Stopping the server first makes the sent-byte count final before it is compared.
    service_.server().stop();
    // What the server managed to hand over is bounded by socket buffers, far below the body's size.
    EXPECT_LT(service_.server().bodyBytesSent(), size / 8);
}

// A GET sends only Host, Authorization and Accept. A POST adds Content-Type and Content-Length.
// The ticket body holds just the three given members, with no optional keys.
TEST_F(ProvisioningAPITest, HeadersAreTheClientsOwnOnly) {
    auto api = client();
    api.session();
    api.createTicket("Attic", 24, "2B1F6C7E-0A1B-4C5D-8E9F-001122334455", false, std::nullopt);
    auto requests = service_.server().requests();
    ASSERT_EQ(requests.size(), 2u);

    auto names = [](const tarneltesting::RecordedRequest& request) {
        std::set<std::string> out;
        for (const auto& [name, value] : request.headers) {
            // cpp-httplib adds the peer's address to what it records; the client sent none of these.
            if (name.rfind("REMOTE_", 0) == 0 || name.rfind("LOCAL_", 0) == 0) continue;
            std::string lower = name;
            // Header names are compared in lower case because HTTP treats them without regard to
            // case.
            std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
            out.insert(lower);
        }
        return out;
    };
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(names(requests[0]), (std::set<std::string>{"host", "authorization", "accept"}));
    EXPECT_EQ(requests[0].header("Authorization"), std::string("Bearer ") + kToken);
    EXPECT_EQ(requests[0].header("Accept"), "application/json");
    EXPECT_TRUE(requests[0].body.empty());

    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].path, "/v1/tarnel-setup/tickets");
    EXPECT_EQ(names(requests[1]),
              (std::set<std::string>{"host", "authorization", "accept", "content-type", "content-length"}));
    EXPECT_EQ(requests[1].header("Content-Type"), "application/json");
    EXPECT_EQ(
        requests[1].body,
        R"({"tarnelName":"Attic","activationHours":24,"requestId":"2B1F6C7E-0A1B-4C5D-8E9F-001122334455"})");
}

// allowReinstall is sent only when it is true, and tarnelId only when one is given. When both are
// present, allowReinstall comes first.
TEST_F(ProvisioningAPITest, TicketRequestBodies) {
    SetupTarnel old;
    old.id = "tarnel_old";
    old.name = "Attic";
    service_.addTarnel(old);
    auto api = client();
    api.createTicket("Attic", 1, "r1", true, std::nullopt);
    api.createTicket("Attic", 72, "r2", false, std::string("tarnel_old"));
    api.createTicket("Attic", 168, "r3", true, std::string("tarnel_old"));
    auto requests = service_.server().requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].body,
              R"({"tarnelName":"Attic","activationHours":1,"requestId":"r1","allowReinstall":true})");
    EXPECT_EQ(requests[1].body,
              R"({"tarnelName":"Attic","activationHours":72,"requestId":"r2","tarnelId":"tarnel_old"})");
    EXPECT_EQ(requests[2].body,
              R"({"tarnelName":"Attic","activationHours":168,"requestId":"r3","allowReinstall":true,)"
              R"("tarnelId":"tarnel_old"})");
}

// Both revocations are a POST with the body "{}" and a JSON content type. They go to different
// paths.
TEST_F(ProvisioningAPITest, RevocationsSendAnEmptyObject) {
    auto api = client();
    auto ticket = api.createTicket("Attic", 24, "r", false, std::nullopt);
    EXPECT_TRUE(api.revokeTicket(ticket.id));
    EXPECT_TRUE(api.revokeSession());
    auto requests = service_.server().requests();
    ASSERT_EQ(requests.size(), 3u);
    // Index 0 is the createTicket call, so only the two revocations are checked here.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(requests[i].method, "POST");
        EXPECT_EQ(requests[i].body, "{}");
        EXPECT_EQ(requests[i].header("Content-Type"), "application/json");
    }
    EXPECT_EQ(requests[1].path, "/v1/tarnel-setup/tickets/" + ticket.id + "/revoke");
    EXPECT_EQ(requests[2].path, "/v1/auth/tarnel-setup/revoke");
}

TEST_F(ProvisioningAPITest, TicketIDGuard) {
    auto api = client();
    for (const char* id : {"ticket_", "Ticket_abc", "ticket_a/b", "ticket_a.b", "ticket_a b", "",
                           "ticket_a\n", "xticket_a", "ticket_a%2F"}) {
        EXPECT_EQ(failure([&] { api.ticketTarget(id); }), Kind::invalidResponse) << id;
        EXPECT_EQ(failure([&] { api.revokeTicket(id); }), Kind::invalidResponse) << id;
    }
    EXPECT_EQ(service_.server().requestCount(), 0u);
    // A well-formed id is sent; the service knows no such ticket.
    EXPECT_EQ(failure([&] { api.ticketTarget("ticket_aZ09_-x"); }), Kind::rejected);
    ASSERT_EQ(service_.server().requestCount(), 1u);
    EXPECT_EQ(service_.server().requests()[0].path, "/v1/tarnel-setup/tickets/ticket_aZ09_-x/target");
}

// Covers a whole lifecycle. Calling createTicket again with the same requestId returns the same
// ticket. A new ticket has no target, while a replacement targets its tarnel. Five activation
// hours is not in allowedHours, so the request is rejected. After revokeSession, the token no
// longer works.
TEST_F(ProvisioningAPITest, SevenOperationsAgainstTheService) {
    auto api = client();
    auto identity = api.session();
    EXPECT_EQ(identity.workspaceName, "Test Workspace");
    EXPECT_EQ(identity.allowedHours, (std::vector<std::int64_t>{1, 24, 72, 168}));
    EXPECT_TRUE(api.listTickets().empty());
    EXPECT_TRUE(api.listTarnels().empty());

    auto ticket = api.createTicket("Attic", 24, "req-1", false, std::nullopt);
    // validate is given the current time truncated to microseconds.
    EXPECT_NO_THROW(ticket.validate(
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now())));
    EXPECT_EQ(ticket.code.rfind("pair_", 0), 0u);
    EXPECT_EQ(ticket.origin, service_.origin());
    EXPECT_FALSE(ticket.allowReinstall);
    EXPECT_EQ(ticket.tarnelName, "Attic");
    EXPECT_EQ(api.createTicket("Attic", 24, "req-1", false, std::nullopt).id, ticket.id);

    auto tickets = api.listTickets();
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(tickets[0].id, ticket.id);
    EXPECT_EQ(tickets[0].status, "pending");
    EXPECT_EQ(api.ticketTarget(ticket.id), std::nullopt);

    auto tarnel = service_.markTarnelOnlineAndReady(ticket.id);
    auto tarnels = api.listTarnels();
    ASSERT_EQ(tarnels.size(), 1u);
    EXPECT_EQ(tarnels[0], tarnel);
    EXPECT_TRUE(tarnels[0].online && tarnels[0].runtimeReady && tarnels[0].setupPending == 0);
    EXPECT_FALSE(tarnels[0].error.has_value());

    auto replacement = api.createTicket("Attic", 72, "req-2", true, tarnel.id);
    EXPECT_TRUE(replacement.allowReinstall);
    EXPECT_EQ(api.ticketTarget(replacement.id), tarnel.id);
    EXPECT_TRUE(api.revokeTicket(replacement.id));
    tickets = api.listTickets();
    ASSERT_EQ(tickets.size(), 2u);
    EXPECT_EQ(tickets[1].status, "revoked");
    EXPECT_EQ(tickets[1].replacesTarnelId, tarnel.id);

    EXPECT_EQ(failure([&] { api.createTicket("Attic", 5, "req-3", false, std::nullopt); }), Kind::rejected);
    EXPECT_TRUE(api.revokeSession());
    EXPECT_EQ(failure([&] { api.session(); }), Kind::notAuthorized);
}

TEST_F(ProvisioningAPITest, AWrongTokenIsNotAuthorized) {
    EXPECT_EQ(failure([&] { client({}, "someone-else").listTickets(); }), Kind::notAuthorized);
    // An empty token still sends the header, so the service sees the request and refuses it.
    EXPECT_EQ(failure([&] { client({}, "").listTickets(); }), Kind::notAuthorized);
    ASSERT_EQ(service_.server().requestCount(), 2u);
    // The server drops the trailing blank of "Bearer " as optional white space; the header is still sent.
    EXPECT_EQ(service_.server().requests()[1].header("Authorization"), "Bearer");
}

// Neither a foreign authority nor the default system trust accepts the test certificate, so curl
// fails the verification.
TEST_F(ProvisioningAPITest, AnUntrustedCertificateIsATransferError) {
    tarneltesting::TestCertificateAuthority stranger("Some Other CA");
    ProvisioningAPI strangerTrust(service_.origin(), kToken, TransportTrust{stranger.caFile(), {}});
    EXPECT_EQ(transferCode([&] { strangerTrust.session(); }), CURLE_PEER_FAILED_VERIFICATION);
    ProvisioningAPI systemTrust(service_.origin(), kToken);
    EXPECT_EQ(transferCode([&] { systemTrust.session(); }), CURLE_PEER_FAILED_VERIFICATION);
    // The handshake failed, so no request was ever read by the service.
    EXPECT_EQ(service_.server().requestCount(), 0u);
}

TEST_F(ProvisioningAPITest, ATimeOutIsATransferError) {
    service_.setCannedReply(CannedReply::slow(std::chrono::minutes(5)));
    // A 300 ms client timeout against a five-minute delay must end in CURLE_OPERATION_TIMEDOUT.
    auto api = client({}, kToken, std::chrono::milliseconds(300));
    EXPECT_EQ(transferCode([&] { api.session(); }), CURLE_OPERATION_TIMEDOUT);
}

TEST_F(ProvisioningAPITest, AStopEndsTheTransfer) {
    service_.setCannedReply(CannedReply::slow(std::chrono::minutes(5)));
    std::stop_source stop;
    auto api = client();
    auto call =
        std::async(std::launch::async, [&] { return transferCode([&] { api.session(stop.get_token()); }); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The test waits, for up to 20 seconds, until the service has recorded the request. That way
    // the stop lands during the transfer and not before it starts.
    while (service_.server().requestCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stop.request_stop();
    EXPECT_EQ(call.get(), CURLE_ABORTED_BY_CALLBACK);
}

// One client is used from three threads at once. The ticket is created beforehand so that
// listTickets has exactly one entry to return.
TEST_F(ProvisioningAPITest, ThreeConcurrentCallsOnOneClient) {
    auto api = client();
    api.createTicket("Attic", 24, "r", false, std::nullopt);
    auto identity = std::async(std::launch::async, [&] { return api.session(); });
    auto tickets = std::async(std::launch::async, [&] { return api.listTickets(); });
    auto tarnels = std::async(std::launch::async, [&] { return api.listTarnels(); });
    EXPECT_EQ(identity.get().workspaceName, "Test Workspace");
    EXPECT_EQ(tickets.get().size(), 1u);
    EXPECT_TRUE(tarnels.get().empty());
}

}  // namespace
}  // namespace tarnelsetup
