// The USB settings edit through the real installer USB store (a folder standing in for the mounted CORVANE
// volume) and the real provisioning and sign-in clients, over HTTPS, against the local fake Corvane service.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <set>

#include "run_until.h"
#include "service_ports.h"
#include "tarnelapp/setup_model.h"
#include "tarnelapp/user_texts.h"
#include "tarnelplatform/core_ports.h"
#include "tarnelplatform/member_auth_sign_in.h"
#include "tarnelsetup/preparation_request.h"
#include "tarnelsetup/provisioning_api_error.h"
#include "tarneltesting/fake_corvane_service.h"
#include "tarneltesting/temp_dir.h"
#include "tarneltesting/test_certificates.h"

namespace tarnelapp {
namespace {

namespace fs = std::filesystem;
using tarnelsetup::TarnelUSBError;

// One folder said to be a mounted CORVANE volume on no listed disk.
class FolderVolume : public tarnelsetup::VolumeSource {
  public:
    explicit FolderVolume(fs::path path) : path_(std::move(path)) {}
    // The store is offered this one folder as its only mounted volume, so no real mount is ever
    // looked at.
    std::vector<fs::path> mountedVolumes() const override { return {path_}; }
    // Every path is named CORVANE, which is what lets the store take a plain folder for the
    // installer volume.
    std::optional<std::string> volumeName(const fs::path&) const override { return "CORVANE"; }
    // A default identity ties the folder to no disk, so no listed drive matches it.
    tarnelsetup::DiskIdentity diskIdentity(const fs::path&) const override { return {}; }

  private:
    fs::path path_;
};

// The real client, except that the service refuses to revoke the tickets named in `refused`.
class RefusingRevocation : public tarnelplatform::CoreProvisioningClient {
  public:
    RefusingRevocation(tarnelsetup::ProvisioningAPI api, std::shared_ptr<std::set<std::string>> refused)
        : CoreProvisioningClient(std::move(api)), refused_(std::move(refused)) {}
    // Refused IDs fail with the unavailable error before any request is sent, so the service still
    // holds those tickets as they were. All other IDs reach the real client.
    bool revokeTicket(const std::string& id, std::stop_token stop) const override {
        if (refused_->count(id)) throw tarnelsetup::ProvisioningAPIError::unavailable();
        return CoreProvisioningClient::revokeTicket(id, stop);
    }

  private:
    // Shared with the fixture, so IDs added after the model was built still take effect. The
    // refusal test adds its ID after open.
    std::shared_ptr<std::set<std::string>> refused_;
};

// Two networks, the second hidden and using sae. They go onto the USB in open and into the
// expected document in the first test, so both sides must agree.
const std::vector<tarnelsetup::WiFiNetwork> kNetworks{{"Home", "correct horse", false, 0, "wpa-psk"},
                                                      {"Lab", "battery staple", true, 0, "sae"}};

// Turns an error into the user-facing sentence the model is expected to show, so it can be
// compared with errorMessage.
QString sentence(TarnelUSBError error) {
    return QString::fromUtf8(std::string(tarnelsetup::userMessage(error)));
}

// A written installer USB for "Den" whose ticket replaces the Tarnel "tarnel_garage", and a signed-in model
// with its editor open on it.
class USBEditAgainstTheService : public ::testing::Test {
  protected:
    // The steps run in this order: register the Tarnel, issue the old ticket for it, write the
    // USB's settings, then build and settle the model. The USB is then opened through the same
    // store and edited, and the file is read into before. An ASSERT here returns only from open,
    // not from the calling test.
    void open(std::optional<tarnelsetup::InstallationPolicy> installation) {
        service.addTarnel(garage());
        // A 24-hour ticket without reinstall that targets tarnel_garage. Its ID, origin, expiry
        // and code are what the USB carries.
        old = api.createTicket("Den", 24, "request-old", false, "tarnel_garage");
        tarnelsetup::TarnelUSB::Settings settings{old.origin,    "Den",        old.id,
                                                  old.expiresAt, kNetworks,    installation,
                                                  std::nullopt,  std::nullopt, std::nullopt};
        auto document = settings.toJSON();
        // The pairing code is set on the document beside the settings' own fields before the
        // document is written as the volume's pairing.json.
        document["pairingCode"] = old.code;
        tarneltesting::writeFile(volume / "pairing.json", document.dump());

        auto ports = testing::serviceSignedInPorts(fakes, service.origin(), "token-live", trust);
        // Every provisioning client the model creates is a RefusingRevocation over the same
        // refused set. Trust and the pointer are captured by value, so the factory holds its own
        // copies of them.
        ports.provisioning = [trust = trust, refused = refused](const std::string& origin,
                                                                const std::string& token) {
            return std::make_shared<RefusingRevocation>(tarnelsetup::ProvisioningAPI(origin, token, trust),
                                                        refused);
        };
        // Counts flushes across the whole store. Each call adds one, and from the failFrom-th call
        // on it returns -1 without syncing. With failFlushFrom at 2, the first flush syncs and the
        // second fails.
        auto flushes = std::make_shared<std::atomic<int>>(0);
        // A copy of the shared pointer, so the value a test stores in failFlushFrom is read at
        // each flush rather than fixed at open.
        auto failFrom = failFlushFrom;
        ports.installerUSBs =
            std::make_shared<tarnelplatform::CoreInstallerUSBStore>(tarnelsetup::TarnelUSBStore(
                {std::make_shared<FolderVolume>(volume), tarnelsetup::USBWriter(),
                 [flushes, failFrom](int fd) { return ++*flushes >= *failFrom ? -1 : ::fsync(fd); }}));
        model = std::make_unique<SetupModel>(ports);
        ASSERT_TRUE(testing::settle(*model));
        const auto usb = ports.installerUSBs->open(volume);
        ASSERT_TRUE(usb);
        model->beginEditing(*usb);
        model->setEditName("  Den Two ");
        model->setEditHours(72);
        // Taken after the edits but before any save, so a later difference can only come from
        // saving.
        before = tarneltesting::readFile(volume / "pairing.json");
    }
    // Waits for any work the model still runs while the service and the temporary folder still
    // exist. The model is declared last, so it is destroyed before them.
    ~USBEditAgainstTheService() override {
        if (model) {
            EXPECT_TRUE(testing::settle(*model));
        }
    }

    // The Tarnel the old ticket targets. It is registered first, since the old ticket is created
    // against its ID.
    static tarnelsetup::SetupTarnel garage() {
        tarnelsetup::SetupTarnel tarnel;
        tarnel.id = "tarnel_garage";
        tarnel.name = "Den";
        tarnel.lastSeenAt = "2025-06-01T12:00:00Z";
        tarnel.createdAt = "2025-05-01T12:00:00Z";
        return tarnel;
    }
    // The service's tickets other than the USB's old one.
    std::vector<tarnelsetup::EnrollmentTicket> newTickets() const {
        // Every ticket the service issued, with the old one removed by ID, so tests count only
        // what a save created.
        auto issued = service.issuedTickets();
        std::erase_if(issued, [&](const auto& ticket) { return ticket.id == old.id; });
        return issued;
    }
    // Looks through the service's tickets and gives unknown when none has this ID.
    std::string status(const std::string& id) const {
        for (const auto& ticket : service.tickets()) {
            if (ticket.id == id) return ticket.status;
        }
        return "unknown";
    }
    // Succeeds only if settle does, which the tests assert before looking at the results.
    bool save() {
        model->saveEditedUSB();
        return testing::settle(*model);
    }

    // Declaration order is construction order. The service needs the authority, trust needs its CA
    // file, and api needs the service's origin and trust.
    tarneltesting::TestCertificateAuthority authority;
    tarneltesting::FakeCorvaneService service{authority, "token-live"};
    tarnelsetup::TransportTrust trust{authority.caFile(), {}};
    tarnelsetup::ProvisioningAPI api{service.origin(), "token-live", trust};
    tarneltesting::TempDir dir;
    // Creates the CORVANE folder inside the temporary directory as the member is built, so dir
    // must be declared above it.
    fs::path volume = [this] {
        fs::create_directory(dir.path() / "CORVANE");
        return dir.path() / "CORVANE";
    }();
    std::shared_ptr<std::set<std::string>> refused = std::make_shared<std::set<std::string>>();
    // High enough that no flush in these tests fails unless a test lowers it.
    std::shared_ptr<std::atomic<int>> failFlushFrom = std::make_shared<std::atomic<int>>(1000);
    testing::FakePorts fakes;
    tarnelsetup::EnrollmentTicket old;
    std::string before;
    std::unique_ptr<SetupModel> model;
};

TEST_F(USBEditAgainstTheService, RewritesTheSettingsWithAFreshTicketForTheSameTarnel) {
    // A policy whose reinstall field is set; the new ticket is expected to carry it as
    // allowReinstall.
    open(tarnelsetup::InstallationPolicy{"automatic-single-disk", true, true});
    ASSERT_TRUE(save());
    EXPECT_EQ(model->errorMessage(), "");
    EXPECT_TRUE(model->editSaved());
    EXPECT_FALSE(model->busy());

    const auto issued = newTickets();
    ASSERT_EQ(issued.size(), 1u);
    const auto& ticket = issued[0];
    EXPECT_EQ(ticket.tarnelName, "Den Two") << "the name is sent trimmed";
    EXPECT_TRUE(ticket.allowReinstall) << "the USB repeats its install on every boot";
    // The new ticket's target is asked of the service by ID and must be the one the old ticket
    // had.
    EXPECT_EQ(api.ticketTarget(ticket.id), "tarnel_garage") << "the old ticket's target";
    EXPECT_EQ(status(old.id), "revoked");
    EXPECT_NE(status(ticket.id), "revoked");

    // The expected document is built from the same inputs plus the recovery key for the new
    // ticket's ID, and the file must match it byte for byte.
    const tarnelsetup::PreparationRequest request(
        "settings", "/settings-in", "/settings-out", "Den Two", ticket, kNetworks, false,
        tarnelsetup::InstallationPolicy{"automatic-single-disk", true, true}, std::nullopt,
        fakes.recoveryKeys->loadOrCreatePublicKey(ticket.id), std::nullopt);
    EXPECT_EQ(tarneltesting::readFile(volume / "pairing.json"), request.provisioningDocumentData());

    // After saving, the editor is open on the rewritten USB, with the new ticket and the trimmed
    // name.
    ASSERT_TRUE(model->editingUSB()) << "read again";
    EXPECT_EQ(model->editingUSB()->settings.ticketID, ticket.id);
    EXPECT_EQ(model->editName(), "Den Two");
    EXPECT_EQ(model->wifiMemory().savedNetworks().size(), 2u) << "the networks are remembered";
}

TEST_F(USBEditAgainstTheService, WithoutAPolicyTheTicketDoesNotAllowReinstalling) {
    open(std::nullopt);
    ASSERT_TRUE(save());
    EXPECT_TRUE(model->editSaved());
    ASSERT_EQ(newTickets().size(), 1u);
    EXPECT_FALSE(newTickets()[0].allowReinstall);
}

TEST_F(USBEditAgainstTheService, APreviousTicketThatStaysOnIsSaidButTheEditIsSaved) {
    open(std::nullopt);
    // Set after open, while the model already holds its client; the shared set still makes the
    // refusal apply.
    refused->insert(old.id);
    ASSERT_TRUE(save());
    EXPECT_TRUE(model->editSaved());
    // The save stands, but the message says the old ticket could not be turned off, and the
    // service still holds it unrevoked.
    EXPECT_EQ(model->errorMessage(), QString::fromUtf8(texts::kPreviousActivationUnconfirmed));
    EXPECT_NE(status(old.id), "revoked");
    EXPECT_NE(tarneltesting::readFile(volume / "pairing.json"), before);
}

struct FailureRow {
    const char* name;
    int failFlushFrom;  // the first flush that fails
    bool recoveryData;  // "recovery.json" on the volume
    TarnelUSBError error;
    std::size_t ticketsMade;  // new tickets the service issued
    bool newTicketRevoked;
    bool settingsChanged;
};

class USBEditFailures : public USBEditAgainstTheService, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(USBEditFailures, TurnOffTheNewTicketUnlessTheUSBMayHoldIt) {
    const auto& row = GetParam();
    *failFlushFrom = row.failFlushFrom;
    // Written before open, so the USB carries recovery data when the editor opens it.
    if (row.recoveryData) tarneltesting::writeFile(volume / "recovery.json", "{}");
    open(std::nullopt);
    // Counted after open, so only requests made by the save are compared.
    const auto requestsBefore = service.server().requests().size();
    ASSERT_TRUE(save());
    EXPECT_EQ(model->errorMessage(), sentence(row.error));
    EXPECT_FALSE(model->editSaved());
    EXPECT_FALSE(model->busy());
    EXPECT_EQ(model->editName(), "  Den Two ") << "the editor keeps what was typed";
    ASSERT_EQ(newTickets().size(), row.ticketsMade);
    if (row.ticketsMade) {
        // Only the first new ticket is checked, since each row makes at most one.
        EXPECT_EQ(status(newTickets()[0].id) == "revoked", row.newTicketRevoked);
    }
    EXPECT_NE(status(old.id), "revoked") << "the USB's old ticket is not touched";
    EXPECT_EQ(tarneltesting::readFile(volume / "pairing.json") != before, row.settingsChanged);
    if (row.recoveryData) {
        EXPECT_EQ(service.server().requests().size(), requestsBefore) << "no request";
    }
}

// When the first flush fails, the issued ticket is revoked and the file is unchanged. When only
// the second fails, the error is unconfirmed, the new ticket stays on and the file has changed.
// With recovery.json present, no ticket is asked for and no request is made.
INSTANTIATE_TEST_SUITE_P(
    Rows, USBEditFailures,
    ::testing::Values(FailureRow{"write fails", 1, false, TarnelUSBError::writeFailed, 1, true, false},
                      FailureRow{"unconfirmed", 2, false, TarnelUSBError::unconfirmed, 1, false, true},
                      FailureRow{"recovery data", 1000, true, TarnelUSBError::fullWriteRequired, 0, false,
                                 false}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Spaces become underscores, since gtest accepts only letters, digits and underscores in
        // parameter names.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
}  // namespace tarnelapp
