// nmcli's terse output in the form the tool prints it, and what is read from it.
#include <gtest/gtest.h>

#include "tarnelplatform/nmcli_output.h"

namespace tarnelplatform {
namespace {

TEST(NmcliOutputTest, SplitsFieldsAndUndoesTheEscapes) {
    const struct {
        const char* name;
        std::string output;
        std::vector<TerseRow> expected;
    } rows[] = {
        {"plain", "wlp2s0:wifi:connected\n", {{"wlp2s0", "wifi", "connected"}}},
        {"escaped colon", "yes:Caf\\:e 5G\n", {{"yes", "Caf:e 5G"}}},
        {"escaped backslash", "yes:back\\\\slash\n", {{"yes", "back\\slash"}}},
        {"escaped backslash before a colon", "yes:a\\\\:b\n", {{"yes", "a\\", "b"}}},
        {"empty fields", "no:\n::\n", {{"no", ""}, {"", "", ""}}},
        {"several lines, blank ones skipped", "a:1\n\nb:2", {{"a", "1"}, {"b", "2"}}},
        {"nothing", "", {}},
    };
    // Fields split at unescaped colons, and a backslash escapes the next character. So the text
    // a\\:b gives "a\" and "b", because the first backslash escapes the second and leaves the
    // colon unescaped. Empty fields are kept ("::" gives three), blank lines are skipped, and a
    // last line without a newline is still read.
    for (const auto& r : rows) EXPECT_EQ(parseTerseRows(r.output), r.expected) << r.name;
}

TEST(NmcliOutputTest, FindsTheConnectedWiFiDevice) {
    const struct {
        const char* name;
        std::string status;
        std::optional<std::string> expected;
    } rows[] = {
        {"one connected",
         "enp3s0:ethernet:connected\nwlp2s0:wifi:connected\nlo:loopback:connected (externally)\n", "wlp2s0"},
        {"several devices, the second connected",
         "wlp2s0:wifi:disconnected\nwlx00c0ca:wifi:connected\np2p-dev-wlp2s0:wifi-p2p:disconnected\n",
         "wlx00c0ca"},
        {"none active", "enp3s0:ethernet:connected\nwlp2s0:wifi:disconnected\nwlx00c0ca:wifi:unavailable\n",
         std::nullopt},
        {"connecting is not connected", "wlp2s0:wifi:connecting (configuring)\n", std::nullopt},
        {"no Wi-Fi hardware", "enp3s0:ethernet:connected\nlo:loopback:unmanaged\n", std::nullopt},
    };
    // Only a row with TYPE "wifi" and STATE exactly "connected" qualifies. "connecting
    // (configuring)" and type wifi-p2p both fail, and a connected loopback or ethernet device is
    // not Wi-Fi.
    for (const auto& r : rows) EXPECT_EQ(connectedWiFiDevice(parseTerseRows(r.status)), r.expected) << r.name;
}

TEST(NmcliOutputTest, FindsTheSSIDInUse) {
    const struct {
        const char* name;
        std::string list;
        std::optional<std::string> expected;
    } rows[] = {
        {"active second", "no:Neighbours\nyes:Home\nno:Guest\n", "Home"},
        {"escaped colon", "no:Other\nyes:Lab\\:2.4\n", "Lab:2.4"},
        {"none active", "no:Neighbours\nno:Home\n", std::nullopt},
        {"hidden network in use", "yes:\n", std::nullopt},
        {"non-ASCII", "yes:Caf\u00e9 \u2615\n", "Caf\u00e9 \u2615"},
    };
    // The SSID comes from the row whose ACTIVE field is "yes", with escapes undone. An empty SSID,
    // as a hidden network prints, gives nullopt, and non-ASCII bytes pass through unchanged.
    for (const auto& r : rows) EXPECT_EQ(activeSSID(parseTerseRows(r.list)), r.expected) << r.name;
}

TEST(NmcliOutputTest, ListsTheWiFiConnectionsAndReadsSingleValues) {
    const std::string connections =
        "4f5c2a1e-0b7d-4e2f-9a51-0c6f0e8e7b11:802-3-ethernet\n"
        "9d1e0c55-3f0b-4b9e-8d2a-7b3e5d8a6c22:802-11-wireless\n"
        "1b2c3d4e-5f60-4718-92a3-b4c5d6e7f833:bridge\n"
        "c0ffee00-1111-4222-8333-444455556666:802-11-wireless\n";
    // Keeps the UUIDs of rows whose type is 802-11-wireless, in output order, and skips ethernet
    // and bridge rows.
    EXPECT_EQ(wifiConnectionUUIDs(parseTerseRows(connections)),
              (std::vector<std::string>{"9d1e0c55-3f0b-4b9e-8d2a-7b3e5d8a6c22",
                                        "c0ffee00-1111-4222-8333-444455556666"}));

    const struct {
        const char* name;
        std::string output;
        std::optional<std::string> expected;
    } rows[] = {
        {"a value", "Home Net\n", "Home Net"},    {"an escaped colon", "p\\:ss\\\\word\n", "p:ss\\word"},
        {"an unescaped colon", "p:ss\n", "p:ss"}, {"nothing printed", "", std::nullopt},
        {"two lines", "a\nb\n", std::nullopt},
    };
    // Output printed with -g is read as one whole line with escapes undone, so an unescaped colon
    // stays in the value. Output with no line or with two lines gives nullopt.
    for (const auto& r : rows) EXPECT_EQ(singleValue(r.output), r.expected) << r.name;
}

}  // namespace
}  // namespace tarnelplatform
