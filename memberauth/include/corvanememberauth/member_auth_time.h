// Instants of the sign-in library: seconds, with fraction, since 2001-01-01 00:00:00 UTC. This is the number the
// stored session carries, so a stored expiry reads back as exactly the instant that was written.
//
// Pure functions; thread-safe.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "tarnelsetup/clock.h"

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

// The same instant as a core timestamp (microseconds since the Unix epoch).
MemberAuthInstant instantFromTimestamp(tarnelsetup::Timestamp timestamp);

}  // namespace corvanememberauth
