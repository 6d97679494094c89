/*
 * Runs one update check: a GET of the feed URL with the settings' trust, time-out and stop token,
 * then status, size and signature checks before the versions are compared. Each failure returns a
 * failed result with its own sentence. Only TransferError and UpdateFeedError are caught here.
 */
#include "tarnelupdater/update_check.h"

#include "tarnelsetup/service_request.h"
#include "tarnelsetup/transfer_error.h"
#include "tarnelupdater/update_feed.h"

namespace tarnelupdater {
namespace {

UpdateCheckResult failed(std::string message) {
    return {UpdateCheckResult::Outcome::failed, std::move(message), {}, {}};
}

UpdateCheckResult compared(const UpdateFeed& feed, const AppVersion& current) {
    // The comparison is strict, so equal versions such as feed "1.2" and current "1.2.0" count as
    // up to date. The offer names the feed's text, and the up-to-date sentence names the current
    // version's text.
    if (feed.version > current) {
        return {UpdateCheckResult::Outcome::newerVersion,
                "Tarnel Setup " + feed.version.text() + " is available.", feed.version.text(), feed.url};
    }
    return {UpdateCheckResult::Outcome::upToDate,
            "Tarnel Setup " + current.text() + " is the newest version.",
            {},
            {}};
}

}  // namespace

UpdateCheckResult checkForUpdate(const UpdateCheckSettings& settings, std::stop_token stop) {
    tarnelsetup::ServiceReply reply;
    try {
        const tarnelsetup::ServiceRequest request{
            "GET", settings.feedURL, {}, std::nullopt, settings.timeout};
        reply =
            tarnelsetup::performServiceRequest(request, settings.trust, kUpdateFeedLimit, std::move(stop));
    } catch (const tarnelsetup::TransferError&) {
        return failed("The update feed could not be reached. Check your connection and try again.");
    }
    // Status is checked before the body, so any non-200 reply fails whatever it carries.
    if (reply.status != 200)
        return failed("The update feed could not be loaded (HTTP status " + std::to_string(reply.status) +
                      ").");
    // The same 64 KiB limit is passed to the transfer; this check refuses any body longer than
    // 65536 bytes that still arrives.
    if (reply.body.size() > kUpdateFeedLimit)
        return failed("The update feed is too large, so it was ignored.");
    try {
        return compared(readSignedUpdateFeed(reply.body, settings.publicKey), settings.currentVersion);
    } catch (const UpdateFeedError& error) {
        // Only badSignature gets the signing sentence; any other kind is reported as a signed feed
        // that could not be read.
        if (error.kind() == UpdateFeedError::Kind::badSignature)
            return failed("The update feed is not signed with this build's update key, so it was ignored.");
        return failed("The update feed is signed but could not be read, so it was ignored.");
    }
}

}  // namespace tarnelupdater
