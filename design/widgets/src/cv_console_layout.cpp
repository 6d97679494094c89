/*
 * Splits console text into lines and works out the console's height from a count of visible lines.
 */
#include "corvanedesign/cv_console.h"

#include <algorithm>

namespace corvanedesign::CVConsoleLayout {

namespace {

bool isLineBreak(QChar c) {
    switch (c.unicode()) {
        case 0x000A:
        case 0x000B:
        case 0x000C:
        case 0x000D:
        case 0x0085:
        case 0x2028:
        case 0x2029:
            return true;
        default:
            return false;
    }
}

}  // namespace

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    // Each break character ends a line. "a\r\nb" therefore yields "a", "", "b", and empty text
    // yields one empty line.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text.at(i))) {
            lines.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    lines.append(text.mid(start));
    return lines;
}

QString displayText(const QString& line) {
    return line.isEmpty() ? QStringLiteral(" ") : line;
}

std::optional<double> maximumHeight(std::optional<long long> maxVisibleLines) {
    if (!maxVisibleLines) {
        return std::nullopt;
    }
    // A negative line count counts as zero, leaving only verticalInsets. A nullopt count returns
    // no maximum at all.
    const auto lines = static_cast<double>(std::max(*maxVisibleLines, 0LL));
    return lines * lineHeight + verticalInsets;
}

}  // namespace corvanedesign::CVConsoleLayout
