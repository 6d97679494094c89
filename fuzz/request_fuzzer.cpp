// Feeds arbitrary bytes to everything that reads a request document: the JSON reader, the record decoders,
// the request check and the pairing document, plus the strict text parsers on the raw bytes. Any crash, leak,
// sanitizer report or broken round trip is a finding.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_support.h"
#include "tarnelsetup/base64.h"
#include "tarnelsetup/internet_date.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/records.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/url_components.h"

namespace {

using namespace tarnelsetup;
using fuzzsupport::require;

// The command-line tool reads at most this much of a request.
constexpr std::size_t kMaximumRequestSize = 32768;

void checkTextParsers(std::string_view text) {
    if (const auto time = parseInternetDateTime(text)) {
        // A parsed instant formats to text that parses again (fraction and offset dropped). An offset can
        // carry the instant of year 0000 or 9999 out of the years the format covers; those have no text to
        // check.
        const std::chrono::year year =
            std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(*time)).year();
        if (year >= std::chrono::year(0) && year <= std::chrono::year(9999)) {
            const auto second = parseInternetDateTime(formatInternetDateTime(*time));
            require(second && *second == std::chrono::floor<std::chrono::seconds>(*time));
        }
    }
    (void)parseURLComponents(text);
    (void)isSecureOrigin(text);
    (void)decodeBase64(text);
    try {
        validateRecoverySSHKey(text);
    } catch (const SetupError& error) {
        require(error.failure() == SetupFailure::invalidConfiguration);
    }
}

void checkRequest(std::string_view text, Timestamp now) {
    PreparationRequest request;
    try {
        request = PreparationRequest::fromJSON(parseJSON(text));
    } catch (const JSONDecodingError&) {
        return;
    }
    // Whatever decodes writes back to a document that decodes to the same request.
    const nlohmann::json written = request.toJSON();
    require(PreparationRequest::fromJSON(parseJSON(writeJSON(written))).toJSON() == written);

    bool valid = true;
    try {
        request.validate(now);
    } catch (const SetupError&) {
        valid = false;
    }
    if (!valid) return;
    const std::string document = request.provisioningDocumentData();
    const auto read = PreparationRequest::ProvisioningDocument::fromJSON(parseJSON(document));
    require(writeJSON(read.toJSON()) == document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaximumRequestSize) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkTextParsers(text);
    checkRequest(text, *parseInternetDateTime("2025-06-01T12:00:00Z"));
    return 0;
}
