// The console box's decisions: how a text becomes lines and how high the box may grow.
//
// Pure functions, safe on any thread; nothing fails.
#pragma once

#include <QStringList>

#include <optional>

namespace corvanedesign {

namespace CVConsoleLayout {

inline constexpr double lineHeight = 20;
inline constexpr double verticalInsets = 24;

// Splits at every line-break character on its own (LF, VT, FF, CR, NEL, LS, PS): "" gives one empty line,
// CRLF gives an empty line between the two, a final break gives a final empty line. Nothing is trimmed.
QStringList splitLines(const QString& text);

// What a row shows for a line: a single space keeps an empty line one line high.
QString displayText(const QString& line);

// The box's maximum height for a cap in lines; none without a cap. A negative cap counts as 0, and the
// arithmetic is done in floating point so no cap can overflow.
std::optional<double> maximumHeight(std::optional<long long> maxVisibleLines);

}  // namespace CVConsoleLayout

}  // namespace corvanedesign
