#include "record_checks.h"

#include "tarnelsetup/text.h"

namespace tarnelsetup::record_checks {

bool hasNoControlCharacters(std::string_view text, DeleteCharacter deleteCharacter) {
    if (!isValidUTF8(text)) return false;
    // In valid UTF-8 these bytes only ever stand for themselves.
    for (unsigned char c : text) {
        if (c < 0x20) return false;
        if (c == 0x7f && deleteCharacter == DeleteCharacter::refused) return false;
    }
    return true;
}

}  // namespace tarnelsetup::record_checks
