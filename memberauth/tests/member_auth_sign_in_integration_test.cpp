// The sign-in client end to end over HTTPS against the fake Corvane service with its sign-in endpoints.
#include <gtest/gtest.h>

#include "corvanememberauth/member_auth_client.h"
#include "corvanememberauth/member_auth_error.h"
#include "support/fake_sign_in_endpoints.h"
#include "support/member_auth_fixtures.h"
#include "tarnelsetup/transport_trust.h"

namespace corvanememberauth {
namespace {

using testing::FakeBrowser;
using testing::FakeSignInEndpoints;
using testing::sampleConfiguration;

// Members initialise in declaration order, and this order is required: service needs authority,
// endpoints mount on service, and client needs the store, the browser and the CA file.
struct SignInFixture {
    tarneltesting::TestCertificateAuthority authority;
    tarneltesting::FakeCorvaneService service{authority, "provisioning-token"};
    FakeSignInEndpoints endpoints{service};
    std::shared_ptr<InMemoryMemberAuthSessionStore> store = std::make_shared<InMemoryMemberAuthSessionStore>();
    // Answers with the state it reads from the recorded configuration request and the code issued for it.
    std::shared_ptr<FakeBrowser> browser = std::make_shared<FakeBrowser>([this](const tarnelsetup::URL&) {
        // The browser ignores the URL it is given. It scans the recorded clerk-config requests and
        // keeps the state from the last one, because later matches overwrite earlier ones.
        std::string state;
        for (const auto& request : service.server().requests()) {
            if (request.path == "/v1/auth/tarnel-setup/clerk-config") {
                // The raw query is given a placeholder scheme and host so that URL::parse accepts
                // it and queryItems can split it.
                const auto items = tarnelsetup::URL::parse("s://h?" + request.query)->queryItems();
                for (const auto& item : items.value()) {
                    if (item.name == "state") state = item.value.value_or("");
                }
            }
        }
        // If the state is no longer pending, the code is empty, and the exchange endpoint answers
        // that with invalid_grant.
        return "corvane-tarnel-setup://auth?state=" + state + "&code=" + endpoints.codeFor(state).value_or("");
    });
    // The transport trusts only the test authority's CA file, which also signs the fake service's
    // certificate.
    MemberAuthClient client{sampleConfiguration(service.origin()), store,
                            MemberAuthTransport::system(tarnelsetup::TransportTrust{authority.caFile(), {}}), browser};
};

TEST(MemberAuthSignInIntegrationTest, SignInSavesTheSessionAndRefreshReplacesIt) {
    SignInFixture f;
    auto session = f.client.signIn();
    EXPECT_EQ(session.accessToken(), f.endpoints.currentToken());
    EXPECT_EQ(session.identity(), (CorvaneMemberIdentity{"member-1", "workspace-1"}));
    EXPECT_EQ(session.baseURL().string(), f.service.origin());
    EXPECT_EQ(f.store->load(), session);
    EXPECT_EQ(f.endpoints.exchanges(), 1);
    ASSERT_EQ(f.browser->openedURLs().size(), 1u);
    // rfind with a start position of 0 checks for a prefix: the opened URL must begin with the
    // service's sign-in page and a state parameter.
    EXPECT_EQ(f.browser->openedURLs()[0].rfind(f.service.origin() + "/v1/auth/tarnel-setup/sign-in?state=", 0), 0u);

    // The window is 31 days, while the fake endpoints issue sessions expiring in 30 days (720
    // hours). The fresh session therefore already falls inside the window, and validSession
    // refreshes it.
    auto refreshed = f.client.validSession(ReferenceDateClock::now(), 31 * 86400.0);
    ASSERT_TRUE(refreshed);
    EXPECT_NE(refreshed->accessToken(), session.accessToken());
    EXPECT_EQ(f.store->load(), refreshed);

    // The fake endpoints keep only the latest token, so the old session's bearer gets a 401
    // token_revoked. That surfaces as sessionRevoked and leaves the stored refreshed session in
    // place.
    try {
        f.client.refresh(session);
        FAIL() << "a replaced token refreshed";
    } catch (const MemberAuthRefreshError& error) {
        EXPECT_EQ(error, MemberAuthRefreshError::sessionRevoked());
    }
    EXPECT_EQ(f.store->load(), refreshed);
}

TEST(MemberAuthSignInIntegrationTest, ServiceRefusalsReachTheCaller) {
    SignInFixture f;
    // The canned reply answers the sign-in requests with a 302. The client reports it as
    // httpFailure carrying that status instead of following it.
    f.service.setCannedReply(tarneltesting::CannedReply::redirect("https://elsewhere.example/"));
    try {
        f.client.signIn();
        FAIL() << "signed in through a redirect";
    } catch (const MemberAuthError& error) {
        EXPECT_EQ(error.kind(), MemberAuthError::Kind::httpFailure);
        EXPECT_EQ(error.statusCode(), 302);
    }
    // A 1 MiB reply is reported as invalidResponse.
    f.service.setCannedReply(tarneltesting::CannedReply::oversized(1024 * 1024));
    try {
        f.client.signIn();
        FAIL() << "signed in with an oversized reply";
    } catch (const MemberAuthError& error) {
        EXPECT_EQ(error, MemberAuthError::invalidResponse());
    }
    // Both failures happen before any browser URL is opened or any session is saved.
    EXPECT_TRUE(f.browser->openedURLs().empty());
    EXPECT_EQ(f.store->load(), std::nullopt);
}

}  // namespace
}  // namespace corvanememberauth
