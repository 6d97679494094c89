// NmcliWiFiInfo over a stand-in tool that answers the expected argument arrays with terse output
// (NetworkManager itself is not part of the test machine), and without any tool.
#include <gtest/gtest.h>

#include <fstream>

#include "tarnelplatform/nmcli_wifi_info.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelplatform {
namespace {

// Logs each argument list, then answers it; unknown ones and the refused secret fail as nmcli does.
constexpr const char* kStandIn = R"(#!/bin/sh
printf '%s\n' "$*" >> "$(dirname "$0")/calls.log"
case "$*" in
"-t -e yes -f DEVICE,TYPE,STATE device status") printf 'enp3s0:ethernet:connected\nwlp2s0:wifi:connected\n' ;;
"-t -e yes -f ACTIVE,SSID device wifi list ifname wlp2s0 --rescan no") printf 'no:Other\nyes:Caf\\:e\n' ;;
"-t -e yes -f UUID,TYPE connection show") printf 'u0:802-3-ethernet\nu1:802-11-wireless\nu2:802-11-wireless\n' ;;
"-e yes -g 802-11-wireless.ssid connection show uuid u1") printf 'Office\n' ;;
"-e yes -g 802-11-wireless.ssid connection show uuid u2") printf 'Caf\\:e\n' ;;
"-s -e yes -g 802-11-wireless-security.psk connection show uuid u2") printf 'se\\:cret\n' ;;
*) echo "Error: not allowed" >&2; exit 4 ;;
esac
)";

// Each test gets a fresh temporary folder holding the script named nmcli, with the calls.log it
// appends to beside it.
class NmcliWiFiInfoTest : public ::testing::Test {
  protected:
    NmcliWiFiInfoTest() {
        tarneltesting::writeFile(tool(), kStandIn);
        // Owner read, write and execute, enough for the script to be run directly as the tool.
        std::filesystem::permissions(tool(), std::filesystem::perms::owner_all);
    }
    std::filesystem::path tool() const { return folder_ / "nmcli"; }
    // Reads the whole log; if no call was made, the file is missing, the stream fails, and the
    // result is an empty string.
    std::string calls() const {
        std::ifstream log(folder_ / "calls.log");
        return {std::istreambuf_iterator<char>(log), {}};
    }

    tarneltesting::TempDir folder_{"tarnel-nmcli"};
};

TEST_F(NmcliWiFiInfoTest, ReadsTheCurrentNetworkOfTheConnectedDevice) {
    NmcliWiFiInfo wifi(tool());
    // Device status picks wlp2s0, the Wi-Fi list for wlp2s0 marks "Caf\:e" active, and undoing the
    // escape gives "Caf:e".
    EXPECT_EQ(wifi.currentNetworkName(), "Caf:e");
}

TEST_F(NmcliWiFiInfoTest, AsksOnlyTheMatchingConnectionForItsSecret) {
    NmcliWiFiInfo wifi(tool());
    const struct {
        const char* name;
        std::string ssid;
        std::optional<std::string> expected;
    } rows[] = {
        {"SSID differs from the connection's name", "Caf:e", "se:cret"},
        {"secret refused", "Office", std::nullopt},
        {"no such connection", "Nowhere", std::nullopt},
        {"exact comparison", "caf:e", std::nullopt},
    };
    // "Caf:e" matches u2's SSID, whose psk is printed as se\:cret and read back as "se:cret".
    // "Office" matches u1, but the script rejects u1's psk query with exit 4, giving nullopt. Case
    // is not folded, so "caf:e" matches nothing.
    for (const auto& r : rows) EXPECT_EQ(wifi.savedPassword(r.ssid), r.expected) << r.name;
    const auto log = calls();
    // u0 is an ethernet connection, so its secret must never be asked for.
    EXPECT_EQ(log.find("psk connection show uuid u0"), std::string::npos) << log;
    // u1's secret is asked for, with -s, once its SSID matched "Office", even though the answer is
    // refused.
    EXPECT_NE(log.find("-s -e yes -g 802-11-wireless-security.psk connection show uuid u1"),
              std::string::npos);
}

// A missing tool gives nullopt for both queries rather than an error.
TEST(NmcliWiFiInfoAbsentTest, NoToolMeansNoNameAndNoPassword) {
    NmcliWiFiInfo wifi("/nonexistent/nmcli");
    EXPECT_EQ(wifi.currentNetworkName(), std::nullopt);
    EXPECT_EQ(wifi.savedPassword("Home"), std::nullopt);
}

}  // namespace
}  // namespace tarnelplatform
