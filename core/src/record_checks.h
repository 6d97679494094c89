// Small text rules that several record checks share.
#pragma once

#include <string_view>

namespace tarnelsetup::record_checks {

enum class DeleteCharacter { allowed, refused };

// True when the text is valid UTF-8 with no scalar below U+0020 (and no U+007F when refused). Text that is
// not UTF-8 never passes: it cannot be a name, password or key line.
bool hasNoControlCharacters(std::string_view text, DeleteCharacter deleteCharacter);

}  // namespace tarnelsetup::record_checks
