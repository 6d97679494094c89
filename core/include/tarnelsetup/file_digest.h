// FileDigest: streaming SHA-256 (and MD5, for installer checksum lists) of a file with progress and
// cancellation.
//
// Runs on the caller's thread and blocks it. Holds at most one 4 MiB chunk in memory whatever the file size.
// The progress callback runs synchronously on the same thread, only when the whole percentage changes, with
// rising values in (0, 1]. Cancellation is checked after each non-empty read, before the chunk is hashed, and
// throws SetupError(cancelled). Errors opening, sizing or reading the file are thrown as std::system_error
// with the errno kept; the callers decide what to report.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tarnelsetup/cancellation.h"

namespace tarnelsetup::FileDigest {

constexpr std::size_t kChunkSize = 4 * 1024 * 1024;

using Progress = std::function<void(double)>;

// 64 lower-case hexadecimal characters.
std::string sha256(const std::filesystem::path& file, const Cancellation& cancellation,
                   const Progress& progress = nullptr);

// The same for an open file, read from its current position to its end: the caller decides how the file was
// opened, and may go on using that very file afterwards.
std::string sha256(int fd, const Cancellation& cancellation, const Progress& progress = nullptr);

// 32 lower-case hexadecimal characters; cancellation and errors as for sha256().
std::string md5(const std::filesystem::path& file, const Cancellation& cancellation);

// One two-character lower-case string per byte, in byte order.
std::vector<std::string> hex(std::span<const std::uint8_t> digest);

// hex() joined without a separator: the digest text used everywhere in the system.
std::string hexString(std::span<const std::uint8_t> digest);

// Reports whole-percentage changes of a byte count against a known total: the progress of the digests above,
// for any other operation that wants the same steps. A total of 0 counts as 100 percent once anything was
// processed.
class PercentProgress {
public:
    explicit PercentProgress(std::uint64_t total) : total_(total) {}
    // Returns the new fraction when the whole percentage changed since the last report.
    std::optional<double> advance(std::uint64_t processed);

private:
    std::uint64_t total_;
    int lastPercent_ = -1;
};

}  // namespace tarnelsetup::FileDigest
