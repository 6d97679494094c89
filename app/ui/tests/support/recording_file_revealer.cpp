/*
 * Records each path in order and signals, so the QML `revealed` property updates.
 */
#include "recording_file_revealer.h"

namespace tarnelsetup::ui::testing {

void RecordingFileRevealer::revealItem(const QString& path) {
    revealed_.append(path);
    emit revealedChanged();
}

}  // namespace tarnelsetup::ui::testing
