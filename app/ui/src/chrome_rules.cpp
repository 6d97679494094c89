/*
 * Step-track texts and selection marks for the wizard's chrome: the three step names, which steps
 * count as reached, the track's label, and a row's selected symbol and label.
 */
#include "tarnelsetupui/chrome_rules.h"

namespace tarnelsetup::ui {

QStringList ChromeRules::stepNames() {
    return {QStringLiteral("Name"), QStringLiteral("Network"), QStringLiteral("USB drive")};
}

bool ChromeRules::stepReached(int index, int current) {
    // The current step counts as reached, as do all before it.
    return index <= current;
}

QString ChromeRules::stepTrackLabel(int current) {
    const auto names = stepNames();
    // An index outside the three names gives an empty label; 1 gives "Step 2 of 3, Network".
    if (current < 0 || current >= names.size()) return {};
    return QStringLiteral("Step %1 of 3, %2").arg(current + 1).arg(names.at(current));
}

QString ChromeRules::selectedSymbol(bool on) {
    return on ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
}

QString ChromeRules::selectedLabel(bool on) {
    return on ? QStringLiteral("Selected") : QStringLiteral("Not selected");
}

}  // namespace tarnelsetup::ui
