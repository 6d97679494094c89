/*
 * Computes SHA-256 or MD5 of a file or an open descriptor through OpenSSL's EVP interface, reading
 * kChunkSize bytes at a time from the descriptor's current position. Progress goes through
 * PercentProgress, which turns byte counts into whole-percent fractions and reports only when the
 * percent changes. The digest comes back as lowercase hexadecimal, built by hexString from the
 * pairs that hex produces.
 */
#include "tarnelsetup/file_digest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "tarnelsetup/file_io.h"
#include "tarnelsetup/unique_fd.h"

namespace tarnelsetup::FileDigest {

// Floors to whole percents: with a total of 1000, 15 bytes give 0.01 and 5 give 0; a total of 0
// always computes 100, and more bytes than the total are clamped to 1.0.
std::optional<double> PercentProgress::advance(std::uint64_t processed) {
    int percent = 100;
    if (total_ > 0) percent = static_cast<int>(static_cast<double>(processed) * 100.0 / static_cast<double>(total_));
    if (percent == lastPercent_) return std::nullopt;
    lastPercent_ = percent;
    double fraction = percent / 100.0;
    return fraction > 1.0 ? 1.0 : fraction;
}

namespace {

[[noreturn]] void throwErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// The open file's digest under `algorithm`, in lower-case hexadecimal, read one chunk at a time.
std::string digestOf(int fd, const EVP_MD* algorithm, const Cancellation& cancellation,
                     const Progress& progress) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) throwErrno("fstat");
    std::uint64_t size = 0;
    // Only a regular file gets a known remaining size, counted from the current offset; for
    // anything else the size stays 0 and progress computes 100.
    if (S_ISREG(info.st_mode)) {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (at >= 0 && at <= info.st_size) size = static_cast<std::uint64_t>(info.st_size - at);
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> hasher(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (hasher == nullptr || EVP_DigestInit_ex(hasher.get(), algorithm, nullptr) != 1) {
        throw std::runtime_error("digest is unavailable");
    }
    PercentProgress percent(size);
    std::uint64_t processed = 0;
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kChunkSize);
    for (;;) {
        const std::size_t filled = readFull(fd, buffer.get(), kChunkSize);
        if (filled == 0) break;
        // Cancellation is checked after each read but before hashing, so a cancel stops the digest
        // before that chunk is added.
        cancellation.check();
        if (EVP_DigestUpdate(hasher.get(), buffer.get(), filled) != 1)
            throw std::runtime_error("digest failed");
        processed += filled;
        if (auto fraction = percent.advance(processed); fraction && progress) progress(*fraction);
        // A chunk shorter than kChunkSize ends the loop without another read.
        if (filled < kChunkSize) break;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(hasher.get(), digest, &length) != 1) throw std::runtime_error("digest failed");
    return hexString({digest, length});
}

std::string digestOf(const std::filesystem::path& file, const EVP_MD* algorithm,
                     const Cancellation& cancellation, const Progress& progress) {
    UniqueFd handle(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (handle.get() < 0) throwErrno("open");
    return digestOf(handle.get(), algorithm, cancellation, progress);
}

}  // namespace

std::string sha256(const std::filesystem::path& file, const Cancellation& cancellation,
                   const Progress& progress) {
    return digestOf(file, EVP_sha256(), cancellation, progress);
}

std::string sha256(int fd, const Cancellation& cancellation, const Progress& progress) {
    return digestOf(fd, EVP_sha256(), cancellation, progress);
}

std::string md5(const std::filesystem::path& file, const Cancellation& cancellation) {
    return digestOf(file, EVP_md5(), cancellation, nullptr);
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
