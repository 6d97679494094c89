// The resume state of an interrupted download, kept in the cache folder beside the verified images:
// "<sha256>.partial" holds the bytes received so far and "<sha256>.resume" a small record of where they came
// from. They live and die together: whoever deletes the record deletes the bytes.
//
// The record is our own (libcurl keeps none): a JSON object with the catalog address, the server's validator
// and the whole file's size, under 1 MiB, written atomically with mode 0600. It is outside input when read
// back: anything that does not parse or fails a check is refused. Files are opened without following links,
// and the partial file's name never comes from the record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "tarnelsetup/unique_fd.h"

namespace tarnelsetup {

inline constexpr std::size_t kMaxResumeRecordBytes = 1048576;  // a record this size or larger is refused

struct ResumeRecord {
    std::string url;        // the catalog address the bytes were asked from
    std::string validator;  // the server's strong ETag, or else its Last-Modified date
    std::uint64_t length = 0;  // the whole file's size

    bool operator==(const ResumeRecord&) const = default;
};

std::string encodeResumeRecord(const ResumeRecord& record);
// No value for text that is not a well-formed record.
std::optional<ResumeRecord> decodeResumeRecord(std::string_view text);

// What a response offers to resume from: its strong ETag, else its Last-Modified; only text that can go back
// into a request header unchanged (printable ASCII, at most 1024 characters).
std::optional<std::string> resumeValidator(const std::optional<std::string>& etag,
                                           const std::optional<std::string>& lastModified);

struct ResumeFiles {
    std::filesystem::path record;   // "<sha256>.resume"
    std::filesystem::path partial;  // "<sha256>.partial"

    // The record, when a regular file under the size limit holds a well-formed one.
    std::optional<ResumeRecord> load() const;
    // Replaces the record atomically (temporary file, flush, rename); false when that failed.
    bool save(const ResumeRecord& record) const;
    // Removes both files; errors are ignored.
    void discard() const;
};

// The partial file opened for one attempt: `offset` bytes of an earlier attempt to continue after, asked for
// with `validator` and described by `record`; or an empty file (offset 0, no record).
struct PartialFile {
    UniqueFd fd;
    std::uint64_t offset = 0;
    std::optional<std::string> validator;
    std::optional<ResumeRecord> record;  // still true of the file while the attempt has not touched it
};

// Continues the earlier attempt when its record is sound, names `url` and the partial file is a regular file
// shorter than the record's length; otherwise discards both and starts an empty partial file (mode 0600).
// Throws SetupError(downloadFailed) when the partial file cannot be made.
PartialFile openPartialFile(const ResumeFiles& files, const std::string& url);

}  // namespace tarnelsetup
