// Small Ubuntu-shaped ISO images for tests, made at test time by the real xorriso; nothing binary is
// committed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tarnelsetup/ubuntu_image.h"

namespace tarneltesting {

// The boot menu of an Ubuntu Server live image: two kernel entries with "---", a time-out line, a
// "grub_platform" line and the firmware entries.
std::string ubuntuBootMenu();

struct ISOFile {
    std::string path;  // inside the image, without the leading "/"
    std::string bytes;
};

// Writes an ISO 9660 image with Rock Ridge names holding exactly `files` to `output`.
void buildISO(const std::filesystem::path& output, const std::vector<ISOFile>& files);

enum class FixtureLayout {
    hybrid,              // GPT: 1 "ISO9660", 2 an appended EFI image, 3 "Gap1", like the Ubuntu images
    plain,               // no partition table at all
    realPartitionThree,  // partition slot 3 holds an appended partition, not a gap
};

struct FixtureOptions {
    FixtureLayout layout = FixtureLayout::hybrid;
    std::string diskInfo = "Ubuntu-Server 24.04.3 LTS \"Noble Numbat\" - Release amd64 (20250805)";
    std::string bootMenu = ubuntuBootMenu();
    // Size of "casper/filesystem.squashfs", a filler that makes the image as large as a benchmark needs.
    std::uint64_t fillerBytes = 4096;
};

struct FixtureImage {
    std::filesystem::path path;
    std::string sha256;
    std::uint64_t bytes = 0;
};

// An Ubuntu-shaped live-server image: ".disk/info", "boot/grub/grub.cfg", "casper/vmlinuz", the filler and an
// "md5sum.txt" that lists them.
FixtureImage buildUbuntuFixture(const std::filesystem::path& output, const FixtureOptions& options = {});

// A catalog row for the fixture under the amd64 row's identifier, version and architecture, with the
// fixture's digest and the fixture flag set.
tarnelsetup::UbuntuImage fixtureCatalogRow(const FixtureImage& fixture);

}  // namespace tarneltesting
