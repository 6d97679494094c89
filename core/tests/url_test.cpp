#include "tarnelsetup/url.h"

#include <gtest/gtest.h>

namespace tarnelsetup {
namespace {

struct ParseRow {
    std::string name;
    std::string text;
    bool parses;
    std::string scheme;  // "-" when absent
    std::string host;    // "-" when absent
    std::string path;
    std::string query;  // "-" when absent
};

std::string orDash(const std::optional<std::string>& value) { return value.value_or("-"); }

TEST(URLTest, ParsesComponentsAndRefusesMalformedText) {
    const std::vector<ParseRow> rows{
        {"origin", "https://corvane.example", true, "https", "corvane.example", "", "-"},
        {"path query fragment", "https://h.example:8443/a/b?x=1#f", true, "https", "h.example", "/a/b", "x=1"},
        {"custom scheme with host", "corvane-tarnel-setup://auth?state=S", true, "corvane-tarnel-setup", "auth", "",
         "state=S"},
        {"no authority", "corvane-tarnel-setup:auth?state=S", true, "corvane-tarnel-setup", "-", "auth", "state=S"},
        {"empty authority", "corvane-tarnel-setup:///auth?", true, "corvane-tarnel-setup", "", "/auth", ""},
        {"relative path", "/sign-in", true, "-", "-", "/sign-in", "-"},
        {"ipv6 literal", "https://[::1]:8443/", true, "https", "[::1]", "/", "-"},
        {"empty text", "", true, "-", "-", "", "-"},
        {"empty port", "https://h.example:/", false, "", "", "", ""},
        {"space", "https://h.example/a b", false, "", "", "", ""},
        {"bad escape", "https://h.example/%zz", false, "", "", "", ""},
        {"truncated escape", "https://h.example/%4", false, "", "", "", ""},
        {"scheme starting with digit", "1https://h.example", false, "", "", "", ""},
        {"letters in port", "https://h.example:80a/", false, "", "", "", ""},
        {"two at signs", "https://a@b@h.example/", false, "", "", "", ""},
        {"unclosed ipv6", "https://[::1/", false, "", "", "", ""},
        {"newline", "https://h.example/\n", false, "", "", "", ""},
    };
    for (const auto& row : rows) {
        auto url = URL::parse(row.text);
        ASSERT_EQ(url.has_value(), row.parses) << row.name;
        if (!url) continue;
        EXPECT_EQ(orDash(url->scheme()), row.scheme) << row.name;
        EXPECT_EQ(orDash(url->host()), row.host) << row.name;
        EXPECT_EQ(url->path(), row.path) << row.name;
        EXPECT_EQ(orDash(url->query()), row.query) << row.name;
        EXPECT_EQ(url->string(), row.text) << row.name;
    }
}

TEST(URLTest, SplitsUserPasswordPortAndFragment) {
    auto url = URL::parse("https://me:secret@h.example:443/p#");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->user(), "me");
    EXPECT_EQ(url->password(), "secret");
    EXPECT_EQ(url->port(), 443);
    EXPECT_EQ(url->fragment(), "");
    auto noPassword = URL::parse("https://me@h.example/");
    ASSERT_TRUE(noPassword);
    EXPECT_EQ(noPassword->user(), "me");
    EXPECT_FALSE(noPassword->password());
}

TEST(URLTest, ResolvesReferencesAgainstABase) {
    const auto base = *URL::parse("https://corvane.example/base/page?q=1");
    const std::vector<std::pair<std::string, std::string>> rows{
        {"/sign-in", "https://corvane.example/sign-in"},
        {"sign-in", "https://corvane.example/base/sign-in"},
        {"../up", "https://corvane.example/up"},
        {"", "https://corvane.example/base/page?q=1"},
        {"?x=2", "https://corvane.example/base/page?x=2"},
        {"//other.example/p", "https://other.example/p"},
        {"http://plain.example/a/./b/../c", "http://plain.example/a/c"},
        {"s:a/..//b:%43", "s:/.//b:%43"},
    };
    for (const auto& [reference, expected] : rows) {
        auto resolved = URL::parse(reference)->resolvedAgainst(base);
        ASSERT_TRUE(resolved) << reference;
        EXPECT_EQ(resolved->string(), expected) << reference;
        const auto reread = URL::parse(resolved->string());
        ASSERT_TRUE(reread) << reference;
        EXPECT_EQ(reread->host(), resolved->host()) << reference;
        EXPECT_EQ(reread->path(), resolved->path()) << reference;
    }
    EXPECT_EQ(URL::parse("x")->resolvedAgainst(*URL::parse("https://h.example"))->string(), "https://h.example/x");
    EXPECT_EQ(URL::parse("..//b")->resolvedAgainst(*URL::parse("s:a/c"))->string(), "s:/.//b");
    EXPECT_FALSE(URL::parse("x")->resolvedAgainst(*URL::parse("/relative")));
}

TEST(URLTest, QueryItemsArePercentDecodedAndKeepPlus) {
    auto items = URL::parse("s://h?a=1&b&c=x%20y+z&=v&d=")->queryItems();
    ASSERT_TRUE(items);
    const std::vector<URLQueryItem> expected{
        {"a", "1"}, {"b", std::nullopt}, {"c", "x y+z"}, {"", "v"}, {"d", ""}};
    EXPECT_EQ(*items, expected);
    EXPECT_EQ(URL::parse("s://h?")->queryItems()->size(), 0u);
    EXPECT_FALSE(URL::parse("s://h")->queryItems());
    EXPECT_FALSE(URL::parse("s://h?a=%FF")->queryItems()) << "not UTF-8";
}

TEST(URLTest, EncodesPathsAndQueryParts) {
    EXPECT_EQ(percentEncodedPath("/v1/a b?#%"), "/v1/a%20b%3F%23%25");
    EXPECT_EQ(percentEncodedQueryPart("a+b=c&d/e"), "a%2Bb%3Dc%26d/e");
    EXPECT_EQ(percentDecoded("a%2Bb"), "a+b");
    EXPECT_FALSE(percentDecoded("%"));
}

}  // namespace
}  // namespace tarnelsetup
