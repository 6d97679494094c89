/*
 * Checks HostMapping::parse, which reads "host:port:address:port" text into a HostMapping and
 * returns nullopt for malformed text, and checks that text() writes each accepted mapping back to
 * the same string.
 */
#include "tarnelsetup/transport_trust.h"

#include <gtest/gtest.h>

namespace tarnelsetup {
namespace {

TEST(TransportTrustTest, ParsesHostMappings) {
    struct Row {
        const char* name;
        std::string text;
        std::optional<HostMapping> expected;
    };
    // Both ports must lie in 1 to 65535 and be decimal. An IPv6 address must be bracketed, or its
    // colons split the fields. The address may be a name. Nothing is trimmed, so a space in the
    // host or a trailing newline is rejected.
    const std::vector<Row> rows{
        {"host onto loopback", "releases.ubuntu.com:443:127.0.0.1:40123",
         HostMapping{"releases.ubuntu.com", 443, "127.0.0.1", 40123}},
        {"bracketed IPv6 address", "cdimage.ubuntu.com:443:[::1]:8443", HostMapping{"cdimage.ubuntu.com", 443, "[::1]", 8443}},
        {"address as a name", "a.test:1:localhost:65535", HostMapping{"a.test", 1, "localhost", 65535}},
        {"empty", "", std::nullopt},
        {"three parts", "a.test:443:127.0.0.1", std::nullopt},
        {"five parts", "a.test:443:127.0.0.1:1:2", std::nullopt},
        {"empty host", ":443:127.0.0.1:1", std::nullopt},
        {"port zero", "a.test:0:127.0.0.1:1", std::nullopt},
        {"port too large", "a.test:443:127.0.0.1:65536", std::nullopt},
        {"port not a number", "a.test:https:127.0.0.1:1", std::nullopt},
        {"space in host", "a test:443:127.0.0.1:1", std::nullopt},
        {"trailing newline", "a.test:443:127.0.0.1:1\n", std::nullopt},
        {"unbracketed IPv6", "a.test:443:::1:1", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto parsed = HostMapping::parse(row.text);
        EXPECT_EQ(parsed, row.expected) << row.name;
        if (parsed) {
            // Every accepted row must round-trip exactly through text().
            EXPECT_EQ(parsed->text(), row.text) << row.name;
        }
    }
}

}  // namespace
}  // namespace tarnelsetup
