/*
 * Works out the setup version and writes the build-info.json record of a prepared image.
 * setupVersionFor reports the compiled version only when the payload folder is the installed one,
 * and otherwise reports "1.0", build 1. buildInformation gathers image, payload, time and mode,
 * and writeBuildInformation stores the result as a private file under the work folder.
 */
#include "tarnelsetup/build_information.h"

#include <charconv>

#include "tarnelsetup/installer_layout.h"
#include "tarnelsetup/internet_date.h"
#include "tarnelsetup/json_writer.h"

namespace tarnelsetup {
namespace {

// Two levels are needed so that the macro's value, not its name, becomes the string.
#define TARNEL_TEXT_OF(x) #x
#define TARNEL_EXPANDED_TEXT_OF(x) TARNEL_TEXT_OF(x)
// Taken as text, so a build number that is not a whole number falls back like any other unreadable one.
constexpr std::string_view kCompiledBuildNumber = TARNEL_EXPANDED_TEXT_OF(TARNEL_SETUP_BUILD_NUMBER);
#undef TARNEL_EXPANDED_TEXT_OF
#undef TARNEL_TEXT_OF

}  // namespace

std::filesystem::path installedPayloadFolder() {
    return std::filesystem::path(TARNEL_SETUP_INSTALL_DATADIR) / "tarnel-setup" / "payload";
}

// Examples: "+42" gives 42 and "-7" gives -7. "", "+", "4a" and " 1" give none, and so does a
// value outside int64, which from_chars reports as an error.
std::optional<std::int64_t> parseWholeNumber(std::string_view text) {
    // One optional sign, then digits only; from_chars takes a "-" but no "+".
    const bool hasSign = !text.empty() && (text.front() == '+' || text.front() == '-');
    const std::string_view digits = hasSign ? text.substr(1) : text;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // from_chars rejects a leading '+', so it is removed only after the digit check has passed.
    if (text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

SetupVersion setupVersionFor(const std::filesystem::path& payloadFolder,
                             const std::filesystem::path& installedFolder) {
    std::error_code error;
    // An error while comparing, such as a missing folder, also counts as not the installed folder.
    if (!std::filesystem::equivalent(payloadFolder, installedFolder, error) || error) return {"1.0", 1};
    // A build number that cannot be read falls back to 1.
    return {TARNEL_SETUP_VERSION, parseWholeNumber(kCompiledBuildNumber).value_or(1)};
}

nlohmann::json buildInformation(const UbuntuImage& image, const std::string& payloadFingerprint,
                                bool accessRecovery, Timestamp preparedAt, const SetupVersion& version) {
    // preparedAt is written as an internet date-time text, and imageMode records which of the two
    // image kinds was made.
    return nlohmann::json{
        {"schemaVersion", 1},
        {"setupVersion", version.shortVersion},
        {"setupBuild", version.build},
        {"builder", "Corvane Tarnel Setup"},
        {"imageID", image.id},
        {"ubuntuVersion", image.version},
        {"architecture", image.architecture},
        {"preparedAtUTC", formatInternetDateTime(preparedAt)},
        {"payloadFingerprint", payloadFingerprint},
        {"developmentFixture", image.fixture},
        {"connectionMode", "corvane"},
        {"imageMode", accessRecovery ? "access-recovery" : "install"},
    };
}

void writeBuildInformation(const std::filesystem::path& workFolder, const nlohmann::json& information) {
    InstallerLayout::writePrivateFile(workFolder / "corvane" / "build-info.json", writeJSON(information));
}

}  // namespace tarnelsetup
