/*
 * Asks the user for one existing file of a given extension through a modal QFileDialog.
 */
#include "tarnelplatform/dialog_file_picker.h"

#include <QApplication>
#include <QFileDialog>
#include <QtDebug>

namespace tarnelplatform {

tarnelapp::OpenPanelChoice DialogFilePicker::chooseFile(const std::string& extension) {
    // QFileDialog is a widget and needs a QApplication; under a bare QGuiApplication the default
    // choice is returned instead.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        qWarning("The open panel needs a QApplication; none is shown.");
        return {};
    }
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const auto pattern = QStringLiteral("*.") + QString::fromStdString(extension);
    // For "iso" the filters read "ISO files (*.iso)" and "All files (*)".
    dialog.setNameFilters(
        {QStringLiteral("%1 files (%2)").arg(QString::fromStdString(extension).toUpper(), pattern),
         QStringLiteral("All files (*)")});
    // A cancelled dialog gives the default choice.
    if (dialog.exec() != QDialog::Accepted) return {};
    const auto files = dialog.selectedFiles();
    // Accepted with no selection: accepted, but with no path.
    if (files.isEmpty()) return {true, std::nullopt};
    return {true, std::filesystem::path(files.front().toStdString())};
}

}  // namespace tarnelplatform
