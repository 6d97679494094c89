// FilePicker: the platform's open panel for one existing file.
//
// Main thread only. The call is modal: it returns when the user confirms or cancels (the event loop keeps
// running meanwhile, so the model's other work goes on). It never throws; a panel that cannot be shown
// counts as cancelled.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tarnelapp {

struct OpenPanelChoice {
    // False when the user cancelled.
    bool confirmed = false;
    // The chosen file; a confirmation may come without one.
    std::optional<std::filesystem::path> file;
};

class FilePicker {
  public:
    virtual ~FilePicker() = default;
    // Files only, one selection; `extension` (without the dot) is offered first, all files second.
    virtual OpenPanelChoice chooseFile(const std::string& extension) = 0;
};

}  // namespace tarnelapp
