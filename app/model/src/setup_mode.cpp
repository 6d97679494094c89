/*
 * Reads setup modes and wizard steps back from their raw values by searching the full list of
 * each; an unknown value gives nothing.
 */
#include "tarnelapp/setup_mode.h"

namespace tarnelapp {

std::string_view rawValue(SetupMode mode) {
    // Every mode other than new_ reads as "reinstall".
    return mode == SetupMode::new_ ? "new" : "reinstall";
}

std::optional<SetupMode> setupModeFromRaw(std::string_view raw) {
    for (auto mode : kAllSetupModes) {
        if (rawValue(mode) == raw) return mode;
    }
    return std::nullopt;
}

std::optional<WizardStep> wizardStepFromRaw(long long raw) {
    for (auto step : kAllWizardSteps) {
        if (rawValue(step) == raw) return step;
    }
    return std::nullopt;
}

}  // namespace tarnelapp
