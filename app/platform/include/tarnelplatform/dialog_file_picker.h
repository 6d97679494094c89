// DialogFilePicker: the open panel as the desktop's own file dialog (Qt's file dialog, which uses the
// platform theme's native one where there is one), modal, for one existing file, offering the extension's
// files first and all files second.
//
// Main thread. Needs the application object to be a QApplication (a Quick application may be one); under a
// plain QGuiApplication no dialog can be shown, and the call counts as cancelled after a warning.
#pragma once

#include "tarnelapp/file_picker.h"

namespace tarnelplatform {

class DialogFilePicker : public tarnelapp::FilePicker {
  public:
    tarnelapp::OpenPanelChoice chooseFile(const std::string& extension) override;
};

}  // namespace tarnelplatform
