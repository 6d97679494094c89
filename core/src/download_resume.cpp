/*
 * Keeps what is needed to resume an interrupted download: a small JSON record of URL, validator
 * and full length, stored next to a partial file. openPartialFile reuses the partial file only
 * when the record loads, names the same URL, and the file is non-empty and shorter than the
 * recorded length. In every other case both files are removed and a new, empty partial file is
 * created. The validator goes back to the server in If-Range, so it is checked for header-safe
 * text both when it is chosen and when it is read back.
 */
#include "download_resume.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <system_error>

#include "tarnelsetup/file_io.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/setup_failure.h"

namespace tarnelsetup {
namespace {

// Limits on what a record may hold; a record with longer values is treated as unreadable.
constexpr std::size_t kMaxValidatorLength = 1024;
constexpr std::size_t kMaxURLLength = 4096;

// Text that goes back into an If-Range header unchanged: no control characters, so no header can be added.
bool isHeaderSafe(std::string_view text) {
    // Accepts 1 to 1024 bytes of printable ASCII (0x20-0x7e) with no leading or trailing space, so
    // a value containing CR or LF is refused.
    if (text.empty() || text.size() > kMaxValidatorLength || text.front() == ' ' || text.back() == ' ') return false;
    for (unsigned char c : text) {
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

// Gives an invalid descriptor for a missing file, a symlink (O_NOFOLLOW), a non-regular or empty
// file, or one already at or beyond `length`; `size` is set only on success. With length 1000, a
// 1000-byte partial file is refused.
UniqueFd openExistingPartial(const std::filesystem::path& partial, std::uint64_t length, std::uint64_t& size) {
    UniqueFd fd(::open(partial.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        static_cast<std::uint64_t>(info.st_size) >= length) {
        return UniqueFd();
    }
    size = static_cast<std::uint64_t>(info.st_size);
    return fd;
}

}  // namespace

std::string encodeResumeRecord(const ResumeRecord& record) {
    return writeJSON(nlohmann::json{{"url", record.url}, {"validator", record.validator}, {"length", record.length}});
}

std::optional<ResumeRecord> decodeResumeRecord(std::string_view text) {
    // Oversized text is refused before any parsing.
    if (text.size() >= kMaxResumeRecordBytes) return std::nullopt;
    try {
        const nlohmann::json value = parseJSON(text);
        ResumeRecord record;
        record.url = json_read::requiredString(value, "url");
        record.validator = json_read::requiredString(value, "validator");
        const std::int64_t length = json_read::requiredInteger(value, "length");
        // A zero or negative length, an empty or overlong URL, or an unsafe validator makes the
        // record unusable rather than raising an error.
        if (length <= 0 || record.url.empty() || record.url.size() > kMaxURLLength || !isHeaderSafe(record.validator)) {
            return std::nullopt;
        }
        record.length = static_cast<std::uint64_t>(length);
        return record;
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// Prefers the ETag over Last-Modified; gives none when neither is usable.
std::optional<std::string> resumeValidator(const std::optional<std::string>& etag,
                                           const std::optional<std::string>& lastModified) {
    // A weak ETag may not be used for If-Range: the server would always send the whole file.
    if (etag && !etag->starts_with("W/") && isHeaderSafe(*etag)) return etag;
    if (lastModified && isHeaderSafe(*lastModified)) return lastModified;
    return std::nullopt;
}

std::optional<ResumeRecord> ResumeFiles::load() const {
    UniqueFd fd;
    try {
        fd = openRegularFile(record);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    struct stat info {};
    // The size is checked before the buffer is allocated.
    if (::fstat(fd.get(), &info) != 0 || static_cast<std::uint64_t>(info.st_size) >= kMaxResumeRecordBytes) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        const ssize_t got = ::read(fd.get(), text.data() + filled, text.size() - filled);
        // Interrupted reads are retried. A read error, or end of file before the size that fstat
        // gave, yields none.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        filled += static_cast<std::size_t>(got);
    }
    return decodeResumeRecord(text);
}

bool ResumeFiles::save(const ResumeRecord& value) const {
    try {
        writeFileAtomically(record, encodeResumeRecord(value));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Unlink errors are ignored, so discarding files that do not exist is not a failure.
void ResumeFiles::discard() const {
    ::unlink(record.c_str());
    ::unlink(partial.c_str());
}

PartialFile openPartialFile(const ResumeFiles& files, const std::string& url) {
    PartialFile opened;
    const auto record = files.load();
    // A record for a different URL counts as no record.
    if (record && record->url == url) {
        opened.fd = openExistingPartial(files.partial, record->length, opened.offset);
        if (opened.fd.valid()) {
            opened.validator = record->validator;
            opened.record = record;
            return opened;
        }
    }
    // Both files are removed first. O_EXCL then fails if a file has reappeared at the path, which
    // gives downloadFailed rather than writing into that file.
    files.discard();
    opened.offset = 0;
    opened.fd = UniqueFd(::open(files.partial.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!opened.fd.valid()) fail(SetupFailure::downloadFailed);
    return opened;
}

}  // namespace tarnelsetup
