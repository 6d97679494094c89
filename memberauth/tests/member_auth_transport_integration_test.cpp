// The real transport against a local HTTPS server on 127.0.0.1.
#include <gtest/gtest.h>

#include "corvanememberauth/member_auth_error.h"
#include "corvanememberauth/member_auth_transport.h"
#include "tarnelsetup/transfer_error.h"
#include "tarnelsetup/transport_trust.h"
#include "tarneltesting/https_test_server.h"

namespace corvanememberauth {
namespace {

using tarneltesting::HTTPSTestServer;
using tarneltesting::BodySource;
using tarneltesting::TestCertificateAuthority;

// Members initialise in declaration order. The server needs the authority for its certificate, and
// the transport trusts only that authority's CA file.
struct TransportFixture {
    TestCertificateAuthority authority;
    HTTPSTestServer server{authority};
    MemberAuthTransport transport = MemberAuthTransport::system(tarnelsetup::TransportTrust{authority.caFile(), {}});

    // The helper builds a GET with an Accept: application/json header, no body and the given
    // timeout, then sends it straight through the transport's handler.
    MemberAuthReply get(const std::string& path, double timeout = 10) {
        MemberAuthRequest request{"GET", *tarnelsetup::URL::parse(server.origin() + path),
                                  {{"Accept", "application/json"}}, std::nullopt, timeout};
        return transport.handler(request, {});
    }
};

// The redirect reply is returned as it is. The server records exactly one request, so the Location
// target /elsewhere was never fetched.
TEST(MemberAuthTransportIntegrationTest, ARedirectIsTheReplyAndItsLocationIsNeverFetched) {
    TransportFixture f;
    f.server.route("GET", "/start", [](const httplib::Request&, httplib::Response& response) {
        HTTPSTestServer::redirect(response, "/elsewhere");
    });
    f.server.route("GET", "/elsewhere", [](const httplib::Request&, httplib::Response& response) {
        HTTPSTestServer::respond(response, 200, "{}");
    });
    auto reply = f.get("/start");
    EXPECT_EQ(reply.statusCode, 302);
    auto requests = f.server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/start");
    // The Accept header reaches the server unchanged.
    EXPECT_EQ(requests[0].header("Accept"), "application/json");
}

TEST(MemberAuthTransportIntegrationTest, PostsTheBodyAndHeadersAsGiven) {
    TransportFixture f;
    f.server.route("POST", "/exchange", [](const httplib::Request& request, httplib::Response& response) {
        // The route echoes the request body, so an equal reply body shows the POST body was sent
        // verbatim.
        HTTPSTestServer::respond(response, 201, request.body, "application/json");
    });
    MemberAuthRequest request{"POST", *tarnelsetup::URL::parse(f.server.origin() + "/exchange"),
                              {{"Accept", "application/json"}, {"Content-Type", "application/json"}},
                              R"({"code":"C"})", 10};
    auto reply = f.transport.handler(request, {});
    EXPECT_EQ(reply.statusCode, 201);
    EXPECT_EQ(reply.body, R"({"code":"C"})");
    EXPECT_EQ(f.server.requests().at(0).header("Content-Type"), "application/json");
}

TEST(MemberAuthTransportIntegrationTest, RepliesAreCappedWhileReceiving) {
    TransportFixture f;
    // The rows mark the boundary: a body of exactly replyLimit is accepted, one byte more is
    // refused, and 64 MiB is refused.
    const std::vector<std::pair<std::size_t, bool>> rows{
        {MemberAuthTransport::replyLimit, true},
        {MemberAuthTransport::replyLimit + 1, false},
        {64 * 1024 * 1024, false},
    };
    for (const auto& [size, accepted] : rows) {
        // The route is re-registered for each row and captures size by value. withLength false
        // omits Content-Length, so the cap has to be enforced while bytes arrive rather than from
        // a header.
        f.server.route("GET", "/big", [&f, size](const httplib::Request& request, httplib::Response& response) {
            f.server.serveBody(request, response, BodySource::pattern(size), {.withLength = false});
        });
        try {
            auto reply = f.get("/big");
            EXPECT_TRUE(accepted) << size;
            EXPECT_EQ(reply.body.size(), size);
        } catch (const MemberAuthError& error) {
            EXPECT_FALSE(accepted) << size;
            EXPECT_EQ(error, MemberAuthError::invalidResponse()) << size;
        }
    }
    // The first two rows together send about 2 × replyLimit. The bound therefore leaves 16 MiB of
    // slack for buffering and shows the 64 MiB body was cut off early.
    EXPECT_LT(f.server.bodyBytesSent(), 2u * MemberAuthTransport::replyLimit + 16u * 1024 * 1024)
        << "the oversized reply was not read to its end";
}

TEST(MemberAuthTransportIntegrationTest, UntrustedCertificateAndTimeOutAreTransferErrors) {
    TransportFixture f;
    f.server.route("GET", "/ok", [](const httplib::Request&, httplib::Response& response) {
        HTTPSTestServer::respond(response, 200, "{}");
    });
    // A transport that trusts an unrelated authority fails with a TransferError, and the server
    // counts zero completed requests.
    TestCertificateAuthority stranger("Stranger CA");
    auto untrusting = MemberAuthTransport::system(tarnelsetup::TransportTrust{stranger.caFile(), {}});
    MemberAuthRequest request{"GET", *tarnelsetup::URL::parse(f.server.origin() + "/ok"), {}, std::nullopt, 10};
    EXPECT_THROW(untrusting.handler(request, {}), tarnelsetup::TransferError);
    EXPECT_EQ(f.server.requestCount(), 0u);

    // The stalling handler never answers, so the 0.3 timeout expires and a TransferError is
    // thrown.
    f.server.route("GET", "/slow", [&f](const httplib::Request&, httplib::Response&) { f.server.stall(); });
    EXPECT_THROW(f.get("/slow", 0.3), tarnelsetup::TransferError);

    // An http URL aimed at the same HTTPS port also throws a TransferError.
    MemberAuthRequest plain{"GET", *tarnelsetup::URL::parse("http://127.0.0.1:" + std::to_string(f.server.port()) + "/ok"),
                            {}, std::nullopt, 10};
    EXPECT_THROW(f.transport.handler(plain, {}), tarnelsetup::TransferError) << "plain http is never spoken";
}

}  // namespace
}  // namespace corvanememberauth
