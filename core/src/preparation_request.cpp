/*
 * Validates a preparation request before any work starts. It refuses development and test options,
 * and checks the installation and recovery settings against each other and against the ticket. It
 * also checks the Tarnel name and the Wi-Fi list, requires absolute input and output paths that do
 * not resolve to the same file, and checks the ticket's time last. Each refusal goes through fail
 * with a SetupFailure code.
 */
#include "tarnelsetup/preparation_request.h"

#include <filesystem>
#include <system_error>

#include "record_checks.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/text.h"

namespace tarnelsetup {
namespace {

constexpr std::size_t kMaximumNameUTF16Units = 100;
constexpr std::size_t kMaximumNetworks = 8;

// The file a path names: "." and ".." removed, then the symbolic links of the part that exists resolved. When
// the file system cannot answer (a link loop, no permission), the lexical form stands.
std::string resolvedLocation(const std::string& path) {
    const std::filesystem::path lexical = std::filesystem::path(path).lexically_normal();
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(lexical, error);
    std::string text = (error ? lexical : resolved).string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

void PreparationRequest::validate(Timestamp now) const {
    using enum SetupFailure;
    if (developmentFixture == true) fail(invalidConfiguration);
    if (connectedTestConnection) fail(invalidConfiguration);
    if (installation) {
        installation->validate();
        if (installation->repeatOnInstallerBoot && !ticket.allowReinstall) fail(reinstallNotAuthorized);
    }
    if (recoverySSHKey) validateRecoverySSHKey(*recoverySSHKey);
    if (recovery) {
        recovery->validate(now);
        // A recovery image must never go on to erase a disk by itself.
        if (installation && installation->mode == kAutomaticSingleDisk) fail(invalidConfiguration);
        // When both keys are given they must match exactly.
        if (recoverySSHKey && *recoverySSHKey != recovery->recoverySSHKey) fail(invalidConfiguration);
    }
    validateTarnelSettings(tarnelName, wifiNetworks);
    if (!inputPath.starts_with('/') || !outputPath.starts_with('/')) fail(invalidConfiguration);
    // For example, "/x/img.iso" and "/x/./link", where link points to img.iso, resolve to the same
    // text and are refused.
    if (resolvedLocation(inputPath) == resolvedLocation(outputPath)) fail(invalidConfiguration);
    ticket.validate(now);
}

void PreparationRequest::validateTarnelSettings(std::string_view tarnelName,
                                                std::span<const WiFiNetwork> wifiNetworks) {
    using enum SetupFailure;
    if (!isValidUTF8(tarnelName) || trimWhitespaceAndNewlines(tarnelName).empty()) fail(invalidConfiguration);
    // The length is counted in UTF-16 code units, at most 100, so a character outside the Basic
    // Multilingual Plane counts as two.
    if (utf16Length(tarnelName) > kMaximumNameUTF16Units) fail(invalidConfiguration);
    if (!record_checks::hasNoControlCharacters(tarnelName, record_checks::DeleteCharacter::allowed)) {
        fail(invalidConfiguration);
    }
    if (wifiNetworks.size() > kMaximumNetworks) fail(invalidConfiguration);
    // Every pair is compared, at most 28 pairs with 8 networks. Two SSIDs that canonicallyEqual
    // treats as the same reject the request.
    for (std::size_t i = 0; i < wifiNetworks.size(); ++i) {
        for (std::size_t j = i + 1; j < wifiNetworks.size(); ++j) {
            if (canonicallyEqual(wifiNetworks[i].ssid, wifiNetworks[j].ssid)) fail(invalidConfiguration);
        }
    }
    for (const auto& network : wifiNetworks) network.validate();
}

}  // namespace tarnelsetup
