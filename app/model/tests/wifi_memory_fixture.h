// WiFiMemoryFixture: a WiFiMemory over a temporary QSettings file, the given keyring and a fake Wi-Fi, with
// load and save run to their end on the test's event loop. Shared by the in-memory and the real-keyring
// tests.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>

#include "fake_ports.h"
#include "run_until.h"
#include "tarnelapp/wifi_memory.h"
#include "tarnelplatform/qsettings_store.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelapp::testing {

class WiFiMemoryFixture {
  public:
    explicit WiFiMemoryFixture(std::shared_ptr<tarnelkeyring::SecretStore> secrets)
        : secrets(std::move(secrets)), memory(settings, this->secrets, wifi) {}

    std::vector<NetworkRow> load() {
        std::vector<NetworkRow> rows;
        runtime.spawn([this, &rows](TaskHandle) -> QCoro::Task<> { rows = co_await memory.load(runtime); });
        EXPECT_TRUE(runUntil([this] { return runtime.isIdle(); }));
        return rows;
    }
    void save(std::vector<NetworkRow> rows) {
        runtime.spawn([this, rows](TaskHandle) { return memory.save(runtime, rows); });
        EXPECT_TRUE(runUntil([this] { return runtime.isIdle(); }));
    }
    QByteArray storedList() const { return settings->value(kWiFiNetworksKey).toByteArray(); }
    void storeList(const QByteArray& json) { settings->setValue(kWiFiNetworksKey, json); }

    static NetworkRow row(QString ssid, QString password, bool wpa3 = false, std::int64_t priority = 0) {
        NetworkRow value;
        value.ssid = std::move(ssid);
        value.password = std::move(password);
        value.wpa3 = wpa3;
        value.priority = priority;
        return value;
    }

    tarneltesting::TempDir folder{"tarnel-wifi-memory"};
    std::shared_ptr<tarnelplatform::QSettingsStore> settings =
        std::make_shared<tarnelplatform::QSettingsStore>(
            QString::fromStdString((folder / "settings.ini").string()));
    std::shared_ptr<tarnelkeyring::SecretStore> secrets;
    std::shared_ptr<FakeWiFiInfo> wifi = std::make_shared<FakeWiFiInfo>();
    WiFiMemory memory;
    AsyncRuntime runtime{std::make_shared<FakeClock>()};
};

}  // namespace tarnelapp::testing
