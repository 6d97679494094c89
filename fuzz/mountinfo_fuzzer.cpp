// Feeds text to the /proc/self/mountinfo reader, two ways. The whole input as a mount table: every entry,
// written back as the kernel would write it, reads as the same entry. The input as one mount point path: the
// kernel's line for it reads back that path, escapes undone.
#include "fuzz_support.h"
#include "tarnelsetup/mountinfo.h"

namespace {

using namespace tarnelsetup;
using fuzzsupport::require;

// How the kernel writes a path field: space, tab, newline and backslash as three octal digits.
std::string escaped(std::string_view field) {
    std::string out;
    for (char c : field) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
            const auto byte = static_cast<unsigned char>(c);
            out += '\\';
            out += static_cast<char>('0' + (byte >> 6));
            out += static_cast<char>('0' + ((byte >> 3) & 7));
            out += static_cast<char>('0' + (byte & 7));
        } else {
            out += c;
        }
    }
    return out;
}

std::string kernelLine(const MountEntry& entry) {
    return "36 35 " + entry.deviceNumber + " " + escaped(entry.root) + " " + escaped(entry.mountPoint) +
           " rw,noatime shared:1 - " + entry.fileSystem + " " + escaped(entry.source) + " rw\n";
}

bool sameEntry(const MountEntry& a, const MountEntry& b) {
    return a.deviceNumber == b.deviceNumber && a.mountPoint == b.mountPoint && a.fileSystem == b.fileSystem &&
           a.source == b.source && a.root == b.root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const MountEntry& entry : parseMountinfo(input)) {
        const auto again = parseMountinfo(kernelLine(entry));
        require(again.size() == 1 && sameEntry(again.front(), entry));
    }
    // A path without a NUL, as every path is, and not empty, as the kernel never writes one.
    if (!input.empty() && input.find('\0') == std::string_view::npos) {
        const MountEntry path{"8:1", std::string(input), "vfat", "/dev/sdb1", "/"};
        const auto read = parseMountinfo(kernelLine(path));
        require(read.size() == 1 && sameEntry(read.front(), path));
    }
    return 0;
}
