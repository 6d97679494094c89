/*
 * Thread-safe fake of this computer's Wi-Fi: the test sets the current network name and saved
 * passwords by SSID, and reads back how many password lookups were made.
 */
#include "fake_wifi.h"

namespace tarnelapp::testing {

std::optional<std::string> FakeWiFiInfo::currentNetworkName() {
    // The gate is passed before the lock, so the test can change the current network while a
    // caller waits.
    currentGate_.pass();
    std::lock_guard guard(lock_);
    return current_;
}

std::optional<std::string> FakeWiFiInfo::savedPassword(const std::string& ssid) {
    std::lock_guard guard(lock_);
    // Counted before the search, so lookups of unknown SSIDs count too.
    ++passwordLookups_;
    const auto found = passwords_.find(ssid);
    if (found == passwords_.end()) return std::nullopt;
    return found->second;
}

void FakeWiFiInfo::setCurrentNetwork(std::optional<std::string> name) {
    std::lock_guard guard(lock_);
    current_ = std::move(name);
}

void FakeWiFiInfo::setSavedPassword(const std::string& ssid, std::string password) {
    std::lock_guard guard(lock_);
    // Setting an SSID again replaces its password.
    passwords_[ssid] = std::move(password);
}

int FakeWiFiInfo::passwordLookups() const {
    std::lock_guard guard(lock_);
    return passwordLookups_;
}

}  // namespace tarnelapp::testing
