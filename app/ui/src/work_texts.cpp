/*
 * Turns the preparation run's step list and current step into what the working screen shows: a
 * headline, a line under it, a rounded percent, a row view for each step and a boot-menu hint.
 * Every function here is free and stateless, and the view state calls them again on each read with
 * the model's current data. Steps are matched by their string id, so an id outside the known set
 * reaches the last branch of each function. The hint also uses runFailed, so no hint appears once
 * any step has failed.
 */
#include "tarnelsetupui/work_texts.h"

#include "tarnelsetupui/watch_texts.h"

#include <algorithm>
#include <cmath>

namespace tarnelsetup::ui {

using tarnelapp::StepState;
using tarnelapp::WorkStep;

// True as soon as one step is in the failed state. An empty list gives false.
bool runFailed(const std::vector<WorkStep>& steps) {
    return std::any_of(steps.begin(), steps.end(),
                       [](const WorkStep& step) { return step.state == StepState::failed; });
}

QString workHeadline(const std::optional<WorkStep>& current, const QString& targetName) {
    // With no current step, the run has not started any step yet.
    if (!current) return QStringLiteral("Getting ready");
    const auto& id = current->id;
    // The download step's title decides the headline. Only the exact download title reads as
    // downloading, and any other title reads as checking an image that is already there.
    if (id == QLatin1String("download")) {
        return current->title == QLatin1String("Download Ubuntu")
                   ? QStringLiteral("Downloading Ubuntu")
                   : QStringLiteral("Checking your Ubuntu image");
    }
    if (id == QLatin1String("prepare"))
        return QStringLiteral("Adding ") + targetName + QStringLiteral("'s settings");
    if (id == QLatin1String("write")) return QStringLiteral("Writing the USB");
    if (id == QLatin1String("verify")) return QStringLiteral("Reading it back to check");
    // Any id not matched above, whether an eject step or an unknown one, reads as ejecting.
    return QStringLiteral("Ejecting");
}

QString workLine(const std::optional<WorkStep>& current, const QString& targetName) {
    // Only during writing and read-back does the line warn against unplugging. At every other
    // moment it names the target.
    if (current && (current->id == QLatin1String("write") || current->id == QLatin1String("verify"))) {
        return QStringLiteral("Don't unplug the drive.");
    }
    return QStringLiteral("Making the installer for ") + targetName + QStringLiteral(".");
}

QString percentText(double fraction) {
    // lround on NaN or infinity is undefined, so those values show as 0%.
    if (!std::isfinite(fraction)) fraction = 0;
    // Rounds half away from zero, then clamps. For example, 0.125 gives 12.5, lround gives 13, so
    // the text is "13%". 1.2 gives 120, which is clamped to 100.
    const auto percent = std::clamp(std::lround(fraction * 100), 0L, 100L);
    return QString::number(percent) + QStringLiteral("%");
}

StepRowView stepRow(const WorkStep& step, const QString& targetName) {
    StepRowView row;
    // prepare and verify get fixed titles in the row's imperative form. Other steps keep the
    // model's title.
    if (step.id == QLatin1String("prepare")) {
        row.title = QStringLiteral("Add ") + targetName + QStringLiteral("'s settings");
    } else if (step.id == QLatin1String("verify")) {
        row.title = QStringLiteral("Read it back to check");
    } else {
        row.title = step.title;
    }
    switch (step.state) {
        case StepState::waiting:
            row.status = QStringLiteral("idle");
            break;
        case StepState::running:
            row.status = QStringLiteral("working");
            row.running = true;
            // A running step shows a percent only when it reports progress. Otherwise trailing
            // stays empty, and rows() turns that into showsTrailing false.
            if (step.progress) row.trailing = percentText(*step.progress);
            break;
        case StepState::done:
            // A finished step shares the running status string. It is told apart by the Done
            // subtitle and by running staying false.
            row.status = QStringLiteral("working");
            row.subtitle = QStringLiteral("Done");
            break;
        case StepState::failed:
            row.status = QStringLiteral("blocked");
            row.subtitle = QStringLiteral("Stopped");
            break;
        case StepState::attention:
            row.status = QStringLiteral("needsYou");
            row.subtitle =
                QStringLiteral("Couldn't eject. Eject it in the file manager before you unplug it.");
            break;
    }
    return row;
}

QString bootHint(const std::vector<WorkStep>& steps,
                 const std::optional<tarnelsetup::USBDrive>& selectedDrive) {
    const bool writes = std::any_of(steps.begin(), steps.end(),
                                    [](const WorkStep& step) { return step.id == QLatin1String("write"); });
    // Returns an empty string when the run failed, has no write step, or has no selected drive.
    if (runFailed(steps) || !writes || !selectedDrive) return {};
    return QStringLiteral("At the PC's boot menu, this USB will show as “") +
           bootMenuEntryName(QString::fromStdString(selectedDrive->name)) + QStringLiteral("”.");
}

}  // namespace tarnelsetup::ui
