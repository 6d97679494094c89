// The Tarnel payload: a folder whose "payload-manifest.json" names every payload file with its SHA-256.
//
// All functions block the caller's thread and hold no state. Failures: SetupError(corruptPayload) for a
// manifest or a payload file that breaks a rule, SetupError(cancelled) from a file digest, std::system_error
// (std::filesystem::filesystem_error included) for reading, folder and copy errors, unchanged.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

#include "tarnelsetup/cancellation.h"

namespace tarnelsetup {

// Manifest path (relative to the payload folder) to lower-case hexadecimal SHA-256, in ascending path order.
using PayloadManifest = std::map<std::string, std::string>;

constexpr const char* kPayloadManifestName = "payload-manifest.json";
// A manifest of this many bytes or more is refused.
constexpr std::size_t kPayloadManifestLimit = 16384;
constexpr std::size_t kPayloadManifestMaximumEntries = 64;

// Reads and checks the manifest of `folder` and every file it names; returns the manifest.
PayloadManifest verifyPayloadFolder(const std::filesystem::path& folder, const Cancellation& cancellation);

// Copies exactly the files the manifest names to `workFolder`/"corvane/helper"/path, keeping each file's
// mode; "corvane" and "corvane/helper" are made with mode 0700.
void copyPayload(const std::filesystem::path& folder, const PayloadManifest& manifest,
                 const std::filesystem::path& workFolder);

// SHA-256 (lower-case hexadecimal) of the manifest written compactly with sorted keys, so the same payload
// gives the same fingerprint whatever the key order of its manifest file.
std::string payloadFingerprint(const PayloadManifest& manifest);

}  // namespace tarnelsetup
