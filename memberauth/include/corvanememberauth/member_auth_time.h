// Instants of the sign-in library: seconds, with fraction, since 2001-01-01 00:00:00 UTC. This is the number the
// stored session carries, so a stored expiry reads back as exactly the instant that was written.
//
// Pure functions; thread-safe.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

namespace corvanememberauth {

// A clock whose epoch is 2001-01-01 00:00:00 UTC and whose ticks are seconds held in a double.
struct ReferenceDateClock {
    using rep = double;
    using period = std::ratio<1>;
    using duration = std::chrono::duration<double>;
    using time_point = std::chrono::time_point<ReferenceDateClock>;
    static constexpr bool is_steady = false;

    // Seconds from the Unix epoch to 2001-01-01 00:00:00 UTC.
    static constexpr std::int64_t unixOffset = 978307200;

    static time_point now();
};

using MemberAuthInstant = ReferenceDateClock::time_point;

// Where the library reads the current time; tests pass a fixed one.
using MemberAuthClock = std::function<MemberAuthInstant()>;

inline MemberAuthInstant instantFromReferenceSeconds(double seconds) {
    return MemberAuthInstant(ReferenceDateClock::duration(seconds));
}
inline double referenceSeconds(MemberAuthInstant instant) { return instant.time_since_epoch().count(); }

// An ISO 8601 internet date-time: full date, "T", full time with optional fractional seconds, and a required
// zone ("Z" or "+hh:mm"/"-hh:mm"). No value for any other text or an impossible date or time.
std::optional<MemberAuthInstant> parseInternetDateTime(std::string_view text);

}  // namespace corvanememberauth
