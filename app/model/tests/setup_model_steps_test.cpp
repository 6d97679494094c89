/*
 * Checks how the setup model's step list moves: setStep and the overall progress it reports to the
 * dock tile, preparation stage events through handleStageProgress, and writer phases through
 * applyWriterPhase. Each test sets a step list directly, applies one call, and compares every
 * step's id, state and progress with expectSteps. makeStepList(true, false) gives the two
 * preparation steps of an image-file run, and the five-step USB list adds write, verify and eject.
 */
#include "model_fixture.h"
#include "tarnelapp/step_list.h"

namespace tarnelapp {
namespace {

using Phase = tarnelsetup::USBWriteEvent::Phase;
using S = StepState;
using testing::ModelTest;

// One expected step; a nullopt progress means the step must report no progress at all.
struct Expected {
    const char* id;
    StepState state;
    std::optional<double> progress;
};

void expectSteps(const SetupModel& m, const std::vector<Expected>& expected, const std::string& name) {
    // ASSERT returns from this helper when the sizes differ, so the loop never indexes past the
    // shorter list.
    ASSERT_EQ(m.steps().size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(m.steps()[i].id, QString::fromUtf8(expected[i].id)) << name;
        EXPECT_EQ(m.steps()[i].state, expected[i].state) << name << " " << expected[i].id;
        EXPECT_EQ(m.steps()[i].progress, expected[i].progress) << name << " " << expected[i].id;
    }
}

class SetupModelSteps : public ModelTest {};

TEST_F(SetupModelSteps, SetStepMovesOneStepAndRedrawsTheDock) {
    struct Row {
        const char* name;
        const char* id;
        StepState state;
        std::optional<double> progress;
        std::vector<Expected> after;
        bool redraws;
    };
    // Setting a step redraws the dock once; done drops any progress passed with it, and an unknown
    // id changes no step and causes no redraw.
    const std::vector<Row> rows{
        {"running with progress",
         "download",
         S::running,
         0.25,
         {{"download", S::running, 0.25}, {"prepare", S::waiting, std::nullopt}},
         true},
        {"done drops a passed progress",
         "download",
         S::done,
         0.7,
         {{"download", S::done, std::nullopt}, {"prepare", S::waiting, std::nullopt}},
         true},
        {"unknown id changes nothing",
         "write",
         S::running,
         0.5,
         {{"download", S::waiting, std::nullopt}, {"prepare", S::waiting, std::nullopt}},
         false},
    };
    auto& m = start();
    for (const auto& row : rows) {
        m.setSteps(makeStepList(true, false));
        // Cleared after setSteps, so only updates caused by setStep are counted.
        fakes.dockTile->updates.clear();
        m.setStep(QString::fromUtf8(row.id), row.state, row.progress);
        expectSteps(m, row.after, row.name);
        if (row.redraws) {
            ASSERT_EQ(fakes.dockTile->updates.size(), 1u) << row.name;
            // The dock receives the overall progress recomputed after the change.
            EXPECT_DOUBLE_EQ(fakes.dockTile->updates[0], m.overallProgress()) << row.name;
        } else {
            EXPECT_TRUE(fakes.dockTile->updates.empty()) << row.name;
        }
    }
}

TEST_F(SetupModelSteps, OverallProgressOfTheModelsSteps) {
    auto& m = start();
    // An empty step list gives 0.
    EXPECT_EQ(m.overallProgress(), 0);
    m.setSteps(makeStepList(true, true));
    m.setStep("download", S::done);
    m.setStep("prepare", S::running, 0.5);
    // Download done and prepare halfway give 0.40 over five steps. An equal-weight average would
    // give 0.30, so the steps are not weighted equally.
    EXPECT_NEAR(m.overallProgress(), 0.40, 1e-9);
    EXPECT_NEAR(fakes.dockTile->updates.back(), 0.40, 1e-9);
}

TEST_F(SetupModelSteps, PreparationEventsMoveOnlyTheRunningStep) {
    struct Row {
        const char* name;
        std::vector<Expected> before;
        const char* phase;
        std::optional<double> progress;
        std::vector<Expected> after;
    };
    // Each stage phase belongs to one step and moves it only while that step is running; no event
    // changes a state. Here "downloading", "verifying_source" and "checking_layout" belong to
    // download, and "assembling_image", "verifying_payload" and "complete" belong to prepare. An
    // event without progress clears the running step's progress.
    const std::vector<Row> rows{
        {"download progress while downloading",
         {{"download", S::running, std::nullopt}, {"prepare", S::waiting, std::nullopt}},
         "downloading",
         0.3,
         {{"download", S::running, 0.3}, {"prepare", S::waiting, std::nullopt}}},
        {"source check after the download is done changes nothing",
         {{"download", S::done, std::nullopt}, {"prepare", S::running, 0.2}},
         "verifying_source",
         0.9,
         {{"download", S::done, std::nullopt}, {"prepare", S::running, 0.2}}},
        {"build phase moves prepare",
         {{"download", S::done, std::nullopt}, {"prepare", S::running, std::nullopt}},
         "assembling_image",
         0.6,
         {{"download", S::done, std::nullopt}, {"prepare", S::running, 0.6}}},
        {"build phase before prepare runs changes nothing",
         {{"download", S::running, 0.5}, {"prepare", S::waiting, std::nullopt}},
         "verifying_payload",
         0.1,
         {{"download", S::running, 0.5}, {"prepare", S::waiting, std::nullopt}}},
        {"late build event after prepare is done changes nothing",
         {{"download", S::done, std::nullopt}, {"prepare", S::done, std::nullopt}},
         "complete",
         1.0,
         {{"download", S::done, std::nullopt}, {"prepare", S::done, std::nullopt}}},
        {"event without progress clears it",
         {{"download", S::running, 0.4}, {"prepare", S::waiting, std::nullopt}},
         "checking_layout",
         std::nullopt,
         {{"download", S::running, std::nullopt}, {"prepare", S::waiting, std::nullopt}}},
    };
    auto& m = start();
    for (const auto& row : rows) {
        std::vector<WorkStep> steps;
        // Titles are left empty; only the id, state and progress matter here.
        for (const auto& e : row.before) steps.push_back({QString::fromUtf8(e.id), {}, e.state, e.progress});
        m.setSteps(steps);
        m.handleStageProgress(row.phase, row.progress);
        expectSteps(m, row.after, row.name);
    }
}

TEST_F(SetupModelSteps, WriterPhasesMoveWriteVerifyAndEject) {
    struct Row {
        const char* name;
        std::vector<Expected> before;
        Phase phase;
        std::optional<double> progress;
        std::vector<Expected> after;
    };
    // Preparation is already done in every row, so only the last three steps move.
    const Expected dl{"download", S::done, std::nullopt};
    const Expected pr{"prepare", S::done, std::nullopt};
    // preparing starts write without progress; writing sets write running with its progress,
    // whatever state write was in; verifying finishes write and starts verify with the progress;
    // ejecting finishes verify and starts eject without progress; done changes nothing.
    const std::vector<Row> rows{
        {"preparing starts write without progress",
         {dl,
          pr,
          {"write", S::waiting, std::nullopt},
          {"verify", S::waiting, std::nullopt},
          {"eject", S::waiting, std::nullopt}},
         Phase::preparing,
         0.5,
         {dl,
          pr,
          {"write", S::running, std::nullopt},
          {"verify", S::waiting, std::nullopt},
          {"eject", S::waiting, std::nullopt}}},
        {"writing sets its progress",
         {dl,
          pr,
          {"write", S::running, std::nullopt},
          {"verify", S::waiting, std::nullopt},
          {"eject", S::waiting, std::nullopt}},
         Phase::writing,
         0.5,
         {dl,
          pr,
          {"write", S::running, 0.5},
          {"verify", S::waiting, std::nullopt},
          {"eject", S::waiting, std::nullopt}}},
        {"verifying finishes write and starts verify",
         {dl,
          pr,
          {"write", S::running, 0.9},
          {"verify", S::waiting, std::nullopt},
          {"eject", S::waiting, std::nullopt}},
         Phase::verifying,
         0.1,
         {dl,
          pr,
          {"write", S::done, std::nullopt},
          {"verify", S::running, 0.1},
          {"eject", S::waiting, std::nullopt}}},
        {"ejecting finishes verify and starts eject",
         {dl,
          pr,
          {"write", S::done, std::nullopt},
          {"verify", S::running, 0.8},
          {"eject", S::waiting, std::nullopt}},
         Phase::ejecting,
         0.3,
         {dl,
          pr,
          {"write", S::done, std::nullopt},
          {"verify", S::done, std::nullopt},
          {"eject", S::running, std::nullopt}}},
        {"done changes nothing",
         {dl,
          pr,
          {"write", S::done, std::nullopt},
          {"verify", S::done, std::nullopt},
          {"eject", S::running, std::nullopt}},
         Phase::done,
         1.0,
         {dl,
          pr,
          {"write", S::done, std::nullopt},
          {"verify", S::done, std::nullopt},
          {"eject", S::running, std::nullopt}}},
        {"applied whatever state the step is in",
         {dl,
          pr,
          {"write", S::failed, 0.4},
          {"verify", S::waiting, std::nullopt},
          {"eject", S::waiting, std::nullopt}},
         Phase::writing,
         0.6,
         {dl,
          pr,
          {"write", S::running, 0.6},
          {"verify", S::waiting, std::nullopt},
          {"eject", S::waiting, std::nullopt}}},
    };
    auto& m = start();
    for (const auto& row : rows) {
        std::vector<WorkStep> steps;
        for (const auto& e : row.before) steps.push_back({QString::fromUtf8(e.id), {}, e.state, e.progress});
        m.setSteps(steps);
        m.applyWriterPhase(row.phase, row.progress);
        expectSteps(m, row.after, row.name);
    }
}

// An image-file run has no write, verify or eject steps, so every writer phase leaves the list
// unchanged and never redraws the dock.
TEST_F(SetupModelSteps, WriterPhasesOfAnImageFileRunTouchNoDock) {
    auto& m = start();
    m.setSteps(makeStepList(true, false));
    fakes.dockTile->updates.clear();
    for (auto phase : {Phase::preparing, Phase::writing, Phase::verifying, Phase::ejecting, Phase::done}) {
        m.applyWriterPhase(phase, 0.5);
    }
    EXPECT_TRUE(fakes.dockTile->updates.empty());
    EXPECT_EQ(m.steps(), makeStepList(true, false));
}

}  // namespace
}  // namespace tarnelapp
