// TarnelUSB: a written installer USB as found on a mounted "CORVANE" volume: its settings (the part of
// "pairing.json" the store reads), the identity of the volume and its drive, and the newest install report.
//
// Values only. TarnelUSBError is the failure of the settings quick edit and its checks, thrown as
// TarnelUSBException whose what() is the case's user sentence.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tarnelsetup/clock.h"
#include "tarnelsetup/connected_test_connection.h"
#include "tarnelsetup/installation_policy.h"
#include "tarnelsetup/sha256.h"
#include "tarnelsetup/usb_drive.h"
#include "tarnelsetup/wifi_network.h"

namespace tarnelsetup {

struct TarnelUSB {
    struct Settings {
        std::string origin;
        std::string tarnelName;
        std::string ticketID;
        std::string pairingExpiresAt;
        std::vector<WiFiNetwork> wifiNetworks;
        std::optional<InstallationPolicy> installation;
        std::optional<bool> allowReinstall;
        std::optional<bool> developmentFixture;
        std::optional<ConnectedTestConnection> connectedTestConnection;

        bool operator==(const Settings&) const = default;

        // Keys in field order, absent optional fields left out.
        nlohmann::ordered_json toJSON() const;
        // Required keys with their types; other keys (the pairing code among them) ignored. Throws
        // JSONDecodingError.
        static Settings fromJSON(const nlohmann::json& value);
    };

    struct Report {
        std::filesystem::path folder;
        std::string phase;
        std::optional<Timestamp> capturedAt;
        std::optional<std::string> enrollment;
        std::optional<std::string> tailscale;

        bool operator==(const Report&) const = default;

        bool isFailed() const { return phase == "install-failed"; }
        std::string_view phaseTitle() const;
    };

    std::filesystem::path volume;
    std::optional<std::string> wholeDisk;
    std::string driveName;
    Sha256Digest settingsDigest{};
    std::uint64_t device = 0;  // st_dev of the volume's root folder
    std::optional<USBDrive> media;
    Settings settings;
    std::optional<Report> report;

    bool operator==(const TarnelUSB&) const = default;
};

enum class TarnelUSBError { gone, changed, fullWriteRequired, unconfirmed, unreadable, writeFailed };

std::string_view code(TarnelUSBError error);
std::string_view userMessage(TarnelUSBError error);

class TarnelUSBException : public std::runtime_error {
public:
    explicit TarnelUSBException(TarnelUSBError error);
    TarnelUSBError error() const { return error_; }

private:
    TarnelUSBError error_;
};

[[noreturn]] void fail(TarnelUSBError error);

}  // namespace tarnelsetup
