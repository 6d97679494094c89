// SourceImage: the Ubuntu image of one preparation, opened once by its name and from then on read only
// through that open file: hashed through it, and handed to each xorriso run that reads it as an inherited
// descriptor (ToolRunner::kInheritedFileAddress). A file swapped in under the same name afterwards is never
// read.
//
// An overwrite in place keeps the open file, so the identity noted at the open (device, inode, size, change
// time) is compared again after the last read. Used by one thread; blocking.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

#include "tarnelsetup/unique_fd.h"

namespace tarnelsetup {

class SourceImage {
  public:
    // Opens `file` without following a link at its name and without waiting on a FIFO. Something that is not
    // a regular file opens as not regular (with lstat's size), so a caller checks the size and the type in
    // its own order; a missing or unreadable file throws std::system_error.
    static SourceImage open(const std::filesystem::path& file);

    bool regular() const { return fd_.valid(); }
    std::uint64_t size() const { return static_cast<std::uint64_t>(opened_.st_size); }
    // The open regular file; -1 when it is not regular.
    int fd() const { return fd_.get(); }
    // True while the open file is still the one noted at the open, with the same size and change time.
    bool unchanged() const;

  private:
    UniqueFd fd_;
    struct stat opened_ {};
};

}  // namespace tarnelsetup
