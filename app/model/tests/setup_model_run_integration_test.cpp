// The preparation run end to end: the real model, image engine, xorriso and mtools, the real sign-in and
// provisioning clients over HTTPS against the local fake Corvane service, and a fixture Ubuntu image.
#include <gtest/gtest.h>

#include <csignal>

#include "run_fixture.h"
#include "run_until.h"
#include "tarnelapp/user_message.h"
#include "tarnelapp/user_texts.h"
#include "tarnelsetup/file_digest.h"
#include "tarnelsetup/setup_failure.h"
#include "tarneltesting/child_process.h"
#include "tarneltesting/fake_ubuntu_mirror.h"
#include "tarneltesting/payload_builder.h"

namespace tarnelapp {
namespace {

namespace fs = std::filesystem;
using testing::RunAgainstTheService;
using testing::runUntil;
using Strings = std::vector<std::string>;

// A drive value that the failure rows and the late-event test select. Image-file runs do not need
// one.
const tarnelsetup::USBDrive kStick{"sdz", "Test Stick", 16'000'000'000, "USB", 7};

// Builds the expected text through userMessage from a thrown SetupError, as the model does. The
// tests therefore compare against the real wording for each failure.
QString sentence(tarnelsetup::SetupFailure failure) {
    return userMessage(std::make_exception_ptr(tarnelsetup::SetupError(failure)));
}

// Uses a Cancellation that is never cancelled, to compare the reported digest with the bytes on
// disk.
std::string sha256Of(const fs::path& file) {
    tarnelsetup::Cancellation cancellation;
    return tarnelsetup::FileDigest::sha256(file, cancellation);
}

class PreparationRun : public RunAgainstTheService {
  protected:
    // An image-file run to out/Den.iso, held while the service makes its ticket.
    SetupModel& startHeldAtTheTicket() {
        auto& m = start(ports());
        fakes.savePanel->next = dir / "out" / "Den.iso";
        m.setSaveImageFileInstead(true);
        // With the gate closed, the run stops when it asks the service for a ticket.
        ticketGate->close();
        m.startPreparation();
        // Returns once exactly one ticket request has reached the gate, with the run still going.
        EXPECT_TRUE(runUntil([&] { return ticketGate->arrivals() == 1; }));
        return m;
    }
};

// The full success path for an image file. There is one ticket and nothing revoked. The watched
// install is tied to that ticket and stored. The rows are saved to Wi-Fi memory and then cleared.
// Dock progress is cleared, one notification is posted, and no Installers or Jobs files are left.
TEST_F(PreparationRun, AnImageFileRunEndsWithTheInstallerAndAWatchedInstall) {
    auto& m = start(ports());
    fakes.activity->active = false;
    const auto output = dir / "out" / "Den.iso";
    fakes.savePanel->next = output;
    m.setSaveImageFileInstead(true);
    ASSERT_TRUE(run());

    EXPECT_EQ(m.errorMessage(), "");
    EXPECT_EQ(states(), "download done, prepare done");
    ASSERT_TRUE(m.result());
    EXPECT_EQ(m.result()->path, output.string());
    EXPECT_EQ(m.result()->sha256, sha256Of(output));
    // An image-file run writes no drive, so there is no write result.
    EXPECT_FALSE(m.writeResult());
    ASSERT_EQ(issued().size(), 1u);
    EXPECT_EQ(revoked(), Strings{});
    ASSERT_TRUE(m.watched());
    EXPECT_EQ(m.watched()->ticketID, issued()[0]);
    EXPECT_EQ(m.watched()->tarnelName, "Den");
    EXPECT_FALSE(m.watched()->usbWrite);
    EXPECT_EQ(m.watched()->automaticInstall, true);
    EXPECT_TRUE(fakes.settings->values.contains(QString::fromUtf8(kWatchedKey)))
        << "the watched install is stored";
    EXPECT_TRUE(m.watchTask()) << "the watch started";
    EXPECT_TRUE(m.networks().empty());
    EXPECT_EQ(m.wifiMemory().savedNetworks().size(), 1u) << "the rows were remembered first";
    ASSERT_FALSE(fakes.dockTile->updates.empty());
    // -1 is the last dock update, the cleared progress.
    EXPECT_EQ(fakes.dockTile->updates.back(), -1);
    ASSERT_EQ(fakes.notifier->posted.size(), 1u);
    EXPECT_EQ(fakes.notifier->posted[0].title, QString::fromUtf8(texts::kImageReadyTitle));
    EXPECT_FALSE(m.busy());
    EXPECT_FALSE(m.task());
    EXPECT_EQ(leftIn("Installers"), Strings{});
    EXPECT_EQ(leftIn("Jobs"), Strings{});
}

// A downloaded image must match the catalog before any ticket is asked for. A mismatch fails the
// download step and leaves prepare waiting.
TEST_F(PreparationRun, ADownloadedImageIsCheckedBeforeAnyTicket) {
    const std::string bytes = tarneltesting::readFile(fixture.path);
    std::string damaged = bytes;
    // Flips one bit in the middle byte, so the served bytes differ from the catalog's image.
    damaged[damaged.size() / 2] ^= 0x20;
    const struct {
        const char* name;
        std::string served;
        const char* states;
        QString message;
        std::size_t ticketsMade;
    } rows[] = {
        {"the catalog's image", bytes, "download done, prepare done", QString(), 1},
        {"other bytes than the catalog's", damaged, "download failed, prepare waiting",
         sentence(tarnelsetup::SetupFailure::checksumMismatch), 0},
    };
    tarneltesting::FakeUbuntuMirror mirror;
    for (const auto& row : rows) {
        // The issued list grows across rows, so ticket counts and names are taken relative to this
        // row's start.
        const auto madeBefore = issued().size();
        // Gives each row its own mirror path. The first row gets "/24.04/0t.iso". It makes one
        // ticket, so the second gets "/24.04/1o.iso".
        const std::string path = "/24.04/" + std::to_string(madeBefore) + row.name[0] + ".iso";
        mirror.serve(path, tarneltesting::BodySource::fromString(row.served));
        auto downloading = ports();
        // The fixture's own row, fetched from the mirror.
        auto image = tarneltesting::fixtureCatalogRow(fixture);
        // Only the URL is taken from imageFor, so the row otherwise stays the fixture's own. The
        // mirror serves row.served at that URL.
        image.url =
            tarneltesting::FakeUbuntuMirror::imageFor(tarneltesting::BodySource::fromString(bytes), path).url;
        downloading.catalog = {image};
        downloading.ubuntuDownload =
            std::make_shared<tarnelplatform::CoreUbuntuImageDownload>(mirror.trust());
        auto& m = start(downloading);
        m.setDownloadUbuntu(true);
        m.setSaveImageFileInstead(true);
        const auto output = dir / "out" / (std::to_string(madeBefore) + ".iso");
        fakes.savePanel->next = output;
        ASSERT_TRUE(run()) << row.name;
        EXPECT_EQ(states(), row.states) << row.name;
        EXPECT_EQ(m.errorMessage(), row.message) << row.name;
        EXPECT_EQ(issued().size() - madeBefore, row.ticketsMade) << row.name;
        // Recomputes the size of kept downloads. It is above zero only when the verified image was
        // kept.
        m.updateUbuntuDownloadSize();
        EXPECT_EQ(m.ubuntuDownloadBytes() > 0, row.ticketsMade == 1)
            << row.name << ": only a verified image is kept";
        // Removes the output and the download cache so the next row starts without a kept image.
        // The errors are ignored because the files may be absent.
        std::error_code ignored;
        fs::remove(output, ignored);
        fs::remove_all(workingRoot / "Downloads", ignored);
    }
}

// One failure case: whether to save an image file, a setup step run before the run, and the
// expected step states, message and ticket count.
struct FailureRow {
    const char* name;
    bool saveImageFile;
    // Given the test folder, the fakes and the model.
    std::function<void(const fs::path&, testing::FakePorts&, SetupModel&)> arrange;
    const char* states;
    QString message;
    std::size_t ticketsMade;
};

class PreparationRunFailures : public RunAgainstTheService, public ::testing::WithParamInterface<FailureRow> {
  protected:
    // Used by the rows: the file a save panel chose that exists already.
    fs::path taken() const { return dir / "out" / "taken.iso"; }
};

// Each failure row must leave no result, no watched install and no files in Installers, Jobs or
// the output. It must revoke every issued ticket and keep the network rows.
TEST_P(PreparationRunFailures, FailAsFailureRevokeTheTicketAndLeaveNoImage) {
    const auto& row = GetParam();
    auto& m = start(ports());
    m.setSaveImageFileInstead(row.saveImageFile);
    m.setSelectedDrive(kStick);
    fakes.savePanel->next = dir / "out" / "Den.iso";
    row.arrange(dir.path(), fakes, m);
    // Takes the revoked list at the moment busy turns false. This proves revocation ends before
    // the run reports itself done.
    std::optional<Strings> revokedWhenDone;
    QObject::connect(&m, &SetupModel::busyChanged, [&] {
        if (!m.busy()) revokedWhenDone = revoked();
    });
    ASSERT_TRUE(run()) << row.name;

    EXPECT_EQ(states(), row.states) << row.name;
    EXPECT_EQ(m.errorMessage(), row.message) << row.name;
    EXPECT_FALSE(m.result()) << row.name;
    EXPECT_EQ(issued().size(), row.ticketsMade) << row.name;
    ASSERT_TRUE(revokedWhenDone) << row.name;
    EXPECT_EQ(*revokedWhenDone, issued()) << row.name << ": revoked before busy turned false";
    EXPECT_FALSE(m.watched()) << row.name;
    EXPECT_EQ(fakes.dockTile->updates.back(), -1) << row.name;
    EXPECT_EQ(leftIn("Installers"), Strings{}) << row.name;
    EXPECT_EQ(leftIn("Jobs"), Strings{}) << row.name;
    EXPECT_FALSE(fs::exists(dir / "out" / "Den.iso")) << row.name;
    EXPECT_EQ(m.networks().size(), 1u) << row.name << ": the rows stay for Try Again";
    // A file that existed before the run must keep its contents.
    if (fs::exists(taken())) {
        EXPECT_EQ(tarneltesting::readFile(taken()), "keep me") << row.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, PreparationRunFailures,
    ::testing::Values(
        FailureRow{"damaged payload manifest", false,
                   [](const fs::path& dir, testing::FakePorts&, SetupModel&) {
                       // A manifest of the wrong shape fails prepare after the ticket was made, so
                       // one ticket is issued and revoked.
                       tarneltesting::writeManifestText(dir / "payload", "{\"files\": 7}");
                   },
                   "download done, prepare failed, write waiting, verify waiting, eject waiting",
                   sentence(tarnelsetup::SetupFailure::corruptPayload), 1},
        FailureRow{
            "own image that is a folder", false,
            [](const fs::path& dir, testing::FakePorts&, SetupModel& m) { m.setLocalISO(dir / "out"); },
            "download failed, prepare waiting, write waiting, verify waiting, eject waiting",
            sentence(tarnelsetup::SetupFailure::unsupportedImage), 0},
        FailureRow{"image file chosen where a file exists", true,
                   [](const fs::path& dir, testing::FakePorts& fakes, SetupModel&) {
                       // The save panel picks an existing file. Prepare fails after the ticket,
                       // and the file is left untouched.
                       tarneltesting::writeFile(dir / "out" / "taken.iso", "keep me");
                       fakes.savePanel->next = dir / "out" / "taken.iso";
                   },
                   "download done, prepare failed",
                   QStringLiteral("The output already exists. Choose a new filename."), 1}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (auto& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

// A cancel sent while the service is still making the ticket must still revoke that ticket.
TEST_F(PreparationRun, ACancelWhileTheTicketIsMadeStillRevokesIt) {
    auto& m = startHeldAtTheTicket();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(m.task());
    // Cancels before opening the gate, so the ticket arrives after the cancel.
    m.cancelRun();
    ticketGate->open();
    ASSERT_TRUE(runUntil([&] { return !m.busy(); }));

    ASSERT_EQ(issued().size(), 1u) << "the service made the ticket";
    EXPECT_EQ(revoked(), issued());
    EXPECT_EQ(states(), "download done, prepare failed");
    EXPECT_EQ(m.errorMessage(), sentence(tarnelsetup::SetupFailure::cancelled));
    EXPECT_FALSE(fs::exists(dir / "out" / "Den.iso"));
}

// Here the gate holds the session check, which comes before the ticket request. A cancel there
// must stop the run before any ticket is asked for.
TEST_F(PreparationRun, ACancelDuringTheSessionCheckMakesNoTicket) {
    auto sessionGate = std::make_shared<testing::Gate>();
    auto gated = ports();
    gated.signIn = std::make_shared<testing::GatedSessions>(gated.signIn, sessionGate);
    auto& m = start(gated);
    fakes.savePanel->next = dir / "out" / "Den.iso";
    m.setSaveImageFileInstead(true);
    sessionGate->close();
    // The count is read first, since start() may already have checked the session.
    const int before = sessionGate->arrivals();
    m.startPreparation();
    ASSERT_TRUE(runUntil([&] { return sessionGate->arrivals() > before; }));
    ASSERT_TRUE(m.task());
    m.cancelRun();
    sessionGate->open();
    ASSERT_TRUE(runUntil([&] { return !m.busy(); }));

    EXPECT_EQ(issued(), Strings{}) << "no ticket is made only to be revoked";
    EXPECT_EQ(ticketGate->arrivals(), 0) << "nor asked for";
    EXPECT_EQ(states(), "download done, prepare failed");
    EXPECT_EQ(m.errorMessage(), sentence(tarnelsetup::SetupFailure::cancelled));
    EXPECT_FALSE(fs::exists(dir / "out" / "Den.iso"));
}

// Signing out mid-run leaves the model with no client, so the ticket is revoked through the run's
// own client. The old session ends only after that.
TEST_F(PreparationRun, ASignOutDuringTheRunEndsItAndRevokesTheTicketOnTheOldClient) {
    auto& m = startHeldAtTheTicket();
    ASSERT_FALSE(HasFailure());
    // The screens disable Sign Out during a run; a refresh that ends the session reaches the same path.
    m.signOut();
    ASSERT_FALSE(m.signedIn());
    ticketGate->open();
    ASSERT_TRUE(runUntil([&] { return !m.busy(); }));

    ASSERT_EQ(issued().size(), 1u) << "the service made the ticket under the old account";
    EXPECT_EQ(revoked(), issued()) << "revoked through the run's own client: the model has none now";
    EXPECT_TRUE(m.steps().empty()) << "as the sign-out's reset left them";
    EXPECT_FALSE(m.result());
    EXPECT_FALSE(m.watched());
    EXPECT_FALSE(m.task());
    EXPECT_TRUE(m.networks().empty());
    EXPECT_FALSE(m.signedIn());
    EXPECT_FALSE(fs::exists(dir / "out" / "Den.iso"));
    EXPECT_EQ(fakes.notifier->posted.size(), 0u);
    ASSERT_TRUE(testing::settle(m));
    // Settles first, because the session is ended after the run's revocation.
    EXPECT_TRUE(service.sessionRevoked()) << "the old session ends once the run has revoked its ticket";
}

// A drive that "writes" at once and keeps the writer's event handler, so a test can send an event late.
class LateEventDrive : public DriveService {
  public:
    // Lists no drives. The test selects kStick directly.
    std::vector<tarnelsetup::USBDrive> drives() override { return {}; }
    tarnelsetup::USBWriteResult write(
        const fs::path&, const tarnelsetup::USBDrive& drive, const std::optional<std::string>& expectedSHA256,
        const tarnelsetup::Cancellation&,
        const std::function<void(const tarnelsetup::USBWriteEvent&)>& onEvent) override {
        // Keeps the handler so the test can call it after the run ended. No events are sent during
        // the write itself.
        handler = onEvent;
        return {drive.name, 1, expectedSHA256.value_or(""), true, true, 0};
    }
    std::function<void(const tarnelsetup::USBWriteEvent&)> handler;
};

// Events sent by the writer after its run ended must leave the steps and dock progress as the run
// left them.
TEST_F(PreparationRun, AWriterEventOfAnEndedRunChangesNothing) {
    auto drive = std::make_shared<LateEventDrive>();
    auto writing = ports();
    writing.drives = drive;
    auto& m = start(writing);
    m.setSelectedDrive(kStick);
    ASSERT_TRUE(run());
    ASSERT_EQ(m.errorMessage(), "");
    ASSERT_TRUE(drive->handler);
    // Snapshots of the state that the late events must not change.
    const auto steps = m.steps();
    const auto dockUpdates = fakes.dockTile->updates;
    ASSERT_EQ(dockUpdates.back(), -1);

    for (const auto phase :
         {tarnelsetup::USBWriteEvent::Phase::writing, tarnelsetup::USBWriteEvent::Phase::verifying}) {
        drive->handler({phase, 0.5});
    }
    // Posted after the late events, so it runs once they have been handled.
    bool handled = false;
    // Posted after the late events, so when this runs they have been handled.
    m.runtime().post([&] { handled = true; });
    ASSERT_TRUE(runUntil([&] { return handled; }));
    EXPECT_EQ(m.steps(), steps);
    EXPECT_EQ(fakes.dockTile->updates, dockUpdates) << "the cleared dock progress stays cleared";
}

// A child process makes a temporary image and is then killed. The next model on the same working
// root must remove that image.
TEST(PreparationRunCrash, AKilledRunsTemporaryImageIsRemovedAtTheNextStart) {
    tarneltesting::TempDir dir("tarnel-crash");
    const auto workingRoot = dir / "cache";
    fs::create_directory(dir / "scratch");
    tarneltesting::ChildProcess killed(KILLED_RUN_PROGRAM,
                                       {workingRoot.string(), (dir / "scratch").string()});
    std::string said;
    // Waits until the child has written a whole line.
    ASSERT_TRUE(killed.waitForOutput([&](const std::string& out) {
        said = out;
        return out.find('\n') != std::string::npos;
    }));
    ASSERT_TRUE(said.starts_with("image ")) << said;
    // Drops the 6-character "image " prefix and the newline.
    const fs::path image = said.substr(6, said.find('\n') - 6);
    EXPECT_EQ(image.parent_path(), workingRoot / "Installers");
    ASSERT_TRUE(fs::is_regular_file(image));
    // SIGKILL gives the child no chance to clean up.
    killed.signal(SIGKILL);
    killed.finish();
    ASSERT_TRUE(fs::exists(image)) << "the kill left the image behind";

    testing::FakePorts fakes;
    auto ports = fakes.ports();
    ports.workingRoot = workingRoot;
    SetupModel model(ports);
    // Settling lets the model's start-up sweep finish before the check.
    ASSERT_TRUE(testing::settle(model));
    EXPECT_FALSE(fs::exists(image));
}

}  // namespace
}  // namespace tarnelapp
