/*
 * Tests parseLaunchArguments with a table of argument lists. Each list is either accepted,
 * yielding a fixture origin and links, or refused with an error message.
 */
#include "tarnelsetupui/launch_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnelsetup::ui {
namespace {

TEST(LaunchOptions, ParsesOrRefuses) {
    struct Row {
        std::string name;
        QStringList arguments;
        bool accepted;
        QString origin;
        QStringList links;
    };
    // Only words in the app's own link scheme are kept as links, whatever their letter case, and
    // other plain words are dropped. The CA, catalog and payload options are refused without an
    // origin. The origin, given as the next word or after =, must be https with no path, query or
    // user, and must not be empty. Unknown options are refused, and an appearance of sepia is
    // refused while dark is accepted.
    const std::vector<Row> rows{
        {"nothing", {}, true, {}, {}},
        {"a link", {"corvane-tarnel-setup://new"}, true, {}, {"corvane-tarnel-setup://new"}},
        {"a link in capitals", {"CORVANE-TARNEL-SETUP://new"}, true, {}, {"CORVANE-TARNEL-SETUP://new"}},
        {"other words are dropped", {"https://example.com", "file"}, true, {}, {}},
        {"origin", {"--fixture-origin", "https://127.0.0.1:8443"}, true, "https://127.0.0.1:8443", {}},
        {"origin with =", {"--fixture-origin=https://127.0.0.1:8443"}, true, "https://127.0.0.1:8443", {}},
        {"origin and the rest",
         {"--fixture-origin", "https://localhost", "--fixture-ca", "/ca.pem", "--fixture-catalog", "/c.json",
          "--fixture-payload", "/payload"},
         true,
         "https://localhost",
         {}},
        {"CA without origin", {"--fixture-ca", "/ca.pem"}, false, {}, {}},
        {"catalog without origin", {"--fixture-catalog=/c.json"}, false, {}, {}},
        {"payload without origin", {"--fixture-payload", "/p"}, false, {}, {}},
        {"plain http origin", {"--fixture-origin", "http://127.0.0.1"}, false, {}, {}},
        {"origin with a path", {"--fixture-origin", "https://127.0.0.1/x"}, false, {}, {}},
        {"origin with a query", {"--fixture-origin", "https://127.0.0.1?x"}, false, {}, {}},
        {"origin with a user", {"--fixture-origin", "https://me@127.0.0.1"}, false, {}, {}},
        {"origin without value", {"--fixture-origin"}, false, {}, {}},
        {"empty value", {"--fixture-origin="}, false, {}, {}},
        {"unknown option", {"--verbose"}, false, {}, {}},
        {"appearance dark", {"--appearance", "dark"}, true, {}, {}},
        {"appearance odd", {"--appearance", "sepia"}, false, {}, {}},
    };
    for (const auto& row : rows) {
        const auto parsed = parseLaunchArguments(row.arguments);
        // Fatal on mismatch, and prints the parse error to explain an unexpected refusal.
        ASSERT_EQ(parsed.options.has_value(), row.accepted) << row.name << ": " << parsed.error.toStdString();
        if (!parsed.options) {
            // Each refusal must carry a non-empty error.
            EXPECT_FALSE(parsed.error.isEmpty()) << row.name;
            continue;
        }
        // An absent origin compares as an empty string.
        EXPECT_EQ(parsed.options->fixtureOrigin.value_or(QString()), row.origin) << row.name;
        EXPECT_EQ(parsed.options->links, row.links) << row.name;
    }
}

}  // namespace
}  // namespace tarnelsetup::ui
