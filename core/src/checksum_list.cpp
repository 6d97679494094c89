// The rebuilt checksum list ("md5sum.txt") of InstallerLayout.
#include <algorithm>

#include "tarnelsetup/file_digest.h"
#include "tarnelsetup/file_io.h"
#include "tarnelsetup/installer_layout.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;

// A line ending in this is the boot menu's entry. It is dropped from the existing list because
// rebuildChecksumList adds a fresh entry for the rewritten menu.
constexpr std::string_view kBootMenuSuffix = "  ./boot/grub/grub.cfg";

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

// Keeps each non-empty line of the existing list except the boot menu's, each ending in a line
// break, then appends the added entries in order as "digest  name". For example, "a  ./x\n\nb
// ./boot/grub/grub.cfg" keeps only "a  ./x\n" before the added lines.
std::string InstallerLayout::rebuiltChecksumList(std::string_view existing,
                                                 const std::vector<ChecksumEntry>& added) {
    std::string list;
    std::size_t start = 0;
    // Using <= lets the last segment be read even without a trailing newline; after a final "\n"
    // that segment is empty and skipped.
    while (start <= existing.size()) {
        auto end = existing.find('\n', start);
        if (end == std::string_view::npos) end = existing.size();
        const std::string_view line = existing.substr(start, end - start);
        if (!line.empty() && !endsWith(line, kBootMenuSuffix)) {
            list.append(line);
            list += '\n';
        }
        start = end + 1;
    }
    for (const auto& entry : added) list += entry.md5 + "  " + entry.name + "\n";
    return list;
}

void InstallerLayout::rebuildChecksumList(const fs::path& source,
                                          std::vector<std::string> payloadPaths) const {
    // Copies the image's list into the work folder so it can be read here.
    extract(source, "/md5sum.txt", "md5sum.txt");
    const std::string existing = readUTF8File(work_ / "md5sum.txt");

    std::vector<ChecksumEntry> added{
        {FileDigest::md5(work_ / "grub.cfg", cancellation_), "./boot/grub/grub.cfg"},
        {FileDigest::md5(work_ / "autoinstall.yaml", cancellation_), "./autoinstall.yaml"},
        {FileDigest::md5(work_ / "corvane" / "build-info.json", cancellation_), "./corvane/build-info.json"},
    };
    // Sorted so the helper entries come out in a fixed order whatever order the caller passed.
    std::sort(payloadPaths.begin(), payloadPaths.end());
    for (const auto& path : payloadPaths) {
        added.push_back({FileDigest::md5(work_ / "corvane" / "helper" / path, cancellation_),
                         "./corvane/helper/" + path});
    }
    // Sets the extracted copy to owner read and write before it is replaced.
    fs::permissions(work_ / "md5sum.txt", fs::perms(0600));
    writeFileAtomically(work_ / "md5sum.txt", rebuiltChecksumList(existing, added));
}

}  // namespace tarnelsetup
