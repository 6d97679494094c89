/*
 * Table-driven tests of the step list: the ids, titles and starting state makeStepList gives per
 * destination and source, the weighted fraction overallProgress computes over whatever steps are
 * present, and how stepForPhase maps engine phase names onto the two preparation steps. Each table
 * row carries a name that is streamed into every failing assertion so the row can be found.
 */
#include "tarnelapp/step_list.h"

#include <gtest/gtest.h>

namespace tarnelapp {
namespace {

// Builds a step with an empty title, since none of the progress rows set one.
WorkStep step(const char* id, StepState state, std::optional<double> progress = std::nullopt) {
    return WorkStep{QString::fromUtf8(id), QString(), state, progress};
}

TEST(StepList, RowsFollowTheDestinationAndTheSource) {
    struct Row {
        const char* name;
        bool downloads;
        bool usb;
        std::vector<const char*> ids;
        const char* firstTitle;
    };
    // The download flag changes only the first title, not the ids: a USB run lists the same five
    // steps either way, while an image file stops after prepare.
    const std::vector<Row> rows{
        {"usb download", true, true, {"download", "prepare", "write", "verify", "eject"}, "Download Ubuntu"},
        {"usb own image",
         false,
         true,
         {"download", "prepare", "write", "verify", "eject"},
         "Check your Ubuntu image"},
        {"image file", true, false, {"download", "prepare"}, "Download Ubuntu"},
    };
    for (const auto& row : rows) {
        const auto steps = makeStepList(row.downloads, row.usb);
        ASSERT_EQ(steps.size(), row.ids.size()) << row.name;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].id, QString::fromUtf8(row.ids[i])) << row.name;
            EXPECT_EQ(steps[i].state, StepState::waiting) << row.name;
            EXPECT_EQ(steps[i].progress, std::nullopt) << row.name;
        }
        // Only the first two titles are checked per row because the image-file list has no more;
        // the USB-only titles are checked once below.
        EXPECT_EQ(steps[0].title, QString::fromUtf8(row.firstTitle)) << row.name;
        EXPECT_EQ(steps[1].title, QStringLiteral("Create the installer")) << row.name;
    }
    const auto usb = makeStepList(true, true);
    EXPECT_EQ(usb[2].title, QStringLiteral("Write the USB"));
    EXPECT_EQ(usb[3].title, QStringLiteral("Check the USB"));
    EXPECT_EQ(usb[4].title, QStringLiteral("Eject"));
}

TEST(StepList, OverallProgressWeighsTheStepsPresent) {
    using S = StepState;
    struct Row {
        const char* name;
        std::vector<WorkStep> steps;
        double expected;
    };
    // The expectations imply the weights: download 0.35, prepare 0.10, write 0.40, and 0.15 left
    // for verify and eject together. An image-file run totals 0.45 and is scaled by it, so done
    // download plus half of prepare gives (0.35 + 0.05) / 0.45. The USB rows total 1 and are
    // unscaled. With no known step the total is zero and the result is 0 rather than a division by
    // zero. A clamped progress of 3 counts as 1, so that row gives 0.45 / 0.45.
    const std::vector<Row> rows{
        {"no steps", {}, 0},
        {"only unknown ids", {step("other", S::done), step("more", S::running, 0.5)}, 0},
        {"usb run, download done, prepare half",
         {step("download", S::done), step("prepare", S::running, 0.5), step("write", S::waiting),
          step("verify", S::waiting), step("eject", S::waiting)},
         0.40},
        {"image-file run, download done, prepare half",
         {step("download", S::done), step("prepare", S::running, 0.5)},
         0.40 / 0.45},
        {"running without progress adds nothing",
         {step("download", S::running), step("prepare", S::waiting)},
         0},
        {"done adds its full weight whatever progress it kept",
         {step("download", S::done, 0.1), step("prepare", S::waiting)},
         0.35 / 0.45},
        {"failed and attention add nothing",
         {step("download", S::done), step("prepare", S::done), step("write", S::done),
          step("verify", S::failed), step("eject", S::attention)},
         0.85},
        {"all done reaches one", {step("download", S::done), step("prepare", S::done)}, 1},
        {"a progress beyond one is held at one",
         {step("download", S::running, 3), step("prepare", S::done)},
         1},
        {"an unknown step weighs nothing", {step("download", S::done), step("extra", S::waiting)}, 1},
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(overallProgress(row.steps), row.expected, 1e-9) << row.name;
    }
}

TEST(StepList, PhasesBelongToTheDownloadOrThePrepareStep) {
    const std::vector<std::pair<const char*, const char*>> rows{
        {"downloading", "download"},      {"verifying_download", "download"},
        {"verifying_source", "download"}, {"checking_layout", "download"},
        {"verifying_payload", "prepare"}, {"writing_private_setup", "prepare"},
        {"assembling_image", "prepare"},  {"verifying_export", "prepare"},
        {"complete", "prepare"},          {"something_new", "prepare"},
    };
    // A phase name that is not listed, such as something_new, falls to prepare.
    for (const auto& [phase, id] : rows) {
        EXPECT_EQ(stepForPhase(phase), QString::fromUtf8(id)) << phase;
    }
}

}  // namespace
}  // namespace tarnelapp
