/*
 * Expresses time as seconds since ReferenceDateClock's epoch, which lies unixOffset seconds after
 * the Unix epoch.
 */
#include "corvanememberauth/member_auth_time.h"

#include <cstdint>

namespace corvanememberauth {

ReferenceDateClock::time_point ReferenceDateClock::now() {
    auto sinceUnix = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch());
    return time_point(duration(sinceUnix.count() - static_cast<double>(unixOffset)));
}

MemberAuthInstant instantFromTimestamp(tarnelsetup::Timestamp timestamp) {
    // The factor shows the timestamp counts microseconds. The epoch shift is done in integers
    // before the division.
    const std::int64_t micros = timestamp.time_since_epoch().count() - ReferenceDateClock::unixOffset * 1000000;
    return instantFromReferenceSeconds(static_cast<double>(micros) / 1e6);
}

}  // namespace corvanememberauth
