/*
 * Maps a WizardFacts snapshot into the WizardParts flags that control which parts of the wizard
 * are visible, enabled or rotated. It is a pure function of its input and is called by
 * WizardViewState.
 */
#include "tarnelsetupui/wizard_parts.h"

namespace tarnelsetup::ui {

using tarnelapp::WizardStep;

namespace {

QString stepViewName(const std::optional<WizardStep>& step) {
    // Without a step the view name is empty, and so is the fallback for any unlisted step.
    if (!step) return {};
    switch (*step) {
        case WizardStep::name:
            return QStringLiteral("name");
        case WizardStep::network:
            return QStringLiteral("network");
        case WizardStep::drive:
            return QStringLiteral("drive");
    }
    return {};
}

}  // namespace

WizardParts wizardParts(const WizardFacts& facts) {
    WizardParts parts;
    parts.stepView = stepViewName(facts.step);
    // When there is no step, trackStep is 0.
    parts.trackStep = facts.step ? tarnelapp::rawValue(*facts.step) : 0;
    parts.controlsEnabled = !facts.busy;
    // The name hint appears only after something is typed that still does not allow continuing.
    parts.nameHint = !facts.targetName.isEmpty() && !facts.canContinue;
    parts.reinstallHint = facts.hasTarnels;
    parts.wifiHint = facts.wifiProblem;
    parts.note = facts.hasNote;
    parts.driveList = !facts.saveImageFileInstead;
    parts.noDriveRow = facts.driveCount == 0;
    parts.optionsSummary = !facts.showOptions;
    parts.optionsOpen = facts.showOptions;
    // The options chevron turns 90 degrees when options are open.
    parts.chevronRotation = facts.showOptions ? 90 : 0;
    parts.ownImage = !facts.downloadUbuntu;
    parts.repeatEnabled = facts.automaticInstallArmed;
    return parts;
}

}  // namespace tarnelsetup::ui
