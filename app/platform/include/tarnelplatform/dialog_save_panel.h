// DialogSavePanel: the save panel as the desktop's own file dialog (Qt's file dialog, native where the
// platform theme has one), modal, with the suggested name filled in and the message as its title. Qt's dialog
// asks before replacing a file that exists; whatever the answer, the image engine refuses to replace it.
//
// Main thread. Needs a QApplication; under a plain QGuiApplication no dialog can be shown, and the call
// counts as cancelled after a warning.
#pragma once

#include "tarnelapp/save_panel.h"

namespace tarnelplatform {

class DialogSavePanel : public tarnelapp::SavePanel {
  public:
    std::optional<std::filesystem::path> chooseSaveFile(const std::string& suggestedName,
                                                        const std::string& message) override;
};

}  // namespace tarnelplatform
