// Fakes of this computer's Wi-Fi and of the open and save panels. FakeWiFiInfo is asked from pool work, so
// it is thread-safe; the panels are main-thread only.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gate.h"
#include "tarnelapp/file_picker.h"
#include "tarnelapp/save_panel.h"
#include "tarnelapp/wifi_info.h"

namespace tarnelapp::testing {

class FakeWiFiInfo : public WiFiInfo {
  public:
    std::optional<std::string> currentNetworkName() override;
    std::optional<std::string> savedPassword(const std::string& ssid) override;

    void setCurrentNetwork(std::optional<std::string> name);
    void setSavedPassword(const std::string& ssid, std::string password);
    // How often savedPassword was asked.
    int passwordLookups() const;
    // currentNetworkName passes it first, as a slow system answer would keep it waiting.
    Gate& currentGate() { return currentGate_; }

  private:
    mutable std::mutex lock_;
    std::optional<std::string> current_;
    std::map<std::string, std::string> passwords_;
    int passwordLookups_ = 0;
    Gate currentGate_;
};

class FakeFilePicker : public FilePicker {
  public:
    OpenPanelChoice chooseFile(const std::string& extension) override {
        extensions.push_back(extension);
        return next;
    }

    // What the next panel answers.
    OpenPanelChoice next;
    // The extension each panel offered.
    std::vector<std::string> extensions;
};

class FakeSavePanel : public SavePanel {
  public:
    std::optional<std::filesystem::path> chooseSaveFile(const std::string& suggestedName,
                                                        const std::string& message) override {
        shown.push_back({suggestedName, message});
        return next;
    }

    // What the next panel answers.
    std::optional<std::filesystem::path> next;
    struct Shown {
        std::string suggestedName;
        std::string message;
    };
    std::vector<Shown> shown;
};

}  // namespace tarnelapp::testing
