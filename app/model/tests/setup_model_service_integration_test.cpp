// The model's refresh through the real provisioning and sign-in clients, over HTTPS, against the local fake
// Corvane service.
#include <gtest/gtest.h>

#include "corvanememberauth/member_auth_error.h"
#include "fake_ports.h"
#include "run_until.h"
#include "tarnelapp/setup_model.h"
#include "tarnelplatform/core_ports.h"
#include "tarnelplatform/member_auth_sign_in.h"
#include "tarneltesting/fake_corvane_service.h"
#include "tarneltesting/test_certificates.h"

namespace tarnelapp {
namespace {

// A browser port that always throws browserUnavailable, so the model can only use the stored
// session; any interactive sign-in attempt fails.
class NoBrowser : public corvanememberauth::MemberAuthBrowser {
  public:
    std::string authenticate(const tarnelsetup::URL&, const std::string&, const CallbackFilter&,
                             std::stop_token) override {
        throw corvanememberauth::MemberAuthError::browserUnavailable();
    }
};

// Turns records into a JSON array through each record's toJSON, so the lists are compared by their
// serialized fields.
template <class Record>
nlohmann::json asJSON(const std::vector<Record>& records) {
    auto array = nlohmann::json::array();
    for (const auto& record : records) array.push_back(record.toJSON());
    return array;
}

TEST(SetupModelAgainstTheService, RefreshPublishesWhatTheServiceHolds) {
    tarneltesting::TestCertificateAuthority authority;
    // The fake service accepts "token-live" and reports a workspace named "Live Workspace" that
    // allows 1 and 24 hours.
    tarneltesting::FakeCorvaneService service(authority, "token-live", {"Live Workspace", {1, 24}});
    // Trusts the test authority's CA file, so both real clients can reach the fake service over
    // HTTPS.
    const tarnelsetup::TransportTrust trust{authority.caFile(), {}};
    tarnelsetup::SetupTarnel garage;
    garage.id = "tarnel_garage";
    garage.name = "Garage";
    garage.online = true;
    garage.lastSeenAt = "2025-06-01T12:00:00Z";
    garage.createdAt = "2025-05-01T12:00:00Z";
    service.addTarnel(garage);
    // One ticket is made directly through the real API before the model exists, so the single
    // ticket expected below must come from the model's own refresh.
    tarnelsetup::ProvisioningAPI(service.origin(), "token-live", trust)
        .createTicket("Loft", 24, "request-1", false, std::nullopt);

    testing::FakePorts fakes;
    auto ports = fakes.ports();
    // The session stays valid for 30 days, with the time cut to microsecond precision.
    const auto expiry =
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()) +
        std::chrono::hours(24 * 30);
    auto sessions = std::make_shared<corvanememberauth::InMemoryMemberAuthSessionStore>(
        testing::makeSession(service.origin(), "token-live", expiry));
    // Real sign-in over the in-memory session store, with the same trust and the browser that
    // refuses.
    ports.signIn = std::make_shared<tarnelplatform::MemberAuthSignIn>(
        tarnelplatform::signInConfiguration(service.origin()), sessions, trust,
        std::make_shared<NoBrowser>());
    ports.provisioning = tarnelplatform::coreProvisioningFactory(trust);

    SetupModel model(ports);
    // Waits for the refresh that constructing the model starts.
    ASSERT_TRUE(testing::settle(model));
    EXPECT_EQ(model.errorMessage(), "");
    ASSERT_TRUE(model.provisioningReady());
    EXPECT_EQ(model.api()->origin(), service.origin());
    EXPECT_EQ(model.workspaceName(), "Live Workspace");
    EXPECT_EQ(model.allowedHours(), (std::vector<std::int64_t>{1, 24}));
    EXPECT_EQ(model.tarnels(), service.tarnels());
    // Tickets are compared in their JSON form.
    EXPECT_EQ(asJSON(model.tickets()), asJSON(service.tickets()));
    EXPECT_EQ(model.tickets().size(), 1u);

    // Signing out ends the token's session on the service.
    model.signOut();
    ASSERT_TRUE(testing::settle(model));
    EXPECT_TRUE(service.sessionRevoked());
    // Signing out also empties the session store.
    EXPECT_EQ(sessions->load(), std::nullopt);
}

}  // namespace
}  // namespace tarnelapp
