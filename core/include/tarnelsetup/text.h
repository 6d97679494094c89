// Text rules shared by the validators: UTF-8 well-formedness, Unicode white space, canonical equivalence,
// UTF-16 and grapheme lengths (ICU), and whole-string pattern matching (RE2, linear time on outside input).
// All functions are pure and thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace re2 {
class RE2;
}

namespace tarnelsetup {

bool isValidUTF8(std::string_view text);

// Number of UTF-16 code units of valid UTF-8 text (astral characters count 2).
std::size_t utf16Length(std::string_view text);

// Number of user-perceived characters (extended grapheme clusters) of valid UTF-8 text.
std::size_t graphemeCount(std::string_view text);

// The text without leading and trailing characters of the Unicode White_Space property (which includes the
// line breaks).
std::string trimWhitespaceAndNewlines(std::string_view text);

// The text without leading and trailing spaces and tabs (ASCII only; other white space is kept).
std::string_view trimSpacesAndTabs(std::string_view text);

// True when the text holds any character of the Unicode White_Space property.
bool containsWhitespaceOrNewline(std::string_view text);

// Canonical equivalence: equal after canonical decomposition (NFD). Invalid UTF-8 compares bytewise. Texts
// that ICU fails to normalise count as equal, so that a rule against duplicates refuses them.
bool canonicallyEqual(std::string_view a, std::string_view b);

// The NFC form of valid UTF-8 text; the text unchanged when it is not valid UTF-8.
std::string canonicalComposition(std::string_view text);

// Whole-string match: the pattern must cover all of `text` (so "$" can never accept a trailing newline).
bool fullMatch(std::string_view text, const re2::RE2& pattern);

}  // namespace tarnelsetup
