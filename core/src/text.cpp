/*
 * UTF-8 helpers over ICU and RE2: validity, UTF-16 length, grapheme count, trimming, whitespace
 * detection, canonical equality, NFC composition and regex full match. nextCodePoint assumes valid
 * input, so callers that decode check validity first. On invalid text they return the input
 * unchanged or false.
 */
#include "tarnelsetup/text.h"

#include <re2/re2.h>
#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <memory>

namespace tarnelsetup {
namespace {

icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// Decodes the code point at `offset`, moving it past the character. Text is known to be valid UTF-8.
UChar32 nextCodePoint(std::string_view text, std::size_t& offset) {
    int32_t i = static_cast<int32_t>(offset);
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
    offset = static_cast<std::size_t>(i);
    return c;
}

}  // namespace

bool isValidUTF8(std::string_view text) {
    int32_t i = 0;
    const auto length = static_cast<int32_t>(text.size());
    // ICU indexes with int32 offsets, so longer text is refused before the cast length is used.
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, length, c);
        // U8_NEXT yields a negative code point for an ill-formed sequence.
        if (c < 0) return false;
    }
    return true;
}

// Code points above 0xFFFF take a surrogate pair, so "a" followed by an emoji counts 1 + 2 = 3.
// The input must already be valid UTF-8.
std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        UChar32 c = nextCodePoint(text, offset);
        units += (c > 0xFFFF) ? 2 : 1;
    }
    return units;
}

std::size_t graphemeCount(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // If ICU cannot create the break iterator, the UTF-16 length stands in as the count.
    if (U_FAILURE(status)) return utf16Length(text);
    icu::UnicodeString unicode = toUnicode(text);
    it->setText(unicode);
    std::size_t count = 0;
    it->first();
    while (it->next() != icu::BreakIterator::DONE) ++count;
    return count;
}

std::string_view trimSpacesAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string trimWhitespaceAndNewlines(std::string_view text) {
    // Invalid UTF-8 is returned untouched.
    if (!isValidUTF8(text)) return std::string(text);
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!u_hasBinaryProperty(nextCodePoint(text, next), UCHAR_WHITE_SPACE)) break;
        begin = next;
    }
    std::size_t end = begin;
    std::size_t offset = begin;
    while (offset < text.size()) {
        UChar32 c = nextCodePoint(text, offset);
        // end tracks the offset just past the last non-whitespace character. All-whitespace text
        // leaves end equal to begin, giving an empty result.
        if (!u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) end = offset;
    }
    return std::string(text.substr(begin, end - begin));
}

bool containsWhitespaceOrNewline(std::string_view text) {
    // Invalid UTF-8 is reported as holding no whitespace.
    if (!isValidUTF8(text)) return false;
    std::size_t offset = 0;
    while (offset < text.size()) {
        if (u_hasBinaryProperty(nextCodePoint(text, offset), UCHAR_WHITE_SPACE)) return true;
    }
    return false;
}

bool canonicallyEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    if (!isValidUTF8(a) || !isValidUTF8(b)) return false;
    // When ICU cannot normalise, the texts count as equal: the callers refuse duplicates, and refusing is the
    // safe answer when equivalence cannot be ruled out.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return true;
    icu::UnicodeString left = nfd->normalize(toUnicode(a), status);
    icu::UnicodeString right = nfd->normalize(toUnicode(b), status);
    // A failure from either normalisation counts as equal, following the rule above.
    return U_FAILURE(status) || left == right;
}

std::string canonicalComposition(std::string_view text) {
    // Invalid input, a missing normaliser or a normalisation failure all return the text
    // unchanged.
    if (!isValidUTF8(text)) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::string(text);
    icu::UnicodeString composed = nfc->normalize(toUnicode(text), status);
    if (U_FAILURE(status)) return std::string(text);
    std::string out;
    composed.toUTF8String(out);
    return out;
}

bool fullMatch(std::string_view text, const re2::RE2& pattern) {
    // FullMatch anchors the pattern to the whole text, not a substring.
    return re2::RE2::FullMatch(re2::StringPiece(text.data(), text.size()), pattern);
}

}  // namespace tarnelsetup
