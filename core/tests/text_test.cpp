/*
 * Checks the Unicode text helpers: UTF-16 length, grapheme counting, Unicode-aware trimming and
 * whitespace detection, canonical equivalence and composition, whole-string regex matching and
 * UTF-8 validation.
 */
#include "tarnelsetup/text.h"

#include <gtest/gtest.h>
#include <re2/re2.h>

namespace tarnelsetup {
namespace {

TEST(TextTest, UTF16LengthCountsAstralCharactersTwice) {
    EXPECT_EQ(utf16Length(""), 0u);
    EXPECT_EQ(utf16Length("abc"), 3u);
    EXPECT_EQ(utf16Length("\u00e9"), 1u);
    // U+1F600 lies beyond the Basic Multilingual Plane and takes a surrogate pair in UTF-16, so
    // one code point counts as 2.
    EXPECT_EQ(utf16Length("\U0001F600"), 2u);
}

TEST(TextTest, GraphemesCountUserCharacters) {
    // A base letter plus a combining acute accent is two code points but one grapheme.
    EXPECT_EQ(graphemeCount("e\u0301"), 1u);
    EXPECT_EQ(graphemeCount("\U0001F1E9\U0001F1EA"), 1u);  // one flag
    EXPECT_EQ(graphemeCount("ab"), 2u);
}

TEST(TextTest, TrimUsesUnicodeWhiteSpace) {
    EXPECT_EQ(trimWhitespaceAndNewlines("  a b\n"), "a b");
    // The ideographic space and the no-break space count as white space, which an ASCII-only trim
    // would leave in place.
    EXPECT_EQ(trimWhitespaceAndNewlines("\u3000x\u00a0"), "x");
    EXPECT_EQ(trimWhitespaceAndNewlines("\n\t "), "");
    // U+2028, the line separator, counts as a newline.
    EXPECT_TRUE(containsWhitespaceOrNewline("a\u2028b"));
    EXPECT_FALSE(containsWhitespaceOrNewline("ab"));
}

TEST(TextTest, CanonicalEquivalence) {
    EXPECT_TRUE(canonicallyEqual("Caf\u00e9", "Cafe\u0301"));
    EXPECT_FALSE(canonicallyEqual("Cafe", "Caf\u00e9"));
    EXPECT_EQ(canonicalComposition("Cafe\u0301"), "Caf\u00e9");
}

TEST(TextTest, FullMatchNeverAcceptsATrailingNewline) {
    const re2::RE2 pattern("[a-z]+");
    EXPECT_TRUE(fullMatch("abc", pattern));
    // The whole string must match, including any final newline, so "abc\n" fails where a pattern
    // anchored with $ could accept it.
    EXPECT_FALSE(fullMatch("abc\n", pattern));
    EXPECT_FALSE(fullMatch("xabc1", pattern));
}

TEST(TextTest, InvalidUTF8IsRecognised) {
    EXPECT_TRUE(isValidUTF8("plain \u00e9"));
    // C3 opens a two-byte sequence, and no continuation byte follows.
    EXPECT_FALSE(isValidUTF8("\xc3"));
    EXPECT_FALSE(isValidUTF8("\xed\xa0\x80"));  // an encoded surrogate
}

}  // namespace
}  // namespace tarnelsetup
