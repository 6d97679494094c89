// The preparation run's start and the failures that come before any core work, over the fakes.
#include "model_fixture.h"
#include "tarnelapp/user_message.h"
#include "tarnelapp/user_texts.h"
#include "tarnelsetup/setup_failure.h"

namespace tarnelapp {
namespace {

using testing::ModelTest;
using testing::settle;

// A selectable USB drive: id "sdz", a display name, 16 GB, bus "USB" and media id 7, in the same
// field order the state tests' drive helper uses.
const tarnelsetup::USBDrive kStick{"sdz", "Test Stick", 16'000'000'000, "USB", 7};

// Builds the exact user-facing text for a failure by passing a SetupError through userMessage, so
// expectations follow the message table instead of copying its wording.
QString sentence(tarnelsetup::SetupFailure failure) {
    return userMessage(std::make_exception_ptr(tarnelsetup::SetupError(failure)));
}

class SetupModelRun : public ModelTest {
  protected:
    // Every test here starts with a stored session, so the model that start() returns is already
    // signed in.
    SetupModelRun() { fakes.signIn->setStored(testing::makeSession("https://www.gocorvane.app")); }

    // A signed-in model on the drive step, ready to start: named, its own image chosen, a USB selected.
    SetupModel& ready() {
        auto& m = start();
        m.setTarnelName("Den");
        m.setDownloadUbuntu(false);
        // blockingReason is asserted clear below with this path, so a missing file does not block
        // at this stage.
        m.setLocalISO("/nonexistent/ubuntu.iso");
        m.setSelectedDrive(kStick);
        // If any of the settings above stops being enough to unblock a run, the test prints the
        // model's own reason.
        EXPECT_FALSE(m.blockingReason()) << m.blockingReasonText().toStdString();
        return m;
    }
    // Leftovers of an earlier run that startPreparation clears or keeps.
    static void dirty(SetupModel& m) {
        m.setErrorMessage(QStringLiteral("earlier"));
        tarnelsetup::PreparationResult result;
        result.path = "/old.iso";
        m.setResult(result);
        tarnelsetup::USBWriteResult written;
        written.drive = "Old";
        m.setWriteResult(written);
        m.setSteps(makeStepList(true, true));
    }
};

TEST_F(SetupModelRun, BlockedOrBusyChangesNothing) {
    const struct {
        const char* name;
        std::function<void(SetupModel&)> arrange;
    } rows[] = {
        {"blocked: no name", [](SetupModel& m) { m.setTarnelName(QString()); }},
        {"blocked: no drive for a USB run", [](SetupModel& m) { m.setSelectedDrive(std::nullopt); }},
        {"busy", [](SetupModel& m) { m.setBusy(true); }},
    };
    for (const auto& row : rows) {
        auto& m = ready();
        // A USB run, so the row that clears the drive is really blocked.
        m.setSaveImageFileInstead(false);
        row.arrange(m);
        dirty(m);
        // Only the "busy" row starts busy, and that state must be left exactly as found.
        const bool busyBefore = m.busy();
        m.startPreparation();
        ASSERT_TRUE(settle(m)) << row.name;
        EXPECT_EQ(m.errorMessage(), "earlier") << row.name;
        EXPECT_TRUE(m.result()) << row.name;
        EXPECT_TRUE(m.writeResult()) << row.name;
        EXPECT_EQ(m.steps().size(), 5u) << row.name;
        EXPECT_EQ(m.busy(), busyBefore) << row.name;
        EXPECT_FALSE(m.task()) << row.name;
        // Clears the busy flag the "busy" row set, before the next row reuses the fixture.
        m.setBusy(false);
    }
}

TEST_F(SetupModelRun, ADeclinedSavePanelClearsTheResultsAndStartsNothing) {
    auto& m = ready();
    m.setSaveImageFileInstead(true);
    dirty(m);
    // No chosen path, as when the user cancels the save panel.
    fakes.savePanel->next = std::nullopt;
    m.startPreparation();
    ASSERT_TRUE(settle(m));
    ASSERT_EQ(fakes.savePanel->shown.size(), 1u);
    // The panel's suggested file name and its warning text are fixed strings, checked word for
    // word.
    EXPECT_EQ(fakes.savePanel->shown[0].suggestedName, "Corvane-Tarnel-amd64.iso");
    EXPECT_EQ(fakes.savePanel->shown[0].message, "This file holds your Wi-Fi passwords. Keep it private.");
    // A declined panel clears the error and both results but not the steps, and nothing is left
    // busy or running.
    EXPECT_EQ(m.errorMessage(), "");
    EXPECT_FALSE(m.result());
    EXPECT_FALSE(m.writeResult());
    EXPECT_EQ(m.steps().size(), 5u) << "the previous steps stay";
    EXPECT_FALSE(m.busy());
    EXPECT_FALSE(m.task());
}

TEST_F(SetupModelRun, ABadNameFailsTheDownloadStepBeforeAnyTicket) {
    // Cleared first, so the last entry checked below comes from this run alone.
    fakes.dockTile->updates.clear();
    auto& m = ready();
    // The control character passes blockingReason but fails configuration checks once the run
    // starts.
    m.setTarnelName(QStringLiteral("Den\x01"));
    ASSERT_FALSE(m.blockingReason());
    std::vector<bool> busyChanges;
    // Records busy at each change; a start that fails must still report exactly true, then false.
    QObject::connect(&m, &SetupModel::busyChanged, [&] { busyChanges.push_back(m.busy()); });
    m.startPreparation();
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(busyChanges, (std::vector<bool>{true, false}));
    ASSERT_EQ(m.steps().size(), 5u);
    EXPECT_EQ(m.steps()[0].state, StepState::failed) << "nothing was running, so the first waiting step";
    for (std::size_t i = 1; i < m.steps().size(); ++i) EXPECT_EQ(m.steps()[i].state, StepState::waiting);
    EXPECT_EQ(m.errorMessage(), sentence(tarnelsetup::SetupFailure::invalidConfiguration));
    EXPECT_EQ(fakes.service->count(testing::FakeProvisioningService::Endpoint::createTicket), 0);
    ASSERT_FALSE(fakes.dockTile->updates.empty());
    EXPECT_EQ(fakes.dockTile->updates.back(), -1) << "the dock progress is cleared";
    EXPECT_FALSE(m.task());
}

}  // namespace
}  // namespace tarnelapp
