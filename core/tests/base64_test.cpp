/*
 * Checks encodeBase64 against standard padded output for 0 to 4 bytes, the '+' and '/' digits and
 * zero bytes. It then round-trips all 256 byte values through decodeBase64.
 */
#include "tarnelsetup/base64.h"

#include <gtest/gtest.h>

namespace tarnelsetup {
namespace {

TEST(Base64Test, EncodesPaddedStandardText) {
    struct Row {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    const std::vector<Row> rows{
        {"empty", "", ""},
        {"one byte", "a", "YQ=="},
        {"two bytes", "ab", "YWI="},
        {"three bytes", "abc", "YWJj"},
        {"four bytes", "abcd", "YWJjZA=="},
        {"plus and slash", "\xfb\xff\xbf", "+/+/"},
        {"zero bytes", std::string(4, '\0'), "AAAAAA=="},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(encodeBase64(row.bytes), row.expected) << row.name;
    }
    std::string every;
    // Each value from 0 to 255 appears once, so the round trip includes the bytes above 0x7f,
    // which are negative in a signed char.
    for (int i = 0; i < 256; ++i) every += static_cast<char>(i);
    const auto decoded = decodeBase64(encodeBase64(every));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), every);
}

}  // namespace
}  // namespace tarnelsetup
