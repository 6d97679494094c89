// The install watch's rules: when a Tarnel counts as ready, and the watch's limits. Pure; any thread.
#pragma once

#include <chrono>

#include "tarnelsetup/provisioning_records.h"

namespace tarnelapp {

// How long the watch goes on after the Tarnel was seen ready; a watch whose readiness lies further back is
// not started.
inline constexpr std::chrono::seconds kWatchAfterReady{900};
// The longest watch, counted from the install's start.
inline constexpr std::chrono::seconds kWatchLongest{10800};
// Pauses between polls while the application is active, and while it is not.
inline constexpr std::chrono::seconds kWatchPauseActive{5};
inline constexpr std::chrono::seconds kWatchPauseInactive{30};

// Online, its model runtime ready, no setup step pending and no error reported.
bool isTarnelReady(const tarnelsetup::SetupTarnel& tarnel);

}  // namespace tarnelapp
