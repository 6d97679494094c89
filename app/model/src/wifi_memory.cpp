/*
 * Keeps the user's Wi-Fi networks between runs. Each network's name, hidden flag, WPA3 flag and
 * priority go into the settings store as one JSON array. Each password goes into the secret store
 * under a key built from the network's name. load and save run the secret-store work on the pool
 * through runtime.start, using a copy of this object, and await it with runtime.wait. Both take
 * their network list from savedNetworks, so both agree on which networks exist. save writes the
 * JSON list only after the keyring work is done.
 */
#include "tarnelapp/wifi_memory.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tarnelapp/wizard_checks.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/text.h"

namespace tarnelapp {
namespace {

using tarnelkeyring::SecretStatus;

// Accepts an entry only if it is an object with a string ssid and boolean hidden and wpa3; any
// other shape gives nullopt.
std::optional<WiFiMemory::Saved> decodeSaved(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto ssid = entry.find("ssid");
    const auto hidden = entry.find("hidden");
    const auto wpa3 = entry.find("wpa3");
    if (ssid == entry.end() || !ssid->is_string() || hidden == entry.end() || !hidden->is_boolean() ||
        wpa3 == entry.end() || !wpa3->is_boolean())
        return std::nullopt;
    WiFiMemory::Saved saved{QString::fromStdString(ssid->get<std::string>()), hidden->get<bool>(),
                            wpa3->get<bool>(), std::nullopt};
    const auto priority = entry.find("priority");
    // An absent or null priority leaves it unset, which load reads as 0. A float, a string or an
    // unsigned value above INT64_MAX rejects the whole entry.
    if (priority != entry.end() && !priority->is_null()) {
        if (!priority->is_number_integer() ||
            (priority->is_number_unsigned() && priority->get<std::uint64_t>() > std::uint64_t(INT64_MAX)))
            return std::nullopt;
        saved.priority = priority->get<std::int64_t>();
    }
    return saved;
}

// The rows a save keeps: those with a name, the first 8.
std::vector<NetworkRow> keptRows(std::vector<NetworkRow> rows) {
    // Empty names are dropped before the cut, so a blank row never takes a slot: 10 rows with 2
    // blank keep all 8 named ones.
    std::erase_if(rows, [](const NetworkRow& row) { return row.ssid.isEmpty(); });
    if (rows.size() > kMaxNetworkRows) rows.resize(kMaxNetworkRows);
    return rows;
}

}  // namespace

WiFiMemory::WiFiMemory(std::shared_ptr<SettingsStore> settings,
                       std::shared_ptr<tarnelkeyring::SecretStore> secrets, std::shared_ptr<WiFiInfo> wifi)
    : settings_(std::move(settings)), secrets_(std::move(secrets)), wifi_(std::move(wifi)) {}

std::vector<WiFiMemory::Saved> WiFiMemory::savedNetworks() const {
    const auto stored = settings_->value(QString::fromUtf8(kWiFiNetworksKey));
    // Nothing stored yet gives an empty list.
    if (!stored.isValid()) return {};
    const QByteArray data = stored.toByteArray();
    // Parsing with exceptions off turns malformed bytes into a discarded value instead of a throw.
    const auto list = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
    if (list.is_discarded() || !list.is_array()) return {};
    std::vector<Saved> saved;
    for (const auto& entry : list) {
        auto network = decodeSaved(entry);
        // One bad entry discards every entry, not just itself.
        if (!network) return {};
        saved.push_back(std::move(*network));
    }
    // A stored list longer than kMaxNetworkRows is cut to its first entries, the same cut that
    // save makes.
    if (saved.size() > kMaxNetworkRows) saved.resize(kMaxNetworkRows);
    return saved;
}

QCoro::Task<std::vector<NetworkRow>> WiFiMemory::load(AsyncRuntime& runtime) const {
    // savedNetworks is read on the calling thread. The lambda's copy of this object shares the
    // same stores through the shared pointers, so the keyring reads can run on the pool.
    auto reading = runtime.start([memory = *this, saved = savedNetworks()] {
        std::vector<NetworkRow> rows;
        for (const auto& network : saved) {
            NetworkRow row;
            row.ssid = network.ssid;
            // A missing or unreadable password gives an empty string; the row is still kept.
            row.password = memory.readPassword(network.ssid).value_or(QString());
            row.hidden = network.hidden;
            row.priority = network.priority.value_or(0);
            row.wpa3 = network.wpa3;
            rows.push_back(std::move(row));
        }
        return rows;
    });
    auto rows = co_await runtime.wait(reading);
    co_return rows;
}

QCoro::Task<> WiFiMemory::save(AsyncRuntime& runtime, std::vector<NetworkRow> rows) const {
    auto kept = keptRows(std::move(rows));
    // previous is the list as stored before this save, so passwords of networks no longer kept can
    // be forgotten. Matching is by exact ssid.
    auto storing = runtime.start([memory = *this, kept, previous = savedNetworks()] {
        for (const auto& network : previous) {
            const bool stillKept = std::any_of(
                kept.begin(), kept.end(), [&](const NetworkRow& row) { return row.ssid == network.ssid; });
            if (!stillKept) memory.forgetPassword(network.ssid);
        }
        // Every kept row's password is written again, even one that has not changed.
        for (const auto& row : kept) memory.storePassword(row.password, row.ssid);
    });
    co_await runtime.wait(storing);

    // ordered_json keeps each entry's keys in the order ssid, hidden, wpa3, priority.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& row : kept) {
        list.push_back({{"ssid", row.ssid.toStdString()},
                        {"hidden", row.hidden},
                        {"wpa3", row.wpa3},
                        {"priority", row.priority}});
    }
    try {
        settings_->setValue(QString::fromUtf8(kWiFiNetworksKey),
                            QByteArray::fromStdString(tarnelsetup::writeJSON(list)));
    } catch (const tarnelsetup::JSONEncodingError&) {
        // The stored list stays as it was; the keyring changes above stay too.
    }
}

// Keys share kWiFiService and differ only by the network's name.
tarnelkeyring::SecretItemKey WiFiMemory::key(const QString& name) const {
    return {kWiFiService, name.toStdString()};
}

QString WiFiMemory::itemLabel(const QString& name) {
    return QStringLiteral("Corvane Tarnel Wi-Fi \u00b7 ") + name;
}

std::optional<QString> WiFiMemory::readPassword(const QString& name) const {
    const auto read = secrets_->copyMatching(key(name));
    // A failed lookup and bytes that are not valid UTF-8 both give nullopt.
    if (read.status != SecretStatus::success || !tarnelsetup::isValidUTF8(read.data)) return std::nullopt;
    return QString::fromStdString(read.data);
}

void WiFiMemory::storePassword(const QString& password, const QString& name) const {
    const std::string data = password.toStdString();
    // Tries an update first and adds a new labelled item only when the update reports
    // itemNotFound.
    if (secrets_->update(key(name), data) == SecretStatus::itemNotFound)
        secrets_->add(key(name), itemLabel(name).toStdString(), data);
}

void WiFiMemory::forgetPassword(const QString& name) const {
    secrets_->remove(key(name));
}

std::optional<QString> WiFiMemory::macWiFiPassword(const QString& name) const {
    // An empty name gives nullopt without asking the port, and any exception from the port also
    // gives nullopt.
    if (name.isEmpty()) return std::nullopt;
    try {
        const auto password = wifi_->savedPassword(name.toStdString());
        if (!password || !tarnelsetup::isValidUTF8(*password)) return std::nullopt;
        return QString::fromStdString(*password);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace tarnelapp
