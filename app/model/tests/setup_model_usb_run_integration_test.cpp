// The preparation run of a USB, end to end and as root: the run of the other integration tests, written by
// the core's USB writer to a real loop device (with a stand-in eject tool) and read back from it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "run_fixture.h"
#include "run_until.h"
#include "tarnelapp/user_message.h"
#include "tarnelapp/user_texts.h"
#include "tarneltesting/child_process.h"
#include "tarneltesting/command.h"
#include "tarneltesting/payload_builder.h"
#include "tarneltesting/usb_fixture.h"

namespace tarnelapp {
namespace {

namespace fs = std::filesystem;
using testing::RunAgainstTheService;
using testing::runUntil;
using Strings = std::vector<std::string>;

constexpr std::size_t kMiB = 1024 * 1024;
// Room for the fixture installer: the small image and its 64 MiB settings partition.
constexpr std::size_t kStickBytes = 96 * kMiB;

// Direct opening of the device, held at `gate` first so a test can act while the writer waits.
class GatedOpener : public tarnelsetup::RawDeviceOpener {
  public:
    // The gate is shared with the test, which closes it beforehand and counts arrivals at it.
    explicit GatedOpener(std::shared_ptr<testing::Gate> gate) : gate_(std::move(gate)) {}
    tarnelsetup::UniqueFd open(const tarnelsetup::USBDrive& drive,
                               const tarnelsetup::Cancellation& cancellation) override {
        // Held here while the gate is closed; only after passing is the device opened directly,
        // with the same cancellation.
        gate_->pass();
        return direct_.open(drive, cancellation);
    }

  private:
    std::shared_ptr<testing::Gate> gate_;
    tarnelsetup::DirectDeviceOpener direct_;
};

// Reads the first bytes of the device and hashes them. If fewer can be read, the stream fails and
// the answer is unreadable, which matches no hash.
std::string sha256OfFirst(const fs::path& device, std::int64_t bytes) {
    std::ifstream in(device, std::ios::binary);
    std::string data(static_cast<std::size_t>(bytes), '\0');
    in.read(data.data(), bytes);
    return in ? tarneltesting::sha256Hex(data) : std::string("unreadable");
}

// The "pairing.json" on the written stick's CORVANE partition, as mtype reads it.
std::string pairingDocument(tarneltesting::LoopDriveFixture& stick) {
    // Asks the kernel to add the loop device's partitions, so they appear as entries under its
    // sysfs folder.
    tarneltesting::runToEnd("/usr/bin/partx", {"-a", stick.loop().path()});
    for (const auto& entry : fs::directory_iterator("/sys/block/" + stick.loop().name())) {
        const auto name = entry.path().filename().string();
        // Only partition entries of this loop device are looked at.
        if (!name.starts_with(stick.loop().name() + "p")) continue;
        const auto label =
            tarneltesting::runToEnd("/usr/sbin/blkid", {"-p", "-o", "value", "-s", "LABEL", "/dev/" + name});
        // blkid prints the label followed by a newline. The partition labelled CORVANE is read
        // with mtype without mounting it.
        if (label.exitCode() == 0 && label.out == "CORVANE\n") {
            return tarneltesting::commandOutput({"/usr/bin/mtype", "-i", "/dev/" + name, "::pairing.json"});
        }
    }
    // With no CORVANE partition this gives an empty string, which the callers' JSON parse turns
    // into a non-object, failing their check.
    return {};
}

// The real client, except that the service's answer names the Tarnel otherwise than typed.
class RenamingTickets : public tarnelplatform::CoreProvisioningClient {
  public:
    using CoreProvisioningClient::CoreProvisioningClient;
    tarnelsetup::EnrollmentTicket createTicket(const std::string& tarnelName, std::int64_t activationHours,
                                               const std::string& requestId, bool allowReinstall,
                                               const std::optional<std::string>& tarnelId,
                                               std::stop_token stop) const override {
        // The ticket is issued as the real client asks for it; only the name in the returned
        // ticket is replaced.
        auto ticket = CoreProvisioningClient::createTicket(tarnelName, activationHours, requestId,
                                                           allowReinstall, tarnelId, stop);
        ticket.tarnelName = "Den in the Lab";
        return ticket;
    }
};

class USBRun : public RunAgainstTheService {
  protected:
    // The test fails, rather than being skipped, when not run as root.
    void SetUp() override { ASSERT_EQ(::geteuid(), 0u) << "loop devices need root"; }

    // A model that writes to `stick` through `opener`, the stick selected.
    SetupModel& startWriting(tarneltesting::LoopDriveFixture& stick,
                             std::shared_ptr<tarnelsetup::RawDeviceOpener> opener, int ejectSucceedsAt = 1,
                             std::optional<ProvisioningClientFactory> provisioning = std::nullopt) {
        auto writing = ports();
        if (provisioning) writing.provisioning = *provisioning;
        writing.drives =
            std::make_shared<tarnelplatform::CoreDriveService>(stick.writer(opener, ejectSucceedsAt));
        auto& m = start(writing);
        // The loop device is selected, so the run writes to it.
        m.setSelectedDrive(stick.drive());
        return m;
    }
};

TEST_F(USBRun, WritesVerifiesAndEjectsAnInstallerThatCarriesTheIssuedTicket) {
    tarneltesting::LoopDriveFixture stick(kStickBytes);
    auto& m = startWriting(stick, std::make_shared<tarnelsetup::DirectDeviceOpener>());
    fakes.activity->active = false;
    ASSERT_TRUE(run());

    EXPECT_EQ(m.errorMessage(), "");
    EXPECT_EQ(states(), "download done, prepare done, write done, verify done, eject done");
    EXPECT_FALSE(m.busy());
    ASSERT_TRUE(m.result());
    ASSERT_TRUE(m.writeResult());
    EXPECT_TRUE(m.writeResult()->verified);
    // The first result bytes of the device must hash to the sha256 recorded for the image.
    EXPECT_EQ(sha256OfFirst(stick.loop().path(), m.result()->bytes), m.result()->sha256);
    ASSERT_EQ(issued().size(), 1u);
    EXPECT_EQ(revoked(), Strings{});
    const auto pairing = nlohmann::json::parse(pairingDocument(stick), nullptr, false);
    ASSERT_TRUE(pairing.is_object());
    // The stick carries the one ticket that was issued, and that ticket was not revoked.
    EXPECT_EQ(pairing.value("ticketID", ""), issued()[0]);
    EXPECT_EQ(leftIn("Installers"), Strings{}) << "the temporary image is deleted once written";
    ASSERT_TRUE(m.watched());
    EXPECT_EQ(m.watched()->ticketID, issued()[0]);
    EXPECT_EQ(m.watched()->usbWrite, m.writeResult());
    EXPECT_TRUE(fakes.settings->values.contains(QString::fromUtf8(kWatchedKey)));
    ASSERT_EQ(fakes.notifier->posted.size(), 1u);
    EXPECT_EQ(fakes.notifier->posted[0].title, QStringLiteral("The USB for Den is ready"));
    EXPECT_EQ(fakes.dockTile->updates.back(), -1);
}

TEST_F(USBRun, TheTicketsOwnNameGoesOnTheStickAndTheWatchWhileTheNoticeNamesTheTypedOne) {
    tarneltesting::LoopDriveFixture stick(kStickBytes);
    auto& m = startWriting(
        stick, std::make_shared<tarnelsetup::DirectDeviceOpener>(), 1,
        [trust = trust](const std::string& origin, const std::string& token) {
            return std::make_shared<RenamingTickets>(tarnelsetup::ProvisioningAPI(origin, token, trust));
        });
    fakes.activity->active = false;
    ASSERT_TRUE(run());

    ASSERT_EQ(m.errorMessage(), "");
    ASSERT_EQ(issued().size(), 1u);
    const auto pairing = nlohmann::json::parse(pairingDocument(stick), nullptr, false);
    ASSERT_TRUE(pairing.is_object());
    EXPECT_EQ(pairing.value("tarnelName", ""), "Den in the Lab") << "the request carries the ticket's name";
    EXPECT_EQ(pairing.value("ticketID", ""), issued()[0]);
    ASSERT_TRUE(m.watched());
    // The watch keeps the ticket's name too, while the notice below uses the typed Den.
    EXPECT_EQ(m.watched()->tarnelName, "Den in the Lab");
    ASSERT_EQ(fakes.notifier->posted.size(), 1u);
    EXPECT_EQ(fakes.notifier->posted[0].title, QStringLiteral("The USB for Den is ready"))
        << "the notice names what the user typed";
}

TEST_F(USBRun, AStickThatWillNotEjectEndsTheRunWithTheEjectStepNeedingAttention) {
    tarneltesting::LoopDriveFixture stick(kStickBytes);
    // With 1000, the test expects the eject step to end needing attention and ejected to be false,
    // while the write, its verification and the watch still stand.
    auto& m = startWriting(stick, std::make_shared<tarnelsetup::DirectDeviceOpener>(), 1000);
    ASSERT_TRUE(run());
    EXPECT_EQ(m.errorMessage(), "");
    EXPECT_EQ(states(), "download done, prepare done, write done, verify done, eject attention");
    ASSERT_TRUE(m.writeResult());
    EXPECT_FALSE(m.writeResult()->ejected);
    EXPECT_TRUE(m.watched()) << "the run succeeded";
    EXPECT_EQ(revoked(), Strings{});
    EXPECT_EQ(leftIn("Installers"), Strings{});
}

struct CancelRow {
    const char* name;
    // The write waits at an authorisation prompt that nobody answers, rather than at the open itself.
    bool atPrompt;
};

class CancelDuringTheWrite : public USBRun, public ::testing::WithParamInterface<CancelRow> {};

// With the gate closed, the writer stops at the open, or at a prompt the holding launcher never
// answers. The run is cancelled there and the gate opened. The write step must then fail as
// cancelled, with the issued ticket revoked and no files left behind.
TEST_P(CancelDuringTheWrite, FailsTheWriteStepAndRevokesTheTicket) {
    const auto& row = GetParam();
    tarneltesting::LoopDriveFixture stick(kStickBytes);
    auto gate = std::make_shared<testing::Gate>();
    gate->close();
    std::optional<tarneltesting::HoldingLauncher> prompt;
    std::shared_ptr<tarnelsetup::RawDeviceOpener> opener = std::make_shared<GatedOpener>(gate);
    if (row.atPrompt) {
        // The helper opener goes through the holding launcher set up in the stick's folder, so the
        // gate is never reached in this row.
        prompt.emplace(stick.dir().path());
        opener = std::make_shared<tarnelsetup::HelperDeviceOpener>(prompt->launcher());
    }
    auto& m = startWriting(stick, opener);
    std::optional<Strings> revokedWhenDone;
    // Gone with this scope, so a run that outlives a failed assertion writes to nothing here.
    QObject watching;
    // Records the revocations at the moment the run stops being busy, so the check shows the
    // ticket was revoked before the run ended.
    QObject::connect(&m, &SetupModel::busyChanged, &watching, [&] {
        if (!m.busy()) revokedWhenDone = revoked();
    });
    m.startPreparation();
    ASSERT_TRUE(runUntil([&] {
        // Waits until the writer is held, either at the prompt or at the gate.
        return row.atPrompt ? prompt->holding().has_value() : gate->arrivals() == 1;
    })) << row.name;
    m.cancelRun();
    // Opened only after the cancel, so the gated writer continues into a run that is already
    // cancelled.
    gate->open();
    ASSERT_TRUE(runUntil([&] { return !m.busy(); })) << row.name << ": the run still waits";

    EXPECT_EQ(states(), "download done, prepare done, write failed, verify waiting, eject waiting")
        << row.name;
    EXPECT_EQ(m.errorMessage(), userMessage(std::make_exception_ptr(
                                    tarnelsetup::USBWriterException(tarnelsetup::USBWriterError::cancelled))))
        << row.name;
    ASSERT_EQ(issued().size(), 1u) << row.name;
    ASSERT_TRUE(revokedWhenDone) << row.name;
    // The ticket revoked by the time the run ended is the one that was issued.
    EXPECT_EQ(*revokedWhenDone, issued()) << row.name;
    EXPECT_FALSE(m.result()) << row.name;
    // None of the run's working folders keeps anything.
    for (const char* folder : {"Installers", "Jobs", "RecoveryKeyScratch", "RunRecords"})
        EXPECT_EQ(leftIn(folder), Strings{}) << row.name << ": " << folder;
    if (prompt) {
        // The held prompt must end as well.
        EXPECT_TRUE(runUntil([&] { return prompt->gone(); })) << row.name << ": the prompt ended";
    }
}

INSTANTIATE_TEST_SUITE_P(USBWrite, CancelDuringTheWrite,
                         ::testing::Values(CancelRow{"held at the open", false},
                                           CancelRow{"authorisation prompt left open", true}),
                         [](const auto& info) {
                             // Fixed names are used, since the row names contain spaces.
                             return std::string(info.param.atPrompt ? "AtThePrompt" : "AtTheOpen");
                         });

}  // namespace
}  // namespace tarnelapp
