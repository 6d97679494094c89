// RunAgainstTheService: what an end-to-end preparation run needs: the local fake Corvane service over HTTPS
// (the real sign-in and provisioning clients, a month left on the session), a fixture Ubuntu image with its
// catalog row, a payload folder, the real image engine and download, and a working folder of its own. The
// model starts signed in on the drive step with its own image, the name "Den" and one Wi-Fi row.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gate.h"
#include "service_ports.h"
#include "tarnelapp/setup_model.h"
#include "tarneltesting/fake_corvane_service.h"
#include "tarneltesting/fixture_iso.h"
#include "tarneltesting/temp_dir.h"
#include "tarneltesting/test_certificates.h"

namespace tarnelapp::testing {

// The real client, except that each createTicket first passes `gate`.
class GatedTickets : public tarnelplatform::CoreProvisioningClient {
  public:
    GatedTickets(tarnelsetup::ProvisioningAPI api, std::shared_ptr<Gate> gate)
        : CoreProvisioningClient(std::move(api)), gate_(std::move(gate)) {}
    tarnelsetup::EnrollmentTicket createTicket(const std::string& tarnelName, std::int64_t activationHours,
                                               const std::string& requestId, bool allowReinstall,
                                               const std::optional<std::string>& tarnelId,
                                               std::stop_token stop) const override {
        gate_->pass();
        return CoreProvisioningClient::createTicket(tarnelName, activationHours, requestId, allowReinstall,
                                                    tarnelId, stop);
    }

  private:
    std::shared_ptr<Gate> gate_;
};

// The real sign-in client, except that each session check first passes `gate`.
class GatedSessions : public MemberSignIn {
  public:
    GatedSessions(std::shared_ptr<MemberSignIn> real, std::shared_ptr<Gate> gate)
        : real_(std::move(real)), gate_(std::move(gate)) {}
    std::optional<corvanememberauth::CorvaneMemberSession> loadStoredSession() override {
        return real_->loadStoredSession();
    }
    corvanememberauth::CorvaneMemberSession signIn(std::stop_token stop) override {
        return real_->signIn(stop);
    }
    void signOut() override { real_->signOut(); }
    std::optional<corvanememberauth::CorvaneMemberSession> validSession(
        corvanememberauth::MemberAuthInstant now, double refreshWithin, std::stop_token stop) override {
        gate_->pass();
        return real_->validSession(now, refreshWithin, stop);
    }

  private:
    std::shared_ptr<MemberSignIn> real_;
    std::shared_ptr<Gate> gate_;
};

class RunAgainstTheService : public ::testing::Test {
  protected:
    RunAgainstTheService();
    ~RunAgainstTheService() override { stop(); }

    // The ports described above; tickets pass ticketGate.
    SetupPorts ports();
    // A new model over `ports`, signed in and ready to start.
    SetupModel& start(SetupPorts ports);
    // startPreparation, then the event loop until the run has ended.
    bool run();
    // Ends the watch the run started, lets everything settle, and drops the model.
    void stop();

    // "download done, prepare failed, ...".
    std::string states() const;
    // Ids of the tickets the service issued, and of those it revoked.
    std::vector<std::string> issued() const;
    std::vector<std::string> revoked() const;
    // Names of what is left in a folder of the working folder (none when it is missing).
    std::vector<std::string> leftIn(const char* folder) const;

    // The password of the one Wi-Fi row: what no file may hold once a run has ended.
    static constexpr const char* kWiFiPassword = "correct horse";

    tarneltesting::TestCertificateAuthority authority;
    tarneltesting::FakeCorvaneService service{authority, "token-live"};
    tarnelsetup::TransportTrust trust{authority.caFile(), {}};
    tarneltesting::TempDir dir{"tarnel-run"};
    tarneltesting::FixtureImage fixture;
    std::filesystem::path payload = dir / "payload";
    std::filesystem::path workingRoot = dir / "cache";
    std::shared_ptr<Gate> ticketGate = std::make_shared<Gate>();
    FakePorts fakes;
    std::unique_ptr<SetupModel> model;
};

}  // namespace tarnelapp::testing
