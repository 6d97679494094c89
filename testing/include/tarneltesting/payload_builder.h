// A small Tarnel payload folder for tests: a few files (the scripts the autoinstall document names among
// them), one stray file that the manifest does not name, and "payload-manifest.json".
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarneltesting {

struct PayloadFile {
    std::string path;  // relative to the payload folder
    std::string bytes;
    bool executable = false;
};

// The files of the standard test payload.
std::vector<PayloadFile> standardPayloadFiles();

// A file written into every built payload folder but left out of its manifest.
inline constexpr const char* kStrayPayloadFile = "stray-not-in-manifest.txt";

// Lower-case hexadecimal SHA-256 of `bytes`.
std::string sha256Hex(std::string_view bytes);

// Writes `files`, the stray file and a manifest naming exactly `files` into `folder` (created when missing);
// returns the manifest (path to digest).
std::map<std::string, std::string> buildPayloadFolder(
    const std::filesystem::path& folder, const std::vector<PayloadFile>& files = standardPayloadFiles());

// Replaces the folder's "payload-manifest.json" with `text` as it is.
void writeManifestText(const std::filesystem::path& folder, std::string_view text);

}  // namespace tarneltesting
