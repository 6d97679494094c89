/*
 * Tests the edit-USB rules. It covers when updating is allowed given the busy flag, the name and
 * the Wi-Fi rows; the eight-row cap on networks as rows are added and removed; the title, subtitle
 * and Wi-Fi panel texts; and the wording of the works-for choices.
 */
#include "tarnelsetupui/edit_usb_rules.h"

#include <gtest/gtest.h>

namespace tarnelsetup::ui {
namespace {

using tarnelapp::NetworkRow;

// Builds a network row with only its name and password set, leaving every other field at its
// default.
NetworkRow network(const char* ssid, const char* password) {
    NetworkRow row;
    row.ssid = QString::fromUtf8(ssid);
    row.password = QString::fromUtf8(password);
    return row;
}

TEST(EditUSBRules, UpdateUSBNeedsANameValidRowsAndNoBusy) {
    struct Row {
        const char* name;
        bool busy;
        QString tarnelName;
        std::vector<NetworkRow> rows;
        bool expected;
    };
    // A name made only of whitespace, including a no-break space and an em space, counts as empty.
    // A five-character password is rejected while the longer phrase passes.
    const Row rows[] = {
        {"named, no Wi-Fi (network cable)", false, "Den PC", {}, true},
        {"named, valid Wi-Fi", false, "Den PC", {network("Home", "correct horse")}, true},
        {"busy", true, "Den PC", {}, false},
        {"empty name", false, "", {}, false},
        {"only spaces and tabs", false, QStringLiteral(" \t\u00a0\u2003"), {}, false},
        {"short password", false, "Den PC", {network("Home", "short")}, false},
        {"blank network name", false, "Den PC", {network("", "correct horse")}, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(canUpdateUSB(row.busy, row.tarnelName, row.rows), row.expected) << row.name;
    }
}

TEST(EditUSBRules, EightRowsAreFullAndRemovingOneFreesASlot) {
    std::vector<NetworkRow> rows;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(canAddNetwork(rows)) << i;
        rows = withNewNetwork(rows);
    }
    EXPECT_EQ(rows.size(), 8u);
    EXPECT_FALSE(canAddNetwork(rows));
    // Adding to a full list leaves it at eight rows instead of growing.
    EXPECT_EQ(withNewNetwork(rows).size(), 8u);

    // The last added row starts blank, not hidden, not WPA3 and with priority 0. Its id differs
    // from the first row's.
    const auto fresh = rows.back();
    EXPECT_TRUE(fresh.ssid.isEmpty() && fresh.password.isEmpty() && !fresh.hidden && !fresh.wpa3);
    EXPECT_EQ(fresh.priority, 0);
    EXPECT_NE(rows.front().id, fresh.id);

    rows = withoutNetwork(rows, rows[3].id);
    EXPECT_EQ(rows.size(), 7u);
    EXPECT_TRUE(canAddNetwork(rows));
    // Removing a fresh id that is not in the list keeps all seven rows.
    EXPECT_EQ(withoutNetwork(rows, QUuid::createUuid()).size(), 7u);
}

TEST(EditUSBRules, Texts) {
    EXPECT_EQ(editUSBTitle("Den PC"), "This USB installs Den PC");
    EXPECT_EQ(editUSBSubtitle("SanDisk Ultra", "Not used yet"), "SanDisk Ultra · Not used yet");
    EXPECT_EQ(savedDetail("Den PC"), "The saved settings are for Den PC.");
    // With no networks the detail text says a cable is used. With any network the detail is
    // absent.
    EXPECT_EQ(wifiPanelDetail({}), QString("None. It uses a network cable."));
    EXPECT_EQ(wifiPanelDetail({network("Home", "correct horse")}), std::nullopt);
}

TEST(EditUSBRules, WorksForChoices) {
    const std::pair<std::int64_t, const char*> rows[] = {
        {1, "1 hour from now"},
        {24, "1 day from now"},
        {72, "3 days from now"},
        {168, "7 days from now"},
    };
    for (const auto& [hours, expected] : rows) {
        EXPECT_EQ(worksForChoice(hours), QString::fromUtf8(expected)) << hours;
    }
}

}  // namespace
}  // namespace tarnelsetup::ui
