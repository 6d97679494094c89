// SavePanel: the platform's save panel for the installer image file.
//
// Main thread only. The call is modal: it returns when the user confirms or cancels (the event loop keeps
// running meanwhile). It never throws; a panel that cannot be shown counts as cancelled. The answer is the
// chosen path, none when cancelled or when a confirmation came without one. Whether a file already exists
// there is left to the caller.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tarnelapp {

class SavePanel {
  public:
    virtual ~SavePanel() = default;
    // `suggestedName` fills the name field; `message` is shown with the panel.
    virtual std::optional<std::filesystem::path> chooseSaveFile(const std::string& suggestedName,
                                                                const std::string& message) = 0;
};

}  // namespace tarnelapp
