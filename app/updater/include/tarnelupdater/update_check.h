// checkForUpdate: one update check, start to end: fetch the signed feed over HTTPS, verify it with the
// build's key, and compare its version with this build's.
//
// Guarantees: nothing is offered unless the feed came whole from the feed URL with status 200, within
// kUpdateFeedLimit bytes, and its signature verified; nothing is downloaded beyond the feed and nothing is
// run. Every failure ends as a result with a sentence that says why; the function itself does not throw.
// Blocks the calling thread for at most the settings' time-out; `stop` ends the transfer early (the result is
// then a failure). Safe to call from any thread.
#pragma once

#include <chrono>
#include <stop_token>
#include <string>

#include "tarnelsetup/transport_trust.h"
#include "tarnelupdater/app_version.h"
#include "tarnelupdater/update_public_key.h"

namespace tarnelupdater {

struct UpdateCheckSettings {
    std::string feedURL;
    UpdatePublicKey publicKey;
    AppVersion currentVersion;
    tarnelsetup::TransportTrust trust{};
    std::chrono::milliseconds timeout{30000};
};

struct UpdateCheckResult {
    enum class Outcome { newerVersion, upToDate, failed };

    Outcome outcome = Outcome::failed;
    // The one sentence the user is shown.
    std::string message;
    // Set with newerVersion only: the offered release and its page.
    std::string version;
    std::string url;
};

UpdateCheckResult checkForUpdate(const UpdateCheckSettings& settings, std::stop_token stop = {});

}  // namespace tarnelupdater
