/*
 * Turns outside text into a single line for display: each run of line-breaking characters becomes
 * one space, and other control and bidirectional override characters are removed.
 */
#include "tarnelapp/outside_text.h"

namespace tarnelapp {
namespace {

bool breaksLine(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\u0085' ||
           c == u'\u2028' || c == u'\u2029';
}

bool isDropped(char16_t c) {
    // C0 and C1 controls; tabs and line breaks among them are handled earlier as breaks.
    const bool control = c < 0x20 || (c >= 0x7f && c <= 0x9f);
    const bool directional = (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
    return control || directional;
}

}  // namespace

QString oneLineName(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    bool inBreak = false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (breaksLine(c)) {
            // A run of breaks adds only one space, so "a\r\nb" gives "a b".
            if (!inBreak) shown.append(QLatin1Char(' '));
            inBreak = true;
            continue;
        }
        if (isDropped(c)) continue;
        inBreak = false;
        shown.append(ch);
    }
    return shown;
}

}  // namespace tarnelapp
