// Spoken texts of the app switcher, and the swipe rule of its chip. Pure functions, safe on any thread.
#pragma once

#include <QString>

namespace corvanedesign {

namespace CVAppSwitcherAnnouncement {

// Lowercasing is the plain Unicode mapping, the same in every locale; the title is never lowercased.
QString currentAppLabel(const QString& title, const QString& statusWord);
QString switchHint();
QString currentAppWithHint(const QString& title, const QString& statusWord);
QString selectedLabel(const QString& label);

}  // namespace CVAppSwitcherAnnouncement

namespace CVAppSwitcherSwipe {

// The horizontal distance, in points, that a swipe must exceed.
inline constexpr double swipeThreshold = 44;

enum class Direction { none, previous, next };

// What a finished drag of (dx, dy) asks for: leftward means next, rightward previous; short or mostly
// vertical drags ask for nothing.
Direction direction(double dx, double dy);

}  // namespace CVAppSwitcherSwipe

}  // namespace corvanedesign
