/*
 * Parses and formats timestamps in the RFC 3339 internet date-time form. The parser moves one
 * offset through the text with digits and expect, each of which advances only on success. It
 * checks the calendar date and clock ranges, reads an optional fraction and a required Z or
 * numeric offset, and converts local time to UTC. The formatter writes whole seconds in UTC,
 * ending with Z.
 */
#include "tarnelsetup/internet_date.h"

#include <cstdio>

#include "uri_characters.h"

namespace tarnelsetup {
namespace {

using namespace std::chrono;

using uri_characters::isDigit;

// Reads exactly `count` digits at `offset`, moving past them.
std::optional<int> digits(std::string_view text, std::size_t& offset, std::size_t count) {
    // Running past the end fails before any character is read, and a non-digit also returns early,
    // so offset moves only on success.
    if (offset + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[offset + i];
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    offset += count;
    return value;
}

bool expect(std::string_view text, std::size_t& offset, char c) {
    if (offset >= text.size() || text[offset] != c) return false;
    ++offset;
    return true;
}

}  // namespace

std::optional<Timestamp> parseInternetDateTime(std::string_view text) {
    std::size_t at = 0;
    const auto year = digits(text, at, 4);
    if (!year || !expect(text, at, '-')) return std::nullopt;
    const auto month = digits(text, at, 2);
    if (!month || !expect(text, at, '-')) return std::nullopt;
    const auto day = digits(text, at, 2);
    if (!day || !expect(text, at, 'T')) return std::nullopt;
    const auto hour = digits(text, at, 2);
    if (!hour || !expect(text, at, ':')) return std::nullopt;
    const auto minute = digits(text, at, 2);
    if (!minute || !expect(text, at, ':')) return std::nullopt;
    const auto second = digits(text, at, 2);
    if (!second) return std::nullopt;

    const year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                              std::chrono::day{static_cast<unsigned>(*day)}};
    // year_month_day::ok rejects impossible dates such as February 30; a second of 60 is refused
    // as well.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

    microseconds fraction{0};
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t first = at;
        std::int64_t micros = 0;
        while (at < text.size() && isDigit(text[at])) {
            // Only the first six fraction digits count; later ones are consumed and dropped, so
            // .1234567 gives 123456 microseconds.
            if (at - first < 6) micros = micros * 10 + (text[at] - '0');
            ++at;
        }
        if (at == first) return std::nullopt;
        // Short fractions are scaled up to microseconds: .5 has one place, so 5 becomes 500000.
        for (std::size_t places = at - first; places < 6; ++places) micros *= 10;
        fraction = microseconds{micros};
    }

    minutes offset{0};
    if (expect(text, at, 'Z')) {
        // UTC
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const bool ahead = text[at] == '+';
        ++at;
        const auto offsetHours = digits(text, at, 2);
        if (!offsetHours || !expect(text, at, ':')) return std::nullopt;
        const auto offsetMinutes = digits(text, at, 2);
        if (!offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59) return std::nullopt;
        // For example -05:30 gives 5 * 60 + 30 = 330 minutes, negated below to -330.
        offset = minutes{*offsetHours * 60 + *offsetMinutes};
        if (!ahead) offset = -offset;
    } else {
        return std::nullopt;
    }
    // Anything left after the zone, even whitespace, makes the whole text invalid.
    if (at != text.size()) return std::nullopt;

    const auto local = sys_days{date} + hours{*hour} + minutes{*minute} + seconds{*second};
    // Subtracting the offset turns local time into UTC: 10:00-05:30 gives 10:00 + 5:30 = 15:30Z.
    return Timestamp{local - offset} + fraction;
}

std::string formatInternetDateTime(Timestamp time) {
    const auto day = floor<days>(time);
    const year_month_day date{day};
    // Fractions of a second are dropped, so a parsed time with a fraction does not format back to
    // the same text.
    const hh_mm_ss clock{floor<seconds>(time - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                  static_cast<long>(clock.seconds().count()));
    return text;
}

}  // namespace tarnelsetup
