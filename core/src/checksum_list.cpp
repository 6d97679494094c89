// The rebuilt checksum list ("md5sum.txt") of InstallerLayout.
#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

#include "tarnelsetup/file_digest.h"
#include "tarnelsetup/file_io.h"
#include "tarnelsetup/installer_layout.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBootMenuSuffix = "  ./boot/grub/grub.cfg";

std::string md5Hex(const fs::path& file) {
    const std::string bytes = readFileBytes(file);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is unavailable");
    }
    return FileDigest::hexString({digest, length});
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::string InstallerLayout::rebuiltChecksumList(std::string_view existing,
                                                 const std::vector<ChecksumEntry>& added) {
    std::string list;
    std::size_t start = 0;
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
    extract(source, "/md5sum.txt", "md5sum.txt");
    const std::string existing = readUTF8File(work_ / "md5sum.txt");

    std::vector<ChecksumEntry> added{
        {md5Hex(work_ / "grub.cfg"), "./boot/grub/grub.cfg"},
        {md5Hex(work_ / "autoinstall.yaml"), "./autoinstall.yaml"},
        {md5Hex(work_ / "corvane" / "build-info.json"), "./corvane/build-info.json"},
    };
    std::sort(payloadPaths.begin(), payloadPaths.end());
    for (const auto& path : payloadPaths) {
        added.push_back({md5Hex(work_ / "corvane" / "helper" / path), "./corvane/helper/" + path});
    }
    fs::permissions(work_ / "md5sum.txt", fs::perms(0600));
    writeFileAtomically(work_ / "md5sum.txt", rebuiltChecksumList(existing, added));
}

}  // namespace tarnelsetup
