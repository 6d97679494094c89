// UbuntuDownload: fetches one catalog image over HTTPS into a cache folder, verifies it against the catalog's
// SHA-256 and returns the path of the verified file ("<sha256>.iso", mode 0600).
//
// Guarantees:
// - Only https addresses on the two Ubuntu hosts are fetched; redirects are followed by this code, only to
//   https on those hosts, at most 10 hops. Anything else fails with downloadFailed before a byte is kept.
// - A file is returned only after its SHA-256 matched the catalog's; a verified file already in the cache is
//   re-hashed and returned without any event or request.
// - An interrupted transfer leaves "<sha256>.partial" (the bytes so far) and "<sha256>.resume" (a small
//   record: address, validator, length); the next fetch asks only for the rest and starts over when the
//   server sends the whole file instead. An attempt that gets no response at all keeps them as they were.
//   Both are deleted together; a record that does not parse, or names another address, is deleted and never
//   trusted. No other file outlives a fetch.
// - Events: "downloading" 0.0, then one per whole percent (one per whole MiB, without progress, when the
//   server gives no size), then "verifying_download" 0.0 and the digest's fractions. All events are sent on
//   the calling thread.
// - Cancellation is noticed within 200 ms even while the server sends nothing; the fetch then throws
//   cancelled. Transfers give up after 60 s without progress or 3600 s in all (downloadFailed).
//
// Blocks the calling thread for the whole fetch; run it off any UI thread. One fetch per cache folder at a
// time. Throws SetupError (downloadFailed, checksumMismatch, cancelled), or std::system_error unchanged when
// the cache folder cannot be made or a cached image cannot be read or removed.
#pragma once

#include <filesystem>
#include <string_view>

#include "tarnelsetup/cancellation.h"
#include "tarnelsetup/preparation_event.h"
#include "tarnelsetup/transport_trust.h"
#include "tarnelsetup/ubuntu_image.h"

namespace tarnelsetup {

// The hosts images may come from, compared exactly.
inline constexpr std::string_view kUbuntuReleasesHost = "releases.ubuntu.com";
inline constexpr std::string_view kUbuntuCDImageHost = "cdimage.ubuntu.com";

// An https URL on one of the two hosts. With `refuseCredentials`, a URL carrying a user or password is
// refused too (catalog addresses); redirect targets are checked without it.
bool isAllowedDownloadURL(std::string_view url, bool refuseCredentials = true);

class UbuntuDownload {
public:
    // `transport` is the HTTPS trust: the system's by default; tests give their own CA and host mapping.
    explicit UbuntuDownload(std::filesystem::path cache, TransportTrust transport = {});

    const std::filesystem::path& cache() const { return cache_; }

    std::filesystem::path fetch(const UbuntuImage& image, const Cancellation& cancellation,
                                const PreparationEventHandler& event) const;

private:
    std::filesystem::path cache_;
    TransportTrust transport_;
};

}  // namespace tarnelsetup
