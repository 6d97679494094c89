/*
 * Runs one HTTPS GET through libcurl's multi interface and writes the accepted body into the
 * caller's file descriptor. The header, body and progress callbacks all share one TransferState.
 * onHeader collects ETag, Last-Modified and Content-Range, and clears them at each new status
 * line. At the first body byte, onBody calls startBody to accept a 200 or a matching 206 before
 * any pwrite. run alternates curl_multi_perform with a bounded curl_multi_poll and checks
 * cancellation between waits. Afterwards the final CURLcode, status and redirect target decide the
 * outcome and the reported file length.
 */
#include "download_transfer.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>

namespace tarnelsetup {
namespace {

// Used both as the connect timeout and as the low-speed window: with a limit of 1 byte per second,
// 60 seconds below that ends the transfer.
constexpr long kStallSeconds = 60;            // without a byte, the transfer has failed
constexpr int kPollMilliseconds = 100;        // how long one wait for the network may last
constexpr long kBufferBytes = 512 * 1024;     // fewer, larger writes for multi-gigabyte images

struct MultiCleanup {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};

// What the callbacks of one transfer share.
struct TransferState {
    // References to run's arguments; the state is declared in run before the curl handles, so it
    // outlives every callback that receives it as context.
    const TransferRequest& request;
    int fd;
    const DownloadTransfer::Progress& progress;
    const Cancellation& cancellation;
    CURL* easy = nullptr;
    TransferResult result{};
    std::optional<std::string> contentRange{};
    // Offset in the file where the next body byte goes, set by startBody to 0 or to the accepted
    // range's first byte.
    std::uint64_t position = 0;
    // Latched once startBody rejects a response, so later body callbacks refuse at once without
    // asking startBody again.
    bool refused = false;
};

// Strips the CR LF that ends each header line plus surrounding spaces and tabs, e.g. ' "abc"\r\n'
// becomes '"abc"'.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

// Accepts only a whole run of decimal digits: empty text, a sign, trailing characters or a value
// above the uint64 maximum give no value.
std::optional<std::uint64_t> parseNumber(std::string_view text) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct ContentRange {
    std::uint64_t first;
    std::uint64_t last;
    std::optional<std::uint64_t> total;
};

// "bytes FIRST-LAST/TOTAL" (TOTAL may be "*").
std::optional<ContentRange> parseContentRange(std::string_view text) {
    constexpr std::string_view unit = "bytes ";
    if (!text.starts_with(unit)) return std::nullopt;
    text.remove_prefix(unit.size());
    const auto dash = text.find('-');
    const auto slash = text.find('/');
    // Both separators must exist with the slash after the dash; e.g. 'bytes 100-999/1000' gives
    // first 100, last 999, total 1000.
    if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash) return std::nullopt;
    auto first = parseNumber(text.substr(0, dash));
    auto last = parseNumber(text.substr(dash + 1, slash - dash - 1));
    if (!first || !last || *last < *first) return std::nullopt;
    const std::string_view totalText = text.substr(slash + 1);
    std::optional<std::uint64_t> total;
    if (totalText != "*") {
        total = parseNumber(totalText);
        // A known total must exceed the last byte index, so 'bytes 0-999/999' is refused.
        if (!total || *total <= *last) return std::nullopt;
    }
    return ContentRange{*first, *last, total};
}

// Decides, at the first body byte (or the end of a body-less response), whether this body belongs in the
// file and where it starts.
bool startBody(TransferState& state) {
    curl_easy_getinfo(state.easy, CURLINFO_RESPONSE_CODE, &state.result.status);
    std::uint64_t start = 0;
    // A 200 carries the whole resource, so the file restarts at 0 whatever offset was asked for;
    // its Content-Length, when given, is the total.
    if (state.result.status == 200) {
        curl_off_t length = -1;
        curl_easy_getinfo(state.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length >= 0) state.result.totalLength = static_cast<std::uint64_t>(length);
    } else if (state.result.status == 206 && state.request.offset > 0 && state.contentRange) {
        // Only the open-ended range that was asked for: anything else would leave a hole or an overlap.
        auto range = parseContentRange(*state.contentRange);
        // Example: with offset 1000 of a 5000-byte file, only 'bytes 1000-4999/5000' passes; an
        // unknown total, a different first byte or an earlier last byte is refused.
        if (!range || range->first != state.request.offset || !range->total || range->last + 1 != *range->total) {
            return false;
        }
        start = range->first;
        state.result.totalLength = range->total;
    } else {
        return false;
    }
    // Truncating to the start drops every byte past it, so a 200 empties the file and a 206
    // removes any tail beyond the asked offset before writing begins.
    if (::ftruncate(state.fd, static_cast<off_t>(start)) != 0) return false;
    state.position = start;
    state.result.bodyStarted = true;
    return true;
}

size_t onHeader(char* buffer, size_t size, size_t count, void* context) {
    auto& state = *static_cast<TransferState*>(context);
    const std::string_view line(buffer, size * count);
    if (line.starts_with("HTTP/")) {  // a new response (after a 100 Continue, say): forget the last one's
        state.result.etag.reset();
        state.result.lastModified.reset();
        state.contentRange.reset();
        return size * count;
    }
    // Lines without a colon, such as the blank line ending the headers, are skipped; names compare
    // without regard to case, and a repeated header keeps its last value.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return size * count;
    const std::string name(line.substr(0, colon));
    const std::string value(trim(line.substr(colon + 1)));
    if (::strcasecmp(name.c_str(), "ETag") == 0) state.result.etag = value;
    if (::strcasecmp(name.c_str(), "Last-Modified") == 0) state.result.lastModified = value;
    if (::strcasecmp(name.c_str(), "Content-Range") == 0) state.contentRange = value;
    return size * count;
}

size_t onBody(char* data, size_t size, size_t count, void* context) {
    auto& state = *static_cast<TransferState*>(context);
    const size_t length = size * count;
    // startBody runs only on the first body call; after a refusal the latch returns 0 without
    // reaching ftruncate again.
    if (!state.result.bodyStarted && (state.refused || !startBody(state))) {
        state.refused = true;
        return 0;  // ends the transfer: this body is not the image
    }
    size_t written = 0;
    while (written < length) {
        // Writes at an explicit offset, looping over short writes and retrying on EINTR; any other
        // failure returns 0, which libcurl treats as a write error and aborts.
        const ssize_t done = ::pwrite(state.fd, data + written, length - written,
                                      static_cast<off_t>(state.position + written));
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return 0;
        written += static_cast<size_t>(done);
    }
    state.position += length;
    // Progress reports bytes counted from the file's start, so a resumed transfer begins at its
    // offset, not at 0.
    if (state.progress) state.progress(state.position, state.result.totalLength);
    return length;
}

// A nonzero return makes libcurl abort the transfer, so cancellation also takes effect during a
// perform call.
int onProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<TransferState*>(context)->cancellation.isCancelled() ? 1 : 0;
}

bool configure(CURL* easy, const TransferRequest& request, curl_slist* headers, TransferState& state,
               long timeoutMilliseconds) {
    // For offset 1000 this is '1000-', asking from byte 1000 to the end; with offset 0 no Range is
    // set.
    const std::string range = std::to_string(request.offset) + "-";
    // Allows only https for requests and redirects and does not follow redirects, so run can
    // report the target; the chain stops at the first option that fails.
    return curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kStallSeconds) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMilliseconds) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kBufferBytes) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers) == CURLE_OK &&
           (request.offset == 0 || curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str()) == CURLE_OK) &&
           curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_HEADERDATA, &state) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &state) == CURLE_OK;
}

}  // namespace

DownloadTransfer::DownloadTransfer(const CurlTrust& trust, const Cancellation& cancellation)
    : trust_(trust), cancellation_(cancellation) {}

TransferResult DownloadTransfer::run(const TransferRequest& request, int fd, const Progress& progress) const {
    TransferState state{request, fd, progress, cancellation_};
    // Until a body is accepted the file still holds the offset bytes, so that is the length
    // reported on every early return.
    state.result.fileLength = request.offset;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(request.deadline -
                                                                           std::chrono::steady_clock::now());
    // A deadline already passed returns a failed result without any network use; otherwise the
    // remaining time becomes libcurl's overall timeout.
    if (left.count() <= 0) return state.result;

    CurlEasyHandle easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiCleanup> multi(curl_multi_init());
    CurlHeaderList headers;
    // If-Range makes a server whose validator no longer matches answer with a full 200 instead of
    // a 206, and startBody then writes it from 0.
    if (request.ifRange) {
        const std::string line = "If-Range: " + *request.ifRange;
        headers.reset(curl_slist_append(nullptr, line.c_str()));
        if (!headers) return state.result;
    }
    if (!easy || !multi) return state.result;
    state.easy = easy.get();
    if (!configure(easy.get(), request, headers.get(), state, static_cast<long>(left.count())) ||
        !trust_.applyTo(easy.get()) || curl_multi_add_handle(multi.get(), easy.get()) != CURLM_OK) {
        return state.result;
    }

    bool multiFailed = false;
    // Each pass does the work that is ready, stops once nothing runs, and waits at most
    // kPollMilliseconds, so cancellation is read at least that often.
    for (;;) {
        if (cancellation_.isCancelled()) break;
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            multiFailed = true;
            break;
        }
        if (running == 0) break;
        if (curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr) != CURLM_OK) {
            multiFailed = true;
            break;
        }
    }
    // Stays a receive error when no completion message for this handle is found, e.g. after a
    // multi failure.
    CURLcode code = CURLE_RECV_ERROR;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy.get()) code = message->data.result;
    }
    // For a refused or body-less response the status is read here so the caller still sees it,
    // e.g. a 302 whose target goes into redirectURL.
    if (!state.result.bodyStarted) curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &state.result.status);
    char* target = nullptr;
    if (curl_easy_getinfo(easy.get(), CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target != nullptr) {
        state.result.redirectURL = target;
    }
    curl_multi_remove_handle(multi.get(), easy.get());

    // Cancellation takes precedence over every other result, even a transfer that completed.
    if (cancellation_.isCancelled()) {
        state.result.outcome = TransferResult::Outcome::cancelled;
    } else if (!multiFailed && code == CURLE_OK) {
        // A 200 without any body byte is an empty resource: the file must be emptied all the same.
        if (!state.result.bodyStarted && state.result.status == 200 && !startBody(state)) return state.result;
        // A 206 without any byte of the rest it announced leaves the file short.
        if (state.result.bodyStarted || state.result.status != 206) {
            state.result.outcome = TransferResult::Outcome::complete;
        }
    }
    // The length changes from the request offset only when a body was accepted; a 200 that wrote
    // 10 bytes reports 10.
    if (state.result.bodyStarted) state.result.fileLength = state.position;
    return state.result;
}

}  // namespace tarnelsetup
