/*
 * Checks that one line of public-key text names an ssh-ed25519 key. It bounds the line's length,
 * refuses control characters, splits the line on spaces and base64-decodes the second field. It
 * then checks the decoded blob's fixed layout byte by byte. Every failed check throws through
 * fail(invalidConfiguration), and success returns nothing. Fields after the second field are never
 * inspected.
 */
#include "tarnelsetup/recovery_ssh_key.h"

#include <array>
#include <cstring>
#include <vector>

#include "record_checks.h"
#include "tarnelsetup/base64.h"
#include "tarnelsetup/setup_failure.h"

namespace tarnelsetup {
namespace {

constexpr std::size_t kMaximumLineBytes = 512;
constexpr std::string_view kKeyType = "ssh-ed25519";
// RFC 4253 string encoding of the type name, then the 32-byte length of the key that follows.
constexpr std::array<std::uint8_t, 4> kTypeLength{0x00, 0x00, 0x00, 0x0b};
constexpr std::array<std::uint8_t, 4> kKeyLength{0x00, 0x00, 0x00, 0x20};
// The blob is 4 + 11 + 4 + 32 = 51 bytes: the type-length prefix, the 11 bytes of "ssh-ed25519",
// the key-length prefix and the 32-byte key.
constexpr std::size_t kBlobSize = 4 + 11 + 4 + 32;

// Runs of spaces act as one separator, and leading or trailing spaces add no empty field, so "  a
// b " gives {"a", "b"}. Only the space character separates fields, so a tab stays inside a field.
std::vector<std::string_view> spaceSeparatedFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        const auto end = line.find(' ', at);
        fields.push_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) break;
        at = end;
    }
    return fields;
}

}  // namespace

void validateRecoverySSHKey(std::string_view line) {
    using enum SetupFailure;
    if (line.size() > kMaximumLineBytes) fail(invalidConfiguration);
    if (!record_checks::hasNoControlCharacters(line, record_checks::DeleteCharacter::refused)) {
        fail(invalidConfiguration);
    }
    const auto fields = spaceSeparatedFields(line);
    if (fields.size() < 2) fail(invalidConfiguration);
    if (fields[0] != kKeyType) fail(invalidConfiguration);
    const auto blob = decodeBase64(fields[1]);
    if (!blob) fail(invalidConfiguration);
    if (blob->size() != kBlobSize) fail(invalidConfiguration);
    // The offsets 0, 4 and 15 follow the layout above. The exact size check just before keeps all
    // three reads inside the decoded bytes.
    if (std::memcmp(blob->data(), kTypeLength.data(), 4) != 0) fail(invalidConfiguration);
    if (std::memcmp(blob->data() + 4, kKeyType.data(), kKeyType.size()) != 0) fail(invalidConfiguration);
    if (std::memcmp(blob->data() + 15, kKeyLength.data(), 4) != 0) fail(invalidConfiguration);
}

}  // namespace tarnelsetup
