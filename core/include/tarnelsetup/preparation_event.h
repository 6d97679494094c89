// PreparationEvent and PreparationResult: what a long operation tells its caller. Plain values. Neither ever
// carries network settings, ticket codes or passwords, so both may be printed and logged.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tarnelsetup {

// The phase names, spelled as they appear on the wire.
namespace PreparationPhase {
inline constexpr std::string_view downloading = "downloading";
inline constexpr std::string_view verifyingDownload = "verifying_download";
inline constexpr std::string_view verifyingSource = "verifying_source";
inline constexpr std::string_view checkingLayout = "checking_layout";
inline constexpr std::string_view verifyingPayload = "verifying_payload";
inline constexpr std::string_view writingPrivateSetup = "writing_private_setup";
inline constexpr std::string_view assemblingImage = "assembling_image";
inline constexpr std::string_view verifyingExport = "verifying_export";
inline constexpr std::string_view complete = "complete";
inline constexpr std::string_view failed = "failed";
}  // namespace PreparationPhase

struct PreparationEvent {
    std::string phase;
    std::optional<double> progress;   // 0.0 to 1.0; no value when the phase has no measurable progress
    std::optional<std::string> code;  // a SetupFailure code, only in the failure record

    bool operator==(const PreparationEvent&) const = default;

    // "phase" always; the optional keys only with a value (never null).
    nlohmann::json toJSON() const;
    // "phase" required; "progress" and "code" absent or null read as no value. Throws JSONDecodingError.
    static PreparationEvent fromJSON(const nlohmann::json& value);
};

// Called from the operation's own thread; must be safe to call concurrently with the caller's work.
using PreparationEventHandler = std::function<void(const PreparationEvent&)>;

struct PreparationResult {
    std::string path;    // the finished image (the request's output path)
    std::string sha256;  // 64 lower-case hexadecimal characters
    std::int64_t bytes = 0;
    bool fixture = false;
    std::optional<std::string> connectionMode;  // "corvane"
    std::optional<std::string> imageMode;       // "install" or "access-recovery"

    bool operator==(const PreparationResult&) const = default;

    // The four required keys always; the optional ones only with a value.
    nlohmann::json toJSON() const;
    // "path", "sha256", "bytes" (integer), "fixture" required; the optional keys absent or null read as no
    // value. Throws JSONDecodingError.
    static PreparationResult fromJSON(const nlohmann::json& value);
};

}  // namespace tarnelsetup
