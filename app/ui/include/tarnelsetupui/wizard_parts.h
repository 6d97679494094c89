// Which parts of the wizard show and which controls take input, from the model's values: the step's view,
// the step track's position, the hints, the drive list or its empty row, the Options summary and rows. Pure;
// any thread.
#pragma once

#include <QString>
#include <cstddef>
#include <optional>

#include "tarnelapp/setup_mode.h"

namespace tarnelsetup::ui {

// The model's values the parts depend on.
struct WizardFacts {
    std::optional<tarnelapp::WizardStep> step;
    bool busy = false;
    QString targetName;
    bool canContinue = false;
    bool hasTarnels = false;
    // validateWiFiRows gives a sentence.
    bool wifiProblem = false;
    // The footer note (blocking reason or duration) is not empty.
    bool hasNote = false;
    bool saveImageFileInstead = false;
    std::size_t driveCount = 0;
    bool showOptions = false;
    bool downloadUbuntu = true;
    bool automaticInstallArmed = true;
};

struct WizardParts {
    // "name", "network" or "drive"; "" outside the wizard.
    QString stepView;
    // The step track's position (the first step outside the wizard).
    int trackStep = 0;
    // Everything, footer included, takes input only while the model is not busy.
    bool controlsEnabled = true;
    // "Use up to 100 characters…": a name is typed and fails the name check.
    bool nameHint = false;
    // "Reinstalling a PC you already have?…": the workspace has Tarnels.
    bool reinstallHint = false;
    bool wifiHint = false;
    bool note = false;
    // The drive list, unless an image file is saved instead; in it the "Plug in a USB drive" row when empty.
    bool driveList = true;
    bool noDriveRow = true;
    // The summary under "Options" while the section is closed; the chevron turns 90° when open.
    bool optionsSummary = true;
    bool optionsOpen = false;
    int chevronRotation = 0;
    // "Use an Ubuntu image I already have" is on, with the file and Choose… under it.
    bool ownImage = false;
    // "Reinstall every time…" takes input only while the disk is erased without asking.
    bool repeatEnabled = true;

    bool operator==(const WizardParts&) const = default;
};

WizardParts wizardParts(const WizardFacts& facts);

}  // namespace tarnelsetup::ui
