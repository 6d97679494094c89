// SetupMode and WizardStep: which wizard run is under way and which of its steps is on screen.
//
// SetupMode's raw values are its texts ("new", "reinstall"), WizardStep's its integers (0, 1, 2); each lists
// its cases in that order, and a raw value outside them gives no case. Values only.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarnelapp {

enum class SetupMode { new_, reinstall };

inline constexpr std::array<SetupMode, 2> kAllSetupModes{SetupMode::new_, SetupMode::reinstall};

std::string_view rawValue(SetupMode mode);
std::optional<SetupMode> setupModeFromRaw(std::string_view raw);

enum class WizardStep { name = 0, network = 1, drive = 2 };

inline constexpr std::array<WizardStep, 3> kAllWizardSteps{WizardStep::name, WizardStep::network,
                                                           WizardStep::drive};

inline int rawValue(WizardStep step) {
    return static_cast<int>(step);
}
std::optional<WizardStep> wizardStepFromRaw(long long raw);

}  // namespace tarnelapp
