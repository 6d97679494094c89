// Whole-file reads and atomic replacement of small files.
//
// Blocking, on the caller's thread; safe to call from any thread for different paths. Every failure is a
// std::system_error with the errno kept.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "tarnelsetup/unique_fd.h"

namespace tarnelsetup {

// Opens an existing regular file read-only without following a link at its name and without waiting on
// whatever else may stand there (a FIFO without a writer blocks a plain open for good); the type is checked
// on the open descriptor, so nothing swapped in between a check and the open is read. The descriptor is
// returned blocking, for ordinary reads. A link is ELOOP, anything but a regular file EINVAL, both as
// std::system_error. `folder`, when given, is the open folder a relative `file` is looked up in.
UniqueFd openRegularFile(const std::filesystem::path& file, int folder = AT_FDCWD);

// The whole file.
std::string readFileBytes(const std::filesystem::path& file);

// At most `limit` bytes from the start of the file, so a caller can refuse an oversized file without reading
// all of it.
std::string readFileBytes(const std::filesystem::path& file, std::size_t limit);

// At most `limit` bytes from an open descriptor (standard input, say), read until its end or the limit, so
// an endless stream never fills memory.
std::string readStreamBytes(int fd, std::size_t limit);

// Reads from `fd` until `size` bytes are in or the end is reached (a short read alone is not the end) and
// returns the count read.
std::size_t readFull(int fd, void* buffer, std::size_t size);

// The whole file, which must be valid UTF-8 text; otherwise std::system_error(EILSEQ).
std::string readUTF8File(const std::filesystem::path& file);

// Creates `file` (mode 0600) or empties it, and sets its length to `size` bytes (a sparse file of zeros).
void createSizedFile(const std::filesystem::path& file, std::uint64_t size);

// Makes one folder with mode 0700; its parent must exist and nothing may be at the path.
void makePrivateFolder(const std::filesystem::path& folder);

// Makes the folder and any missing parents, each with mode 0700; an existing folder is accepted.
void makePrivateFolders(const std::filesystem::path& folder);

// True only when nothing at all is at the path: lstat fails with ENOENT (a dangling symbolic link is
// something). Any other lstat failure counts as something being there.
bool nothingAt(const std::filesystem::path& path);

// What lstat says about a path: a symbolic link is never regular, whatever it points to.
struct FileFacts {
    bool regular = false;
    std::uint64_t size = 0;
};
// Throws std::system_error when the path cannot be examined, a missing path included.
FileFacts examine(const std::filesystem::path& path);

// Bytes available to this user on the file system that holds `folder`.
std::uint64_t availableSpace(const std::filesystem::path& folder);

// Gives `from` the new name `to` (a hard link), never replacing anything: false when something is already at
// `to`; std::system_error for any other failure (another file system, one without hard links, ...).
bool linkNewName(const std::filesystem::path& from, const std::filesystem::path& to);

// Replaces `file` with `bytes`: written to a fresh temporary file beside it (mode 0600, a hidden name with the
// same extension), flushed to disk and renamed over the old name, so a reader sees either the old or the new
// content, never a mix. A symbolic link at `file` is replaced, not followed.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace tarnelsetup
