// DownloadTransfer: one HTTPS GET of a download, written into an open file, on libcurl's multi interface.
//
// It never follows a redirect (it reports the target instead) and only writes the body of a 200 or a 206
// whose range starts where it asked: a 200 rewrites the file from its start, a 206 appends at the asked
// offset. The body of any other status is not written. Waits for the network in steps of at most 100 ms
// and reads the Cancellation between them, so a cancel is seen within that time even when the server is
// silent. Runs on the caller's thread; progress is reported there. No libcurl code leaves this file.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "curl_trust.h"
#include "tarnelsetup/cancellation.h"

namespace tarnelsetup {

struct TransferRequest {
    std::string url;
    std::uint64_t offset = 0;            // ask for the bytes from here on; 0 asks for the whole resource
    std::optional<std::string> ifRange;  // the validator that must still match for a partial answer
    std::chrono::steady_clock::time_point deadline;  // the whole resource's time limit
};

struct TransferResult {
    enum class Outcome { complete, failed, cancelled };
    Outcome outcome = Outcome::failed;
    long status = 0;                         // of the last response; 0 when none arrived
    std::optional<std::string> redirectURL;  // absolute target of a redirect response
    std::optional<std::string> etag;
    std::optional<std::string> lastModified;
    std::optional<std::uint64_t> totalLength;  // the whole resource's size, when the response told it
    bool bodyStarted = false;                  // a 200 or 206 body began to be written
    std::uint64_t fileLength = 0;              // bytes in the file afterwards, counted from its start
};

class DownloadTransfer {
public:
    // (bytes in the file so far, the whole size when known)
    using Progress = std::function<void(std::uint64_t, std::optional<std::uint64_t>)>;

    DownloadTransfer(const CurlTrust& trust, const Cancellation& cancellation);

    // `fd` is the open file (read-write) that already holds `request.offset` bytes.
    TransferResult run(const TransferRequest& request, int fd, const Progress& progress) const;

private:
    const CurlTrust& trust_;
    const Cancellation& cancellation_;
};

}  // namespace tarnelsetup
