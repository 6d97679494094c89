#include "tarnelsetup/url_components.h"

#include <gtest/gtest.h>

namespace tarnelsetup {
namespace {

TEST(URLComponentsTest, ParsesTheComponents) {
    const auto url = parseURLComponents("https://user:pw@host.example:8443/a/b?q=1#frag");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "https");
    EXPECT_EQ(url->user, "user");
    EXPECT_EQ(url->password, "pw");
    EXPECT_EQ(url->host, "host.example");
    EXPECT_EQ(url->port, 8443);
    EXPECT_EQ(url->path, "/a/b");
    EXPECT_EQ(url->query, "q=1");
    EXPECT_EQ(url->fragment, "frag");

    const auto relative = parseURLComponents("host.example/path");
    ASSERT_TRUE(relative);
    EXPECT_FALSE(relative->scheme);
    EXPECT_FALSE(relative->host);
    EXPECT_EQ(relative->path, "host.example/path");

    const auto bare = parseURLComponents("https://h?#");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->query, "");
    EXPECT_EQ(bare->fragment, "");
}

TEST(URLComponentsTest, SecureOriginTable) {
    struct Row {
        const char* name;
        const char* text;
        bool expected;
    };
    const std::vector<Row> rows{
        {"host only", "https://corvane.example", true},
        {"root path", "https://corvane.example/", true},
        {"port", "https://corvane.example:8443", true},
        {"port and root path", "https://corvane.example:8443/", true},
        {"IPv4 host", "https://127.0.0.1:4443", true},
        {"IPv6 host", "https://[::1]:4443/", true},
        {"longer path", "https://corvane.example/api", false},
        {"double slash path", "https://corvane.example//", false},
        {"http", "http://corvane.example", false},
        {"upper-case scheme", "HTTPS://corvane.example", false},
        {"no scheme", "corvane.example", false},
        {"scheme-relative", "//corvane.example", false},
        {"user", "https://me@corvane.example", false},
        {"empty user", "https://@corvane.example", false},
        {"user and password", "https://me:pw@corvane.example", false},
        {"query", "https://corvane.example?x=1", false},
        {"empty query", "https://corvane.example/?", false},
        {"fragment", "https://corvane.example#top", false},
        {"empty fragment", "https://corvane.example#", false},
        {"no host", "https://", false},
        {"no host with port", "https://:443", false},
        {"empty port", "https://corvane.example:", false},
        {"port out of range", "https://corvane.example:65536", false},
        {"port not numeric", "https://corvane.example:https", false},
        {"space", "https://corvane example", false},
        {"trailing newline", "https://corvane.example\n", false},
        {"non-ASCII host", "https://corv\u00e1ne.example", false},
        {"broken percent escape", "https://corvane.example/%zz", false},
        {"unclosed IPv6", "https://[::1", false},
        {"empty", "", false},
    };
    for (const auto& row : rows) EXPECT_EQ(isSecureOrigin(row.text), row.expected) << row.name;
}

}  // namespace
}  // namespace tarnelsetup
