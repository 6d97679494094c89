/*
 * POSIX file helpers that report failures as std::system_error carrying errno. They open regular
 * files without following a final link, read until end of file or a cap, create owner-only folders
 * and files, and query file facts and free space. writeFileAtomically writes to a uniquely named
 * temporary beside the target, syncs it and renames it over the target, so readers see either the
 * old or the new content.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "random_uuid.h"
#include "tarnelsetup/file_io.h"
#include "tarnelsetup/text.h"
#include "tarnelsetup/unique_fd.h"

namespace tarnelsetup {
namespace {

[[noreturn]] void throwErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

std::string readUpTo(const std::filesystem::path& file, std::size_t limit) {
    UniqueFd handle(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (handle.get() < 0) throwErrno("open");
    return readStreamBytes(handle.get(), limit);
}

// Keeps the target's extension, so a clean-up that goes by extension also finds a leftover.
std::string temporaryName(const std::filesystem::path& file) {
    const auto uuid = randomUUIDText();
    if (!uuid) throw std::system_error(EIO, std::generic_category(), "no random bytes for a temporary name");
    // For settings.json this yields ".settings.tmp-" followed by the UUID and ".json".
    return "." + file.stem().string() + ".tmp-" + *uuid + file.extension().string();
}

}  // namespace

UniqueFd openRegularFile(const std::filesystem::path& file, int folder) {
    // O_NONBLOCK keeps the open from hanging on a FIFO before the type check. O_NOFOLLOW refuses a
    // link as the last component, and a relative name resolves against folder.
    UniqueFd handle(::openat(folder, file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!handle.valid()) throwErrno("open");
    struct stat info {};
    if (::fstat(handle.get(), &info) != 0) throwErrno("fstat");
    if (!S_ISREG(info.st_mode))
        throw std::system_error(EINVAL, std::generic_category(), "not a regular file");
    const int flags = ::fcntl(handle.get(), F_GETFL);
    // Blocking mode is restored so that later reads wait for data instead of failing with EAGAIN.
    if (flags < 0 || ::fcntl(handle.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) throwErrno("fcntl");
    return handle;
}

// Returns less than size only at end of file; any error other than EINTR throws, even after some
// bytes were read.
std::size_t readFull(int fd, void* buffer, std::size_t size) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t got = ::read(fd, bytes + filled, size - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            throwErrno("read");
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

std::string readStreamBytes(int fd, std::size_t limit) {
    std::string bytes;
    char buffer[65536];
    // A read that comes back short of what was asked means end of file, so the loop stops there.
    // The result never exceeds limit bytes.
    while (bytes.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - bytes.size());
        const std::size_t got = readFull(fd, buffer, want);
        bytes.append(buffer, got);
        if (got < want) break;
    }
    return bytes;
}

std::string readFileBytes(const std::filesystem::path& file) {
    // The string's max_size acts as no limit at all.
    return readUpTo(file, std::string().max_size());
}

std::string readFileBytes(const std::filesystem::path& file, std::size_t limit) {
    return readUpTo(file, limit);
}

std::string readUTF8File(const std::filesystem::path& file) {
    std::string text = readFileBytes(file);
    if (!isValidUTF8(text)) throw std::system_error(EILSEQ, std::generic_category(), "not UTF-8 text");
    return text;
}

void createSizedFile(const std::filesystem::path& file, std::uint64_t size) {
    UniqueFd handle(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (handle.get() < 0) throwErrno("open");
    // An existing file is truncated first, so the result is exactly size bytes long.
    if (::ftruncate(handle.get(), static_cast<off_t>(size)) != 0) throwErrno("ftruncate");
    handle.close();
}

void makePrivateFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0) throwErrno("mkdir");
    // The creation mask can only take bits away; the owner keeps all three whatever it is.
    if (::chmod(folder.c_str(), 0700) != 0) throwErrno("chmod");
}

void makePrivateFolders(const std::filesystem::path& folder) {
    std::filesystem::path made;
    // Creates each missing component of the path in turn, so a relative path builds from the
    // working directory.
    for (const auto& piece : folder) {
        made /= piece;
        if (::mkdir(made.c_str(), 0700) == 0) {
            if (::chmod(made.c_str(), 0700) != 0) throwErrno("chmod");
            continue;
        }
        const int error = errno;
        std::error_code ignored;
        // An existing directory is accepted with its mode unchanged; an existing non-directory is
        // reported as ENOTDIR.
        if (error == EEXIST && std::filesystem::is_directory(made, ignored)) continue;
        throw std::system_error(error == EEXIST ? ENOTDIR : error, std::generic_category(), "mkdir");
    }
}

FileFacts examine(const std::filesystem::path& path) {
    struct stat info {};
    // lstat describes a symbolic link itself, so a link is never reported as a regular file.
    if (::lstat(path.c_str(), &info) != 0) throwErrno("lstat");
    return {S_ISREG(info.st_mode), static_cast<std::uint64_t>(info.st_size)};
}

std::uint64_t availableSpace(const std::filesystem::path& folder) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) throwErrno("statvfs");
    // f_bavail counts only the blocks open to unprivileged users, in units of f_frsize.
    return static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
}

bool linkNewName(const std::filesystem::path& from, const std::filesystem::path& to) {
    // link refuses an existing name, so this never replaces a file: false means the name was
    // taken.
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    if (errno == EEXIST) return false;
    throwErrno("link");
}

bool nothingAt(const std::filesystem::path& path) {
    struct stat info {};
    // True only when the path is confirmed absent. A dangling link counts as something, and any
    // other error, such as EACCES, gives false.
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    // The temporary sits in the target's own folder so that the rename stays within one
    // filesystem.
    const std::filesystem::path temporary = file.parent_path() / temporaryName(file);
    UniqueFd handle(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (handle.get() < 0) throwErrno("open");
    try {
        // The mode promised whatever the umask.
        if (::fchmod(handle.get(), 0600) != 0) throwErrno("fchmod");
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t put = ::write(handle.get(), bytes.data() + written, bytes.size() - written);
            if (put < 0) {
                if (errno == EINTR) continue;
                throwErrno("write");
            }
            written += static_cast<std::size_t>(put);
        }
        // The data is synced before the rename, so the new name never points at content still only
        // in memory.
        if (::fsync(handle.get()) != 0) throwErrno("fsync");
        handle.close();
        if (::rename(temporary.c_str(), file.c_str()) != 0) throwErrno("rename");
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

}  // namespace tarnelsetup
