/*
 * Writes an image file to an open block device and then reads the same span back to prove the
 * copy. copyAndVerify runs copyPass, which streams the image in 4 MiB chunks through two aligned
 * buffers and hashes each chunk while the previous one is still being written. flushDevice then
 * syncs the device and, without direct I/O, drops its cached pages. verifyPass reads the span
 * back, again overlapping the next read with hashing. The written digest, the read-back digest and
 * an optional expected hex digest must all agree.
 */
#include "copy_and_verify.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <system_error>

#include "tarnelsetup/file_digest.h"
#include "tarnelsetup/file_io.h"
#include "tarnelsetup/sha256.h"
#include "tarnelsetup/unique_fd.h"
#include "tarnelsetup/usb_drive.h"

namespace tarnelsetup {
namespace {

// aligned_alloc needs the size to be a multiple of the alignment; 4 MiB is 1024 × 4096.
constexpr std::size_t kChunk = 4 * 1024 * 1024;
constexpr std::size_t kBlock = 512;
// Direct I/O wants buffers aligned to the logical block; a page covers every sector size.
constexpr std::size_t kAlignment = 4096;

struct FreeAligned {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using AlignedBuffer = std::unique_ptr<std::uint8_t, FreeAligned>;

// Each buffer is freed with free() through FreeAligned, the release that matches aligned_alloc.
AlignedBuffer alignedChunk() {
    void* memory = std::aligned_alloc(kAlignment, kChunk);
    if (memory == nullptr) throw std::bad_alloc();
    return AlignedBuffer(static_cast<std::uint8_t*>(memory));
}

UniqueFd openImage(const std::filesystem::path& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) throw std::system_error(errno, std::generic_category(), "open image");
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

// Retries only on EINTR and returns a short count as it is; copyPass counts anything but the full
// length as a failed write.
ssize_t positionalWrite(int fd, const std::uint8_t* data, std::size_t size, std::int64_t offset) {
    ssize_t done;
    do {
        done = ::pwrite(fd, data, size, offset);
    } while (done < 0 && errno == EINTR);
    return done;
}

ssize_t positionalRead(int fd, std::uint8_t* data, std::size_t size, std::int64_t offset) {
    ssize_t done;
    do {
        done = ::pread(fd, data, size, offset);
    } while (done < 0 && errno == EINTR);
    return done;
}

// Rounds up to a whole number of 512-byte blocks: 1000 gives 1024, 512 stays 512 and 0 stays 0.
std::size_t wholeBlocks(std::size_t n) { return (n + kBlock - 1) / kBlock * kBlock; }

// The clamp matters because padding can carry the offset past the image size: with total 1000 the
// last write ends at 1024, which reports 1.0.
double fraction(std::int64_t done, std::int64_t total) {
    return std::min(static_cast<double>(done) / static_cast<double>(total), 1.0);
}

void checkCancelled(const Cancellation& cancellation) {
    if (cancellation.isCancelled()) fail(USBWriterError::cancelled);
}

// One chunk on its way to or from the device.
struct Transfer {
    std::future<ssize_t> done;
    std::size_t expected = 0;
    std::int64_t end = 0;
};

// At most one write is in flight, held in pending. Each buffer is reused only after finishPending
// has waited for its earlier write. The digest covers only image bytes, never padding.
Sha256Digest copyPass(int image, std::int64_t total, int device, AlignedBuffer (&buffers)[2],
                      const Cancellation& cancellation, const std::function<void(const USBWriteEvent&)>& onEvent) {
    Sha256 hasher;
    Transfer pending;
    auto finishPending = [&] {
        if (!pending.done.valid()) return;
        // A failed pwrite (-1) and a short one both fail the run.
        if (pending.done.get() != static_cast<ssize_t>(pending.expected)) fail(USBWriterError::writeFailed);
        onEvent(USBWriteEvent{USBWriteEvent::Phase::writing, fraction(pending.end, total)});
    };
    std::int64_t offset = 0;
    for (int slot = 0; offset < total; slot ^= 1) {
        checkCancelled(cancellation);
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(total - offset, kChunk));
        std::uint8_t* chunk = buffers[slot].get();
        // The previous chunk is still being written from the other buffer while this one is read and hashed.
        if (readFull(image, chunk, n) != n) fail(USBWriterError::writeFailed);
        hasher.update(chunk, n);
        const std::size_t length = wholeBlocks(n);
        // Only a final short chunk needs padding, and since n < kChunk there, the rounded length
        // still fits the buffer.
        std::memset(chunk + n, 0, length - n);
        // Waits for the other buffer's write, since the next iteration reads into that buffer.
        finishPending();
        checkCancelled(cancellation);
        // If a later step throws while this write runs, the std::async future's destructor blocks
        // until it ends, so the buffer stays in place until the write finishes.
        pending.done = std::async(std::launch::async, positionalWrite, device, chunk, length, offset);
        pending.expected = length;
        offset += static_cast<std::int64_t>(length);
        pending.end = offset;
    }
    finishPending();
    return hasher.finish();
}

void flushDevice(int device, bool directIO) {
    if (::fsync(device) != 0) fail(USBWriterError::writeFailed);
    if (!directIO) {
        // Without direct I/O the read-back would come from the page cache: drop what is cached for the device.
        // A read-back that cannot be sure to reach the stick proves nothing.
        if (::posix_fadvise(device, 0, 0, POSIX_FADV_DONTNEED) != 0) fail(USBWriterError::verifyFailed);
        // Best effort only: BLKFLSBUF needs CAP_SYS_ADMIN, which the writer lacks when the open helper opened the disk.
        ::ioctl(device, BLKFLSBUF, 0);
    }
}

Sha256Digest verifyPass(std::int64_t total, int device, AlignedBuffer (&buffers)[2], const Cancellation& cancellation,
                        const std::function<void(const USBWriteEvent&)>& onEvent) {
    Sha256 hasher;
    auto startRead = [&](int slot, std::int64_t offset) {
        Transfer transfer;
        transfer.expected = static_cast<std::size_t>(std::min<std::int64_t>(total - offset, kChunk));
        transfer.end = offset + static_cast<std::int64_t>(transfer.expected);
        transfer.done = std::async(std::launch::async, positionalRead, device, buffers[slot].get(),
                                   wholeBlocks(transfer.expected), offset);
        return transfer;
    };
    checkCancelled(cancellation);
    Transfer current = startRead(0, 0);
    for (int slot = 0;; slot ^= 1) {
        checkCancelled(cancellation);
        ssize_t got = current.done.get();
        // A read of the rounded-up length may return more than expected; only the first n bytes
        // are hashed.
        if (got < 0 || static_cast<std::size_t>(got) < current.expected) fail(USBWriterError::verifyFailed);
        const std::int64_t end = current.end;
        const std::size_t n = current.expected;
        // The next chunk comes off the device while this one is hashed.
        if (end < total) current = startRead(slot ^ 1, end);
        hasher.update(buffers[slot].get(), n);
        onEvent(USBWriteEvent{USBWriteEvent::Phase::verifying, fraction(end, total)});
        if (end >= total) break;
    }
    return hasher.finish();
}

}  // namespace

std::string copyAndVerify(const std::filesystem::path& image, std::int64_t total, int device,
                          const std::optional<std::string>& expectedSHA256, const Cancellation& cancellation,
                          const std::function<void(const USBWriteEvent&)>& onEvent) {
    const UniqueFd file = openImage(image);
    AlignedBuffer buffers[2] = {alignedChunk(), alignedChunk()};
    // The device's own open flags decide whether flushDevice has to drop cached pages before the
    // read-back.
    const bool directIO = (::fcntl(device, F_GETFL) & O_DIRECT) != 0;

    const Sha256Digest written = copyPass(file.get(), total, device, buffers, cancellation, onEvent);
    flushDevice(device, directIO);
    const Sha256Digest readBack = verifyPass(total, device, buffers, cancellation, onEvent);

    std::string text = FileDigest::hexString(written);
    // The expected digest is compared as text, character for character, with the hex form of what
    // was written.
    if (readBack != written || (expectedSHA256 && *expectedSHA256 != text)) fail(USBWriterError::verifyFailed);
    return text;
}

}  // namespace tarnelsetup
