// Build information: "corvane/build-info.json", the record of how and from what an image was made.
//
// Pure functions apart from writeBuildInformation, which writes one private file; thread-safe. The version
// is this program's own only when the payload folder is the one installed with it, since only then is the
// program known to be the payload's preparer; any other folder gives "1.0" and build 1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "tarnelsetup/clock.h"
#include "tarnelsetup/ubuntu_image.h"

namespace tarnelsetup {

struct SetupVersion {
    std::string shortVersion;
    std::int64_t build = 1;

    bool operator==(const SetupVersion&) const = default;
};

// The payload folder installed with the program (under the install prefix's data folder).
std::filesystem::path installedPayloadFolder();

// The compiled-in project version and build number when `payloadFolder` is `installedFolder` (the same folder
// on disk), else "1.0" and 1. A build number that is not a whole decimal number counts as 1.
SetupVersion setupVersionFor(const std::filesystem::path& payloadFolder,
                             const std::filesystem::path& installedFolder);

// An optional "+" or "-" and decimal digits only, within the 64-bit range.
std::optional<std::int64_t> parseWholeNumber(std::string_view text);

// The build information record; keys are sorted when written.
nlohmann::json buildInformation(const UbuntuImage& image, const std::string& payloadFingerprint,
                                bool accessRecovery, Timestamp preparedAt, const SetupVersion& version);

// Writes `information` compactly with sorted keys to `workFolder`/"corvane/build-info.json", mode 0600;
// SetupError(preparationFailed) when the file cannot be written.
void writeBuildInformation(const std::filesystem::path& workFolder, const nlohmann::json& information);

}  // namespace tarnelsetup
