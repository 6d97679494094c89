#include "tarnelsetup/file_digest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "tarnelsetup/file_io.h"
#include "tarnelsetup/sha256.h"
#include "tarnelsetup/unique_fd.h"

namespace tarnelsetup::FileDigest {
namespace {

[[noreturn]] void throwErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

std::optional<double> PercentProgress::advance(std::uint64_t processed) {
    int percent = 100;
    if (total_ > 0) percent = static_cast<int>(static_cast<double>(processed) * 100.0 / static_cast<double>(total_));
    if (percent == lastPercent_) return std::nullopt;
    lastPercent_ = percent;
    double fraction = percent / 100.0;
    return fraction > 1.0 ? 1.0 : fraction;
}

std::string sha256(const std::filesystem::path& file, const Cancellation& cancellation, const Progress& progress) {
    UniqueFd handle(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (handle.get() < 0) throwErrno("open");
    struct stat info {};
    if (::fstat(handle.get(), &info) != 0) throwErrno("fstat");
    const std::uint64_t size = S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
    ::posix_fadvise(handle.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    Sha256 hasher;
    PercentProgress percent(size);
    std::uint64_t processed = 0;
    auto buffer = std::make_unique<std::uint8_t[]>(kChunkSize);
    for (;;) {
        const std::size_t filled = readFull(handle.get(), buffer.get(), kChunkSize);
        if (filled == 0) break;
        cancellation.check();
        hasher.update(buffer.get(), filled);
        processed += filled;
        if (auto fraction = percent.advance(processed); fraction && progress) progress(*fraction);
        if (filled < kChunkSize) break;
    }
    return hexString(hasher.finish());
}

std::vector<std::string> hex(std::span<const std::uint8_t> digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::vector<std::string> out;
    out.reserve(digest.size());
    for (std::uint8_t byte : digest) out.push_back(std::string{kDigits[byte >> 4], kDigits[byte & 0x0f]});
    return out;
}

std::string hexString(std::span<const std::uint8_t> digest) {
    std::string text;
    for (const auto& pair : hex(digest)) text += pair;
    return text;
}

}  // namespace tarnelsetup::FileDigest
