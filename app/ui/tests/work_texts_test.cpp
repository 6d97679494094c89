/*
 * Tests the work screen's texts for a run of steps: the headline and line for the step now
 * running, each step's row by state, the percent text, whether a run failed, and the boot-menu
 * hint. The "download" and "own image" rows share the id "download" but differ in title and get
 * different headlines, so the title counts, not only the id.
 */
#include "tarnelsetupui/work_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnelsetup::ui {
namespace {

using tarnelapp::StepState;
using tarnelapp::WorkStep;

// workLine warns against unplugging only during write and verify. Every other case, including no
// running step, gives the line that names the computer.
TEST(WorkTexts, HeadlineAndLine) {
    struct Row {
        std::string name;
        std::optional<WorkStep> current;
        QString headline;
        QString line;
    };
    const QString making = "Making the installer for Office PC.";
    const std::vector<Row> rows{
        {"nothing running", std::nullopt, "Getting ready", making},
        {"download", WorkStep{"download", "Download Ubuntu", StepState::running, 0.4}, "Downloading Ubuntu",
         making},
        {"own image", WorkStep{"download", "Check your Ubuntu image", StepState::running, {}},
         "Checking your Ubuntu image", making},
        {"prepare", WorkStep{"prepare", "Prepare", StepState::running, {}}, "Adding Office PC's settings",
         making},
        {"write", WorkStep{"write", "Write the USB", StepState::running, 0.1}, "Writing the USB",
         "Don't unplug the drive."},
        {"verify", WorkStep{"verify", "Verify", StepState::running, 0.9}, "Reading it back to check",
         "Don't unplug the drive."},
        {"eject", WorkStep{"eject", "Eject the USB", StepState::running, {}}, "Ejecting", making},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(workHeadline(row.current, "Office PC"), row.headline) << row.name;
        EXPECT_EQ(workLine(row.current, "Office PC"), row.line) << row.name;
    }
}

// stepRow keeps a step's title except for prepare and verify, which get their own, prepare's
// naming the computer. States map to tones: waiting idle, running and done working, failed
// blocked, attention needsYou. The flag is set only while running, and 0.424 progress shows "42%",
// while no progress shows nothing.
TEST(WorkTexts, StepRowPerState) {
    struct Row {
        std::string name;
        WorkStep step;
        StepRowView expected;
    };
    const std::vector<Row> rows{
        {"waiting",
         {"write", "Write the USB", StepState::waiting, {}},
         {"Write the USB", "idle", false, "", ""}},
        {"running with progress",
         {"download", "Download Ubuntu", StepState::running, 0.424},
         {"Download Ubuntu", "working", true, "", "42%"}},
        {"running without progress",
         {"write", "Write the USB", StepState::running, {}},
         {"Write the USB", "working", true, "", ""}},
        {"done prepare",
         {"prepare", "Prepare", StepState::done, 1.0},
         {"Add Office PC's settings", "working", false, "Done", ""}},
        {"failed prepare",
         {"prepare", "Prepare", StepState::failed, {}},
         {"Add Office PC's settings", "blocked", false, "Stopped", ""}},
        {"verify title",
         {"verify", "Verify", StepState::waiting, {}},
         {"Read it back to check", "idle", false, "", ""}},
        {"eject attention",
         {"eject", "Eject the USB", StepState::attention, {}},
         {"Eject the USB", "needsYou", false,
          "Couldn't eject. Eject it in the file manager before you unplug it.", ""}},
    };
    for (const auto& row : rows) EXPECT_EQ(stepRow(row.step, "Office PC"), row.expected) << row.name;
}

// percentText clamps to 0…1 first, so 1.7 reads "100%" and -0.2 reads "0%". runFailed is true only
// when some step failed: an empty run or a step needing attention is not a failure.
TEST(WorkTexts, PercentAndFailure) {
    EXPECT_EQ(percentText(0), "0%");
    EXPECT_EQ(percentText(0.5), "50%");
    EXPECT_EQ(percentText(1), "100%");
    EXPECT_EQ(percentText(1.7), "100%");
    EXPECT_EQ(percentText(-0.2), "0%");
    EXPECT_FALSE(runFailed({}));
    EXPECT_FALSE(runFailed({{"eject", "Eject", StepState::attention, {}}}));
    EXPECT_TRUE(runFailed({{"download", "D", StepState::done, {}}, {"prepare", "P", StepState::failed, {}}}));
}

// The hint appears only for a run with a write step, a known drive and no failed step; the file
// run has no write step. The model "SanDisk Cruzer Media" shows as "UEFI: SanDisk Cruzer", without
// its last word.
TEST(WorkTexts, BootHint) {
    const tarnelsetup::USBDrive drive{"sdb", "SanDisk Cruzer Media", 32'000'000'000, "USB", 3};
    const std::vector<WorkStep> usbRun{{"download", "Download Ubuntu", StepState::running, {}},
                                       {"write", "Write the USB", StepState::waiting, {}}};
    const std::vector<WorkStep> fileRun{{"download", "Download Ubuntu", StepState::running, {}},
                                        {"prepare", "Prepare", StepState::waiting, {}}};
    const std::vector<WorkStep> failedRun{{"download", "Download Ubuntu", StepState::failed, {}},
                                          {"write", "Write the USB", StepState::waiting, {}}};
    EXPECT_EQ(bootHint(usbRun, drive),
              "At the PC's boot menu, this USB will show as “UEFI: SanDisk Cruzer”.");
    EXPECT_EQ(bootHint(usbRun, std::nullopt), "");
    EXPECT_EQ(bootHint(fileRun, drive), "");
    EXPECT_EQ(bootHint(failedRun, drive), "");
}

}  // namespace
}  // namespace tarnelsetup::ui
