// Internet date-times (RFC 3339): the expiry texts of tickets and recovery requests.
//
// Parsing is strict: "YYYY-MM-DDTHH:MM:SS", an optional fraction of one or more digits, then "Z" or a numeric
// offset "+HH:MM" / "-HH:MM". Upper-case "T" and "Z" only, no white space, real calendar dates only, seconds
// 00-59. Pure functions, thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tarnelsetup/clock.h"

namespace tarnelsetup {

// The instant the text names, fraction kept to the microsecond; no value for any text that is not exactly an
// internet date-time.
std::optional<Timestamp> parseInternetDateTime(std::string_view text);

// "YYYY-MM-DDTHH:MM:SSZ" in UTC, the fraction dropped. The year must lie in 0000-9999.
std::string formatInternetDateTime(Timestamp time);

}  // namespace tarnelsetup
