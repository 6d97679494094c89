// Quitting while a preparation run goes on: the real model, engine, download and (as root) USB writer against
// the local fake Corvane service, each held at the start of one long phase (or at an authorisation prompt
// left open) while the application's Quit event arrives. The quit must wait for the run's own failure path
// and then exit, with nothing left going; a revocation that outlasts the quit's bound must not keep the
// temporary installer behind, and leaves its ticket to the next start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "run_fixture.h"
#include "run_until.h"
#include "tarnelapp/quit_guard.h"
#include "tarneltesting/child_process.h"
#include "tarneltesting/fake_ubuntu_mirror.h"
#include "tarneltesting/usb_fixture.h"

namespace tarnelapp {
namespace {

namespace fs = std::filesystem;
using testing::Gate;
using testing::RunAgainstTheService;
using testing::runUntil;
using Strings = std::vector<std::string>;

// A model destroyed mid-run never resumes the run's coroutines (nothing may touch it afterwards), so their
// frames stay allocated: what the process's exit reclaims once the quit guard's bound has passed. The leak
// checker is told so for what such a row allocates, and only there.
class UnresumedRunFrames {
  public:
#if defined(__SANITIZE_ADDRESS__)
    UnresumedRunFrames() { __lsan_disable(); }
    ~UnresumedRunFrames() { __lsan_enable(); }
#else
    UnresumedRunFrames() {}
#endif
    UnresumedRunFrames(const UnresumedRunFrames&) = delete;
    UnresumedRunFrames& operator=(const UnresumedRunFrames&) = delete;
};

// Holds the worker at the first event of `phase` until the gate opens, inside the real work: the work then
// goes on to its next check of the cancellation.
class Stall {
  public:
    explicit Stall(std::string phase) : phase_(std::move(phase)) { gate.close(); }
    void at(std::string_view phase) {
        if (phase == phase_ && !stalled_.exchange(true)) gate.pass();
    }
    Gate gate;

  private:
    std::string phase_;
    std::atomic<bool> stalled_{false};
};

class StallingEngine : public ImageEngine {
  public:
    StallingEngine(std::shared_ptr<ImageEngine> real, std::shared_ptr<Stall> stall)
        : real_(std::move(real)), stall_(std::move(stall)) {}
    void verifySource(const fs::path& source, const tarnelsetup::UbuntuImage& image,
                      const tarnelsetup::Cancellation& cancellation,
                      const tarnelsetup::PreparationEventHandler& event) override {
        real_->verifySource(source, image, cancellation, held(event));
    }
    tarnelsetup::PreparationResult prepare(const tarnelsetup::PreparationRequest& request,
                                           const fs::path& jobs,
                                           const std::vector<tarnelsetup::UbuntuImage>& catalog,
                                           const tarnelsetup::Cancellation& cancellation,
                                           const tarnelsetup::PreparationEventHandler& event,
                                           const OutputFolderNote& beforeOutputFolder) override {
        return real_->prepare(request, jobs, catalog, cancellation, held(event), beforeOutputFolder);
    }

  private:
    tarnelsetup::PreparationEventHandler held(const tarnelsetup::PreparationEventHandler& event) {
        return [event, stall = stall_](const tarnelsetup::PreparationEvent& e) {
            event(e);
            stall->at(e.phase);
        };
    }
    std::shared_ptr<ImageEngine> real_;
    std::shared_ptr<Stall> stall_;
};

class StallingDownload : public UbuntuImageDownload {
  public:
    StallingDownload(std::shared_ptr<UbuntuImageDownload> real, std::shared_ptr<Stall> stall)
        : real_(std::move(real)), stall_(std::move(stall)) {}
    fs::path fetch(const tarnelsetup::UbuntuImage& image, const fs::path& cache,
                   const tarnelsetup::Cancellation& cancellation,
                   const tarnelsetup::PreparationEventHandler& event) override {
        return real_->fetch(image, cache, cancellation,
                            [event, stall = stall_](const tarnelsetup::PreparationEvent& e) {
                                event(e);
                                stall->at(e.phase);
                            });
    }

  private:
    std::shared_ptr<UbuntuImageDownload> real_;
    std::shared_ptr<Stall> stall_;
};

class StallingDrive : public DriveService {
  public:
    StallingDrive(std::shared_ptr<DriveService> real, std::shared_ptr<Stall> stall)
        : real_(std::move(real)), stall_(std::move(stall)) {}
    std::vector<tarnelsetup::USBDrive> drives() override { return real_->drives(); }
    tarnelsetup::USBWriteResult write(
        const fs::path& image, const tarnelsetup::USBDrive& drive, const std::optional<std::string>& sha256,
        const tarnelsetup::Cancellation& cancellation,
        const std::function<void(const tarnelsetup::USBWriteEvent&)>& onEvent) override {
        return real_->write(image, drive, sha256, cancellation,
                            [onEvent, stall = stall_](const tarnelsetup::USBWriteEvent& e) {
                                onEvent(e);
                                // Once some of the image is on the stick.
                                if (e.progress.value_or(0) > 0) stall->at(tarnelsetup::phaseName(e.phase));
                            });
    }

  private:
    std::shared_ptr<DriveService> real_;
    std::shared_ptr<Stall> stall_;
};

constexpr std::size_t kStickBytes = 96 * 1024 * 1024;

struct QuitRow {
    const char* name;
    // The phase whose first event holds the work; none: the USB write holds at its authorisation prompt,
    // which nobody answers.
    const char* phase;
    bool download;
    bool usb;
    std::size_t ticketsMade;
    // The step the cancel fails; none when the process exits before the failure path gets there.
    const char* failedStep;
    // The service answers the revocation only long after the quit's bound, so the process exits with the
    // failure path still waiting for it.
    bool revokeLate = false;
};

class QuitWhileBusy : public RunAgainstTheService, public ::testing::WithParamInterface<QuitRow> {
  protected:
    // Names beside the output: the image file and the engine's temporary folders.
    Strings besideTheOutput() const {
        Strings names;
        for (const auto& entry : fs::directory_iterator(dir / "out"))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_P(QuitWhileBusy, EndsTheRunThroughItsFailurePathThenExits) {
    const auto& row = GetParam();
    if (row.usb && ::geteuid() != 0) GTEST_SKIP() << "loop devices need root";
    std::optional<UnresumedRunFrames> unresumed;
    if (row.revokeLate) unresumed.emplace();
    auto stall = std::make_shared<Stall>(row.phase ? row.phase : "");
    auto quitting = ports();
    quitting.engine = std::make_shared<StallingEngine>(quitting.engine, stall);
    tarneltesting::FakeUbuntuMirror mirror;
    if (row.download) {
        const auto bytes = tarneltesting::BodySource::fromString(tarneltesting::readFile(fixture.path));
        mirror.serve("/24.04/quit.iso", bytes);
        auto image = tarneltesting::fixtureCatalogRow(fixture);
        image.url = tarneltesting::FakeUbuntuMirror::imageFor(bytes, "/24.04/quit.iso").url;
        quitting.catalog = {image};
        quitting.ubuntuDownload = std::make_shared<StallingDownload>(
            std::make_shared<tarnelplatform::CoreUbuntuImageDownload>(mirror.trust()), stall);
    }
    std::unique_ptr<tarneltesting::LoopDriveFixture> stick;
    std::optional<tarneltesting::HoldingLauncher> prompt;
    if (row.usb) {
        stick = std::make_unique<tarneltesting::LoopDriveFixture>(kStickBytes);
        std::shared_ptr<tarnelsetup::RawDeviceOpener> opener =
            std::make_shared<tarnelsetup::DirectDeviceOpener>();
        if (!row.phase) {
            prompt.emplace(stick->dir().path());
            opener = std::make_shared<tarnelsetup::HelperDeviceOpener>(prompt->launcher());
        }
        quitting.drives = std::make_shared<StallingDrive>(
            std::make_shared<tarnelplatform::CoreDriveService>(stick->writer(opener, 1)), stall);
    }
    auto& m = start(quitting);
    m.setDownloadUbuntu(row.download);
    m.setSaveImageFileInstead(!row.usb);
    if (row.usb) m.setSelectedDrive(stick->drive());
    const auto output = dir / "out" / "Den.iso";
    fakes.savePanel->next = output;

    bool exited = false;
    std::optional<bool> busyAtExit;
    QuitGuard guard(m, [&] {
        exited = true;
        busyAtExit = m.busy();
    });
    m.startPreparation();
    const auto held = [&] { return row.phase ? stall->gate.arrivals() == 1 : prompt->holding().has_value(); };
    ASSERT_TRUE(runUntil(held)) << row.name;
    if (row.revokeLate) service.setCannedReply(tarneltesting::CannedReply::slow(std::chrono::minutes(10)));
    // What the menu, the shortcut and the session's end send.
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    EXPECT_FALSE(exited) << row.name << ": the run ends first";
    stall->gate.open();
    ASSERT_TRUE(runUntil([&] { return exited; })) << row.name;

    EXPECT_EQ(guard.endedInTime(), !row.revokeLate) << row.name << ": the run ended within the bound";
    EXPECT_EQ(busyAtExit, row.revokeLate) << row.name;
    if (row.failedStep) {
        EXPECT_NE(states().find(std::string(row.failedStep) + " failed"), std::string::npos)
            << row.name << ": " << states();
    }
    EXPECT_EQ(issued().size(), row.ticketsMade) << row.name;
    EXPECT_FALSE(m.writeResult()) << row.name;
    // As the process does after its event loop: what still waits goes only until the model is gone.
    if (row.revokeLate) model.reset();
    EXPECT_EQ(revoked(), row.revokeLate ? Strings{} : issued()) << row.name;
    for (const char* folder : {"Installers", "Jobs", "RecoveryKeyScratch"})
        EXPECT_EQ(leftIn(folder), Strings{}) << row.name << ": " << folder;
    EXPECT_EQ(tarneltesting::filesHolding(dir.path(), kWiFiPassword), Strings{}) << row.name;
    EXPECT_EQ(besideTheOutput(), Strings{}) << row.name;
    EXPECT_EQ(tarneltesting::processesMentioning(dir.path().string()), std::vector<int>{})
        << row.name << ": no tool goes on";
    if (prompt) {
        EXPECT_TRUE(runUntil([&] { return prompt->gone(); })) << row.name << ": the prompt ended";
    }
    // A revocation that did not finish keeps the run's record, which names the ticket for the next start.
    const auto records = leftIn("RunRecords");
    if (row.revokeLate) {
        ASSERT_EQ(records.size(), 1u) << row.name;
        EXPECT_NE(tarneltesting::readFile(workingRoot / "RunRecords" / records[0]).find(issued().at(0)),
                  std::string::npos)
            << row.name;
    } else {
        EXPECT_EQ(records, Strings{}) << row.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    LongPhases, QuitWhileBusy,
    ::testing::Values(QuitRow{"source check", "verifying_source", false, false, 0, "download"},
                      QuitRow{"download", "downloading", true, false, 0, "download"},
                      QuitRow{"image build", "assembling_image", false, false, 1, "prepare"},
                      QuitRow{"USB write", "writing", false, true, 1, "write"},
                      QuitRow{"USB write, authorisation prompt left open", nullptr, false, true, 1, "write"},
                      QuitRow{"USB write, revocation answered late", "writing", false, true, 1, nullptr,
                              true}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (auto& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

class QuitGuardBound : public RunAgainstTheService {};

TEST_F(QuitGuardBound, ABuildStillGoingWhenTheModelGoesStops) {
    const struct {
        const char* name;
        // A quit whose bound passes while the build is held; without it the model simply goes.
        bool quitFirst;
    } rows[] = {{"quit past its bound", true}, {"model destroyed without a quit", false}};
    for (const auto& row : rows) {
        const UnresumedRunFrames unresumed;
        auto stall = std::make_shared<Stall>(std::string(tarnelsetup::PreparationPhase::assemblingImage));
        auto building = ports();
        building.engine = std::make_shared<StallingEngine>(building.engine, stall);
        auto& m = start(building);
        m.setSaveImageFileInstead(true);
        const auto output = dir / "out" / (std::string(row.name) + ".iso");
        fakes.savePanel->next = output;
        bool exited = false;
        std::optional<QuitGuard> guard;
        guard.emplace(
            m, [&] { exited = true; }, std::chrono::milliseconds(0));
        m.startPreparation();
        ASSERT_TRUE(runUntil([&] { return stall->gate.arrivals() == 1; })) << row.name;
        if (row.quitFirst) {
            guard->requestQuit();
            ASSERT_TRUE(runUntil([&] { return exited; })) << row.name;
            EXPECT_EQ(guard->endedInTime(), false) << row.name << ": the held build outlasts the bound";
        }
        guard.reset();
        // As the process does after its event loop: the build goes on only until the model is gone.
        stall->gate.open();
        model.reset();
        EXPECT_FALSE(fs::exists(output)) << row.name << ": no installer appears afterwards";
        Strings beside;
        for (const auto& entry : fs::directory_iterator(dir / "out"))
            beside.push_back(entry.path().filename());
        EXPECT_EQ(beside, Strings{}) << row.name;
        EXPECT_EQ(tarneltesting::processesMentioning(dir.path().string()), std::vector<int>{}) << row.name;
    }
}

TEST_F(RunAgainstTheService, QuitWithoutARunExitsAtOnce) {
    auto& m = start(ports());
    bool exited = false;
    QuitGuard guard(m, [&] { exited = true; });
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    EXPECT_TRUE(exited);
    EXPECT_EQ(guard.endedInTime(), true);
}

}  // namespace
}  // namespace tarnelapp
