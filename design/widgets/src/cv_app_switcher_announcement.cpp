/*
 * Builds the app switcher's spoken texts and classifies a finished swipe as next, previous or
 * nothing.
 */
#include "corvanedesign/cv_app_switcher_announcement.h"

#include <cmath>

namespace corvanedesign {

QString CVAppSwitcherAnnouncement::currentAppLabel(const QString& title, const QString& statusWord) {
    return QStringLiteral("Current app: ") + title + QStringLiteral(", ") + statusWord.toLower();
}

QString CVAppSwitcherAnnouncement::switchHint() {
    return QStringLiteral("Double-tap to switch");
}

QString CVAppSwitcherAnnouncement::currentAppWithHint(const QString& title, const QString& statusWord) {
    // The hint is lowered so the whole reads as one phrase, e.g. title "Notes" and status
    // "Working" give "Current app: Notes, working, double-tap to switch".
    return currentAppLabel(title, statusWord) + QStringLiteral(", ") + switchHint().toLower();
}

QString CVAppSwitcherAnnouncement::selectedLabel(const QString& label) {
    return label + QStringLiteral(" selected");
}

CVAppSwitcherSwipe::Direction CVAppSwitcherSwipe::direction(double dx, double dy) {
    // Written as "not greater" so that NaN, which compares false, asks for nothing.
    if (!(std::abs(dx) > swipeThreshold) || !(std::abs(dx) > std::abs(dy))) {
        return Direction::none;
    }
    // A leftward swipe (negative dx) asks for the next app; e.g. dx -80, dy 10 with a threshold
    // under 80 gives next, while dx 80 gives previous.
    return dx < 0 ? Direction::next : Direction::previous;
}

}  // namespace corvanedesign
