// The work screen's texts: the failure test, the running panel's headline, percentage and line, each step
// row's title, status, running mark, subtitle and trailing percentage, and the boot-menu hint
// (bootMenuEntryName is in watch_texts.h). Pure functions; any thread.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "tarnelapp/work_step.h"
#include "tarnelsetup/usb_drive.h"

namespace tarnelsetup::ui {

// A run counts as failed when any step failed.
bool runFailed(const std::vector<tarnelapp::WorkStep>& steps);
// "Getting ready" before a step runs, else what the running step does.
QString workHeadline(const std::optional<tarnelapp::WorkStep>& current, const QString& targetName);
// "Don't unplug the drive." while writing or verifying, else "Making the installer for NAME.".
QString workLine(const std::optional<tarnelapp::WorkStep>& current, const QString& targetName);
// A fraction 0...1 as a whole percentage, "42%"; out-of-range values are held to 0...100.
QString percentText(double fraction);

struct StepRowView {
    QString title;
    // A CVStatus raw value: "idle", "working", "blocked" or "needsYou".
    QString status;
    bool running = false;
    // Empty when the row has none.
    QString subtitle;
    // The running step's known progress ("42%"); empty otherwise.
    QString trailing;

    bool operator==(const StepRowView&) const = default;
};
StepRowView stepRow(const tarnelapp::WorkStep& step, const QString& targetName);

// Where the USB will show in the boot menu; empty when the run failed, writes no USB or has no drive.
QString bootHint(const std::vector<tarnelapp::WorkStep>& steps,
                 const std::optional<tarnelsetup::USBDrive>& selectedDrive);

}  // namespace tarnelsetup::ui
