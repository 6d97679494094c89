/*
 * Pins down which version texts AppVersion::parse accepts and how parsed versions order. Accepted
 * texts have one to four dot-separated decimal components of at most nine digits each, with no
 * leading zeros, signs, prefixes, suffixes or surrounding white space. For an accepted text,
 * text() must give back the input unchanged.
 */
#include "tarnelupdater/app_version.h"

#include <gtest/gtest.h>

namespace tarnelupdater {
namespace {

TEST(AppVersionTest, AcceptsOnlyDottedDecimalVersions) {
    const struct {
        const char* name;
        std::string_view text;
        bool valid;
    } rows[] = {
        {"one component", "1", true},
        {"three components", "1.2.3", true},
        {"four components", "1.2.3.4", true},
        {"zero components", "0.0", true},
        {"nine digits", "999999999.1", true},
        {"five components", "1.2.3.4.5", false},
        {"ten digits", "1234567890", false},
        {"leading zero", "1.02", false},
        {"empty", "", false},
        {"empty component", "1..2", false},
        {"trailing dot", "1.2.", false},
        {"leading v", "v1.2", false},
        {"white space", "1.2 ", false},
        {"line break", "1.2\n", false},
        {"suffix", "1.2-beta", false},
        {"sign", "+1.2", false},
    };
    for (const auto& row : rows) {
        const auto version = AppVersion::parse(row.text);
        EXPECT_EQ(version.has_value(), row.valid) << row.name;
        // Only accepted rows are checked for round-tripping, because a rejected row has no value
        // to read.
        if (version) {
            EXPECT_EQ(version->text(), row.text) << row.name;
        }
    }
}

TEST(AppVersionTest, ComparesComponentByComponentWithMissingOnesZero) {
    const struct {
        const char* name;
        const char* left;
        const char* right;
        std::strong_ordering expected;
    } rows[] = {
        {"equal", "1.0.0", "1.0.0", std::strong_ordering::equal},
        {"fewer components, same version", "1.0", "1.0.0", std::strong_ordering::equal},
        {"patch newer", "1.0.1", "1.0.0", std::strong_ordering::greater},
        {"minor beats patch", "1.1", "1.0.9", std::strong_ordering::greater},
        {"numeric, not textual", "1.10", "1.9", std::strong_ordering::greater},
        {"major older", "0.9.9", "1", std::strong_ordering::less},
        {"fourth component", "1.0.0.1", "1.0.0", std::strong_ordering::greater},
    };
    for (const auto& row : rows) {
        // Every row is a valid version, so the parse results are dereferenced unchecked. "1.0"
        // equals "1.0.0" because the missing third component counts as zero, and "1.10" beats
        // "1.9" because 10 is greater than 9 as a number.
        EXPECT_EQ(*AppVersion::parse(row.left) <=> *AppVersion::parse(row.right), row.expected) << row.name;
    }
}

}  // namespace
}  // namespace tarnelupdater
