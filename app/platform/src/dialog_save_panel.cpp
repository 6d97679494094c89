/*
 * Asks the user where to save a file, through a modal QFileDialog.
 */
#include "tarnelplatform/dialog_save_panel.h"

#include <QApplication>
#include <QFileDialog>
#include <QtDebug>

namespace tarnelplatform {

std::optional<std::filesystem::path> DialogSavePanel::chooseSaveFile(const std::string& suggestedName,
                                                                     const std::string& message) {
    // Needs a QApplication, as QFileDialog is a widget; otherwise no path.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        qWarning("The save panel needs a QApplication; none is shown.");
        return std::nullopt;
    }
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The message is shown as the dialog's title.
    dialog.setWindowTitle(QString::fromStdString(message));
    // The suggested name is preselected in the dialog.
    dialog.selectFile(QString::fromStdString(suggestedName));
    // Cancelling, or accepting with no file, gives no path.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const auto files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return std::filesystem::path(files.front().toStdString());
}

}  // namespace tarnelplatform
