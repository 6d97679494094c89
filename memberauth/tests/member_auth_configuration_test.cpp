/*
 * Tests the member-auth configuration in three parts: which base URLs, callback schemes and hosts,
 * native client identifiers and time-outs count as valid; how endpoint paths are joined onto a
 * base URL; and how the sign-in configuration JSON decodes. Each validity row changes one field of
 * a fresh sample configuration, so every other field keeps the accepted default.
 */
#include "corvanememberauth/member_auth_configuration.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "support/member_auth_fixtures.h"
#include "tarnelsetup/json_reading.h"

namespace corvanememberauth {
namespace {

using tarnelsetup::URL;

TEST(MemberAuthConfigurationTest, ValidityTable) {
    struct Row {
        std::string name;
        std::function<void(MemberAuthConfiguration&)> change;
        bool valid;
    };
    // origin returns a change that replaces the base URL. Its text must parse, because the parse
    // result is dereferenced without a check.
    const auto origin = [](const char* text) {
        return [text](MemberAuthConfiguration& c) { c.baseURL = *URL::parse(text); };
    };
    // Taken together, the rows set these rules. The base must be https with a host and no user,
    // password, query or fragment, though a path is allowed. The scheme must start with a letter
    // and contain no underscore; one letter is enough. The host must not be empty. The client
    // identifier must be 2 to 64 characters, with capitals, hyphens and a trailing newline
    // rejected. Zero and NaN time-outs are rejected.
    const std::vector<Row> rows{
        {"application's", [](MemberAuthConfiguration&) {}, true},
        {"base path", origin("https://corvane.example/api/"), true},
        {"http", origin("http://corvane.example"), false},
        {"no host", origin("https:/x"), false},
        {"user", origin("https://u@corvane.example"), false},
        {"password", origin("https://u:p@corvane.example"), false},
        {"query", origin("https://corvane.example?q"), false},
        {"fragment", origin("https://corvane.example#"), false},
        {"one-letter scheme", [](MemberAuthConfiguration& c) { c.callbackScheme = "c"; }, true},
        {"scheme starting with digit", [](MemberAuthConfiguration& c) { c.callbackScheme = "1c"; }, false},
        {"scheme with underscore", [](MemberAuthConfiguration& c) { c.callbackScheme = "c_s"; }, false},
        {"empty scheme", [](MemberAuthConfiguration& c) { c.callbackScheme = ""; }, false},
        {"empty host", [](MemberAuthConfiguration& c) { c.callbackHost = ""; }, false},
        {"two-letter client", [](MemberAuthConfiguration& c) { c.nativeClientIdentifier = "ab"; }, true},
        {"one-letter client", [](MemberAuthConfiguration& c) { c.nativeClientIdentifier = "a"; }, false},
        {"capital in client", [](MemberAuthConfiguration& c) { c.nativeClientIdentifier = "Tarnel"; }, false},
        {"hyphen in client", [](MemberAuthConfiguration& c) { c.nativeClientIdentifier = "tarnel-setup"; }, false},
        {"64-character client", [](MemberAuthConfiguration& c) { c.nativeClientIdentifier = "a" + std::string(63, 'b'); },
         true},
        {"65-character client", [](MemberAuthConfiguration& c) { c.nativeClientIdentifier = "a" + std::string(64, 'b'); },
         false},
        {"client with trailing newline", [](MemberAuthConfiguration& c) { c.nativeClientIdentifier = "tarnel_setup\n"; },
         false},
        {"zero time-out", [](MemberAuthConfiguration& c) { c.requestTimeout = 0; }, false},
        {"NaN time-out",
         [](MemberAuthConfiguration& c) { c.requestTimeout = std::numeric_limits<double>::quiet_NaN(); }, false},
    };
    for (const auto& row : rows) {
        auto configuration = testing::sampleConfiguration();
        row.change(configuration);
        EXPECT_EQ(configuration.isValid(), row.valid) << row.name;
    }
}

// The rows show how a base and a path are joined. The base's query and fragment are dropped, and
// slashes at the join collapse to one while '//' inside either part is kept. A trailing slash is
// removed unless the path would be empty, and the port is kept. A space and '?' in the path are
// percent-encoded. Example: "/base/" plus "/v1/x/" gives "/base/v1/x", and an empty path on a bare
// host gives "/".
TEST(MemberAuthConfigurationTest, EndpointRuleTable) {
    struct Row {
        std::string base;
        std::string path;
        std::string expected;
    };
    const std::vector<Row> rows{
        {"https://corvane.example", "/v1/auth/tarnel-setup/exchange", "https://corvane.example/v1/auth/tarnel-setup/exchange"},
        {"https://corvane.example/", "/v1/x", "https://corvane.example/v1/x"},
        {"https://corvane.example/base/", "/v1/x/", "https://corvane.example/base/v1/x"},
        {"https://corvane.example///", "v1", "https://corvane.example/v1"},
        {"https://corvane.example/base/", "", "https://corvane.example/base"},
        {"https://corvane.example", "", "https://corvane.example/"},
        {"https://corvane.example:8443/a//b/?q=1#f", "/c//d", "https://corvane.example:8443/a//b/c//d"},
        {"https://corvane.example", "/odd path?", "https://corvane.example/odd%20path%3F"},
    };
    for (const auto& row : rows) {
        auto url = MemberAuthConfiguration::endpointURL(*URL::parse(row.base), row.path);
        // A join that returns no URL stops the test, since the next line dereferences the result.
        ASSERT_TRUE(url) << row.base << " + " << row.path;
        EXPECT_EQ(url->string(), row.expected) << row.base << " + " << row.path;
    }
}

// The decoder requires a boolean enabled flag and ignores unknown members such as "x". The key and
// page are optional, and null decodes to nullopt. The page accessor yields nothing when the page
// is absent or not a URL. An empty object, a string or null flag, an array, or non-JSON text
// throws JSONDecodingError.
TEST(MemberAuthConfigurationTest, ClerkConfigDecoding) {
    auto full = decodeClerkConfig(R"({"publishableKey":"pk","clerkEnabled":true,"signInUrl":"/sign-in","x":1})");
    EXPECT_EQ(full, (MemberAuthClerkConfig{"pk", true, "/sign-in"}));
    EXPECT_EQ(full.signInURL()->path(), "/sign-in");
    auto minimal = decodeClerkConfig(R"({"clerkEnabled":true})");
    EXPECT_EQ(minimal, (MemberAuthClerkConfig{std::nullopt, true, std::nullopt}));
    EXPECT_FALSE(minimal.signInURL());
    EXPECT_EQ(decodeClerkConfig(R"({"clerkEnabled":false,"signInUrl":null})").signInURLString, std::nullopt);
    EXPECT_FALSE((MemberAuthClerkConfig{std::nullopt, true, "not a url"}).signInURL());
    for (const char* bad : {R"({})", R"({"clerkEnabled":"true"})", R"({"clerkEnabled":null})", "[]", "x"}) {
        EXPECT_THROW(decodeClerkConfig(bad), tarnelsetup::JSONDecodingError) << bad;
    }
}

}  // namespace
}  // namespace corvanememberauth
