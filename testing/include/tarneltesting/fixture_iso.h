// Small ISO images for tests, made at test time by the real xorriso; nothing binary is committed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace tarneltesting
