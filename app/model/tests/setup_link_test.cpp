/*
 * Feeds parseSetupLink a table of raw strings and compares each result with an expected SetupLink
 * or nullopt. Only the exact lowercase scheme with the host new or reinstall is accepted. A
 * reinstall link is read from the first tarnel query item, after percent-decoding. Its value must
 * be helper_ followed by 1 to 80 characters; letters, digits, dashes and underscores pass, while a
 * full stop, a space or an encoded newline make the whole link fail.
 */
#include <gtest/gtest.h>

#include "tarnelapp/setup_link.h"

namespace tarnelapp {
namespace {

// Builds the expected reinstall result for an id, wrapped in optional so it compares directly with
// what parseSetupLink returns.
std::optional<SetupLink> reinstall(const char* id) {
    return SetupLink{SetupLink::Kind::reinstall, QString::fromUtf8(id)};
}

// The link table, read from raw text; the model's own table (busy, the wizard it starts) is in
// setup_model_wizard_test.cpp.
TEST(SetupLinkTest, ReadsOnlyWellFormedLinksOfTheExactScheme) {
    // The bound counts characters after the helper_ prefix: id80 is helper_ followed by 80 a's, 87
    // characters in all and accepted, while id81 has one more and is rejected.
    const std::string id80 = "helper_" + std::string(80, 'a');
    const std::string id81 = "helper_" + std::string(81, 'a');
    // A default SetupLink{} is the expected result for the new link. The two rows with repeated
    // tarnel items show that only the first one is read, even when it is invalid.
    const struct {
        const char* name;
        std::string text;
        std::optional<SetupLink> expected;
    } rows[] = {
        {"new", "corvane-tarnel-setup://new", SetupLink{}},
        {"scheme in other letter case", "CORVANE-tarnel-setup://new", std::nullopt},
        {"other scheme", "https://new", std::nullopt},
        {"host in capitals", "corvane-tarnel-setup://NEW", std::nullopt},
        {"no host", "corvane-tarnel-setup:new", std::nullopt},
        {"other host", "corvane-tarnel-setup://auth?code=1", std::nullopt},
        {"reinstall", "corvane-tarnel-setup://reinstall?tarnel=helper_abc", reinstall("helper_abc")},
        {"80 characters after the prefix", "corvane-tarnel-setup://reinstall?tarnel=" + id80,
         reinstall(id80.c_str())},
        {"81 characters after the prefix", "corvane-tarnel-setup://reinstall?tarnel=" + id81, std::nullopt},
        {"nothing after the prefix", "corvane-tarnel-setup://reinstall?tarnel=helper_", std::nullopt},
        {"a full stop", "corvane-tarnel-setup://reinstall?tarnel=helper_a.b", std::nullopt},
        {"an encoded trailing newline", "corvane-tarnel-setup://reinstall?tarnel=helper_abc%0A",
         std::nullopt},
        {"an encoded id is decoded", "corvane-tarnel-setup://reinstall?tarnel=helper%5Fabc",
         reinstall("helper_abc")},
        {"dash and underscore", "corvane-tarnel-setup://reinstall?tarnel=helper_A-9_z",
         reinstall("helper_A-9_z")},
        {"other prefix", "corvane-tarnel-setup://reinstall?tarnel=tarnel_abc", std::nullopt},
        {"no query", "corvane-tarnel-setup://reinstall", std::nullopt},
        {"no tarnel item", "corvane-tarnel-setup://reinstall?id=helper_abc", std::nullopt},
        {"an item without a value", "corvane-tarnel-setup://reinstall?tarnel", std::nullopt},
        {"two items: the first counts",
         "corvane-tarnel-setup://reinstall?tarnel=helper_one&tarnel=helper_two", reinstall("helper_one")},
        {"two items: a bad first one is not skipped",
         "corvane-tarnel-setup://reinstall?tarnel=bad&tarnel=helper_two", std::nullopt},
        {"other items first", "corvane-tarnel-setup://reinstall?x=1&tarnel=helper_abc",
         reinstall("helper_abc")},
        {"not a URL", "corvane-tarnel-setup://reinstall?tarnel=helper abc", std::nullopt},
    };
    // Each row is converted from std::string, so the percent-encoded rows reach the parser as
    // literal %XX text and the decoding is the parser's own.
    for (const auto& r : rows)
        EXPECT_EQ(parseSetupLink(QString::fromStdString(r.text)), r.expected) << r.name;
}

}  // namespace
}  // namespace tarnelapp
