/*
 * Tests two checks on the wizard's Wi-Fi rows. trimmedOfSpaces strips space characters from both
 * ends of a name. validateWiFiRows walks the rows in order and returns the message for the first
 * problem it meets, or nullopt when no row has one. Both tests are table-driven, and each case
 * streams its name into the expectation so a failure shows which case it was.
 */
#include <gtest/gtest.h>

#include "tarnelapp/wizard_checks.h"

namespace tarnelapp {
namespace {

// Sets only the name, password and security; priority and the other fields keep NetworkRow's
// defaults.
NetworkRow row(QString ssid, QString password, bool wpa3 = false) {
    NetworkRow value;
    value.ssid = std::move(ssid);
    value.password = std::move(password);
    value.wpa3 = wpa3;
    return value;
}

TEST(TrimmedOfSpaces, RemovesTabsAndSpaceSeparatorsOnly) {
    const struct {
        const char* name;
        QString input;
        QString expected;
    } rows[] = {
        {"spaces and a tab", QStringLiteral("  Den\t"), QStringLiteral("Den")},
        {"no-break and ideographic spaces", QStringLiteral("\u00a0Den\u3000"), QStringLiteral("Den")},
        {"newlines stay", QStringLiteral("\nDen \n"), QStringLiteral("\nDen \n")},
        {"inner spaces stay", QStringLiteral(" Big Den "), QStringLiteral("Big Den")},
        {"only spaces", QStringLiteral("  "), QString()},
    };
    // Tabs and Unicode space separators are removed from both ends. Newlines and inner spaces
    // stay, and a string of only spaces gives a null QString.
    for (const auto& r : rows) EXPECT_EQ(trimmedOfSpaces(r.input), r.expected) << r.name;
}

// Row Two's short password is reported ahead of the repeated third row, because each row is
// checked in full before the next one.
TEST(ValidateWiFiRows, GivesTheFirstProblemInRowOrder) {
    // 63 hex digits. Adding a "g" gives 64 characters that are not all hex, which fails as a WPA2
    // password.
    const QString hex63 = QString(63, u'a');
    // A name may have at most 32 UTF-8 bytes. Eleven euro signs take 3 bytes each, 33 in all, so
    // they fail even though they are 11 characters. A WPA2 password needs 8 to 63 bytes or exactly
    // 64 hex digits. WPA3 accepts 7 bytes but rejects an empty or a 64-byte password. Names match
    // exactly, so case or a trailing space keeps two names apart. A newline is not trimmed away,
    // so that name fails the general check instead of counting as empty.
    const struct {
        const char* name;
        std::vector<NetworkRow> rows;
        std::optional<QString> expected;
    } cases[] = {
        {"no rows", {}, std::nullopt},
        {"a good WPA2 row", {row("Home", "password1")}, std::nullopt},
        {"an empty name", {row("", "password1")}, QStringLiteral("Type the Wi-Fi network's name.")},
        {"a name of tabs and spaces",
         {row(" \t\u00a0", "password1")},
         QStringLiteral("Type the Wi-Fi network's name.")},
        {"a name of a newline is not empty",
         {row("\n", "password1")},
         QStringLiteral("Check the Wi-Fi name and password for \u201c\n\u201d. WPA2 passwords require "
                        "printable ASCII.")},
        {"32 bytes pass", {row(QString(32, u'n'), "password1")}, std::nullopt},
        {"11 characters of 33 bytes",
         {row(QString(11, QChar(0x20AC)), "password1")},
         QStringLiteral("\u201c") + QString(11, QChar(0x20AC)) +
             QStringLiteral("\u201d is too long for a Wi-Fi name.")},
        {"listed twice",
         {row("Home", "password1"), row("Cafe", "password2"), row("Home", "password3")},
         QStringLiteral("\u201cHome\u201d is listed twice.")},
        {"names differing in case", {row("Home", "password1"), row("home", "password2")}, std::nullopt},
        {"names differing in a trailing space",
         {row("Home", "password1"), row("Home ", "password2")},
         std::nullopt},
        {"WPA2 with 7 bytes",
         {row("Home", "passwor")},
         QStringLiteral("The password for \u201cHome\u201d must be 8 to 63 characters.")},
        {"WPA2 with 63 bytes", {row("Home", QString(63, u'p'))}, std::nullopt},
        {"WPA2 with 64 hex digits", {row("Home", QString(32, u'A') + QString(32, u'9'))}, std::nullopt},
        {"WPA2 with 63 hex digits and a g",
         {row("Home", hex63 + "g")},
         QStringLiteral("The password for \u201cHome\u201d must be 8 to 63 characters.")},
        {"WPA2 with 65 hex digits",
         {row("Home", QString(65, u'a'))},
         QStringLiteral("The password for \u201cHome\u201d must be 8 to 63 characters.")},
        {"WPA2 with a non-ASCII password",
         {row("Home", QStringLiteral("pass\u00e9word"))},
         QStringLiteral("Check the Wi-Fi name and password for \u201cHome\u201d. WPA2 passwords require "
                        "printable ASCII.")},
        {"WPA3 with 7 bytes", {row("Home", "passwor", true)}, std::nullopt},
        {"WPA3 without a password",
         {row("Home", "", true)},
         QStringLiteral("\u201cHome\u201d needs its password.")},
        {"WPA3 with 64 bytes",
         {row("Home", QString(64, u'a'), true)},
         QStringLiteral("\u201cHome\u201d needs its password.")},
        {"the first row's problem wins",
         {row("One", "short"), row("", "password1")},
         QStringLiteral("The password for \u201cOne\u201d must be 8 to 63 characters.")},
        {"each row is checked completely before the next",
         {row("One", "password1"), row("Two", "short"), row("One", "password1")},
         QStringLiteral("The password for \u201cTwo\u201d must be 8 to 63 characters.")},
    };
    for (const auto& c : cases) EXPECT_EQ(validateWiFiRows(c.rows), c.expected) << c.name;
}

TEST(ValidateWiFiRows, PriorityOutOfTheCoreRangeFailsTheCoreCheck) {
    auto network = row("Home", "password1");
    network.priority = 1000;
    // A priority of 1000 gets the same general message as a name or password that fails the core
    // check, not a message of its own.
    EXPECT_EQ(validateWiFiRows({network}),
              QStringLiteral("Check the Wi-Fi name and password for \u201cHome\u201d. WPA2 passwords require "
                             "printable ASCII."));
}

}  // namespace
}  // namespace tarnelapp
