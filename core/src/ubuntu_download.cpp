#include "tarnelsetup/ubuntu_download.h"

#include <curl/curl.h>
#include <re2/re2.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <system_error>

#include "curl_trust.h"
#include "download_resume.h"
#include "download_transfer.h"
#include "tarnelsetup/file_digest.h"
#include "tarnelsetup/file_io.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/text.h"

namespace tarnelsetup {
namespace {

constexpr int kMaxRedirects = 10;
constexpr auto kResourceTimeLimit = std::chrono::seconds(3600);
constexpr std::uint64_t kMiB = 1048576;

PreparationEvent phaseEvent(std::string_view phase, std::optional<double> progress) {
    PreparationEvent event;
    event.phase = std::string(phase);
    event.progress = progress;
    return event;
}

// "downloading" events: one per whole percent, or one per whole MiB (without progress) while the size is
// unknown.
class DownloadProgress {
public:
    explicit DownloadProgress(const PreparationEventHandler& event) : event_(event) {}

    void operator()(std::uint64_t written, std::optional<std::uint64_t> total) {
        std::uint64_t key = 0;
        std::optional<double> progress;
        if (!total || *total < 1) {
            key = written / kMiB;
        } else {
            key = written * 100 / *total;
            progress = std::min(1.0, static_cast<double>(written) / static_cast<double>(*total));
        }
        if (last_ && *last_ == key) return;
        last_ = key;
        if (event_) event_(phaseEvent(PreparationPhase::downloading, progress));
    }

private:
    const PreparationEventHandler& event_;
    std::optional<std::uint64_t> last_;
};

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// What an interrupted transfer leaves to continue from: the bytes of a 200 or 206 body cut short, with a
// validator and the whole size, so the next request can ask for the rest of this very file.
std::optional<ResumeRecord> resumableRecord(const TransferResult& result, const std::string& url) {
    if (!result.bodyStarted || !result.totalLength || result.fileLength == 0 ||
        result.fileLength >= *result.totalLength) {
        return std::nullopt;
    }
    auto validator = resumeValidator(result.etag, result.lastModified);
    if (!validator) return std::nullopt;
    return ResumeRecord{url, *validator, *result.totalLength};
}

// Follows redirects by hand, only to https on the two hosts and at most kMaxRedirects times.
TransferResult transferWithRedirects(const DownloadTransfer& transfer, TransferRequest request, int fd,
                                     const DownloadTransfer::Progress& progress) {
    for (int hop = 0;; ++hop) {
        TransferResult result = transfer.run(request, fd, progress);
        if (result.outcome == TransferResult::Outcome::cancelled || !isRedirect(result.status)) return result;
        if (hop == kMaxRedirects || !result.redirectURL || !isAllowedDownloadURL(*result.redirectURL, false)) {
            fail(SetupFailure::downloadFailed);
        }
        request.url = *result.redirectURL;
    }
}

}  // namespace

bool isAllowedDownloadURL(std::string_view url, bool refuseCredentials) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return false;
    }
    auto part = [&](CURLUPart which) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(parsed.get(), which, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
        std::string value(text);
        curl_free(text);
        return value;
    };
    const auto host = part(CURLUPART_HOST);
    if (part(CURLUPART_SCHEME) != "https" || !host || (*host != kUbuntuReleasesHost && *host != kUbuntuCDImageHost)) {
        return false;
    }
    return !refuseCredentials || (!part(CURLUPART_USER) && !part(CURLUPART_PASSWORD));
}

UbuntuDownload::UbuntuDownload(std::filesystem::path cache, TransportTrust transport)
    : cache_(std::move(cache)), transport_(std::move(transport)) {}

std::filesystem::path UbuntuDownload::fetch(const UbuntuImage& image, const Cancellation& cancellation,
                                            const PreparationEventHandler& event) const {
    static const re2::RE2 sha256Pattern("[a-f0-9]{64}");
    if (!isAllowedDownloadURL(image.url)) fail(SetupFailure::downloadFailed);
    makePrivateFolders(cache_);
    if (!fullMatch(image.sha256, sha256Pattern)) fail(SetupFailure::downloadFailed);
    const std::filesystem::path verified = cache_ / (image.sha256 + ".iso");
    const ResumeFiles resume{cache_ / (image.sha256 + ".resume"), cache_ / (image.sha256 + ".partial")};

    // A file kept from an earlier fetch is returned only while it still matches. Something other than a
    // regular file under its name (a link, a FIFO that would never answer) is an error, not a wait.
    if (!nothingAt(verified)) {
        const bool matches =
            FileDigest::sha256(openRegularFile(verified).get(), cancellation) == image.sha256;
        if (matches) return verified;
        std::filesystem::remove(verified);
    }

    const CurlTrust trust(transport_);
    const DownloadTransfer transfer(trust, cancellation);
    DownloadProgress progress(event);
    std::optional<ResumeRecord> keep;
    try {
        if (event) event(phaseEvent(PreparationPhase::downloading, 0.0));
        PartialFile partial = openPartialFile(resume, image.url);
        const TransferRequest request{image.url, partial.offset, partial.validator,
                                      std::chrono::steady_clock::now() + kResourceTimeLimit};
        const TransferResult result = transferWithRedirects(transfer, request, partial.fd.get(), std::ref(progress));
        if (result.outcome != TransferResult::Outcome::complete || (result.status != 200 && result.status != 206)) {
            // Without any response (no network, a refused connection, a cancel while waiting) the file is as
            // the earlier attempt left it, so its record still holds.
            const bool noResponse = !result.bodyStarted && result.status == 0;
            keep = noResponse ? partial.record : resumableRecord(result, image.url);
            fail(SetupFailure::downloadFailed);
        }
        if (::fchmod(partial.fd.get(), 0600) != 0) fail(SetupFailure::downloadFailed);
        partial.fd.reset();

        if (event) event(phaseEvent(PreparationPhase::verifyingDownload, 0.0));
        const std::string digest = FileDigest::sha256(resume.partial, cancellation, [&](double fraction) {
            if (event) event(phaseEvent(PreparationPhase::verifyingDownload, fraction));
        });
        if (digest != image.sha256) fail(SetupFailure::checksumMismatch);
        if (std::rename(resume.partial.c_str(), verified.c_str()) != 0) fail(SetupFailure::downloadFailed);
        ::unlink(resume.record.c_str());
        return verified;
    } catch (...) {
        // The bytes so far stay only together with a record that says how to continue them.
        if (!keep || !resume.save(*keep)) resume.discard();
        if (cancellation.isCancelled()) fail(SetupFailure::cancelled);
        try {
            throw;
        } catch (const SetupError&) {
            throw;
        } catch (...) {
            fail(SetupFailure::downloadFailed);
        }
    }
}

}  // namespace tarnelsetup
