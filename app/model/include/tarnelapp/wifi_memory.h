// WiFiMemory: the Wi-Fi networks last given to a Tarnel, remembered for the next wizard, and the passwords
// this computer itself keeps.
//
// The list (name, hidden, WPA3, priority; never a password) is a JSON array stored as data under
// "TarnelSetup.wifiNetworks" in the settings; each password is a keyring item of the service
// "app.gocorvane.tarnel-setup.wifi" whose account is the SSID exactly as typed. At most 8 networks are
// remembered and loaded.
//
// Every failure is silent: unreadable or undecodable settings load as no networks (one entry without its
// `ssid`, `hidden` or `wpa3` spoils the whole list), a missing or undecodable password loads as "", and
// keyring failures are ignored.
//
// Threads: load and save are coroutines started and resumed on the main thread, where the settings are read
// and written; their keyring work runs on the runtime's pool. readPassword, storePassword, forgetPassword
// and macWiFiPassword block and may be called from any thread (the model calls them from pool work). Callers
// run one save at a time (the model's busy rule); no lock is taken. The object must outlive load and save.
#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "tarnelapp/async_runtime.h"
#include "tarnelapp/network_row.h"
#include "tarnelapp/settings_store.h"
#include "tarnelapp/wifi_info.h"
#include "tarnelkeyring/secret_store.h"

namespace tarnelapp {

inline constexpr const char* kWiFiNetworksKey = "TarnelSetup.wifiNetworks";
inline constexpr const char* kWiFiService = "app.gocorvane.tarnel-setup.wifi";

class WiFiMemory {
  public:
    // One remembered network as stored.
    struct Saved {
        QString ssid;
        bool hidden = false;
        bool wpa3 = false;
        std::optional<std::int64_t> priority;
    };

    WiFiMemory(std::shared_ptr<SettingsStore> settings, std::shared_ptr<tarnelkeyring::SecretStore> secrets,
               std::shared_ptr<WiFiInfo> wifi);

    // The remembered networks as fresh rows, each with its stored password ("" when none) and priority 0 when
    // none was stored.
    QCoro::Task<std::vector<NetworkRow>> load(AsyncRuntime& runtime) const;
    // Remembers the first 8 rows with a name (not trimmed): stores their passwords, deletes the passwords of
    // remembered networks no longer among them, then replaces the stored list (an empty array when none).
    QCoro::Task<> save(AsyncRuntime& runtime, std::vector<NetworkRow> rows) const;

    std::optional<QString> readPassword(const QString& name) const;
    // Replaces the stored password, or adds an item when there is none.
    void storePassword(const QString& password, const QString& name) const;
    void forgetPassword(const QString& name) const;
    // What this computer keeps for that network; nothing for an empty name, without asking.
    std::optional<QString> macWiFiPassword(const QString& name) const;

    // The stored list, at most its first 8 entries (main thread).
    std::vector<Saved> savedNetworks() const;

    // The keyring item label of a network's password.
    static QString itemLabel(const QString& name);

  private:
    tarnelkeyring::SecretItemKey key(const QString& name) const;

    std::shared_ptr<SettingsStore> settings_;
    std::shared_ptr<tarnelkeyring::SecretStore> secrets_;
    std::shared_ptr<WiFiInfo> wifi_;
};

}  // namespace tarnelapp
