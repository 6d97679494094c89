// Reading of /proc/self/mountinfo text: which block device (major:minor) is mounted where.
//
// Pure: takes the text, never reads the file itself, so tests drive it from fixture text. Lines that do not
// have the kernel's shape are skipped. Mount points are unescaped (the kernel writes space, tab, newline and
// backslash as octal escapes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnelsetup {

struct MountEntry {
    std::string deviceNumber;  // "major:minor" as the kernel writes it
    std::string mountPoint;
    std::string fileSystem;
    std::string source;
    std::string root;  // the folder of the file system seen at the mount point ("/" unless a bind mount)
};

// Entries in the order of the text, which is the order the mounts were made.
std::vector<MountEntry> parseMountinfo(std::string_view text);

}  // namespace tarnelsetup
