// The open and save panels as shipped, answered the way a user would: the test acts on the dialog once its
// modal loop runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "tarnelplatform/dialog_file_picker.h"
#include "tarnelplatform/dialog_save_panel.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelplatform {
namespace {

// Runs `answer` on the open panel as soon as it is on screen.
void whenShown(std::function<void(QFileDialog&)> answer) {
    // A zero-delay timer runs once the event loop turns, which first happens inside the dialog's
    // modal loop, so the active modal widget is the dialog.
    QTimer::singleShot(0, [answer] {
        // If the modal widget is missing or is not a QFileDialog, the assertion fails and answer
        // is not run.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

TEST(DialogFilePickerTest, OffersOneExistingFileWithTheExtensionFirst) {
    tarneltesting::TempDir folder;
    tarneltesting::writeFile(folder / "ubuntu.iso", "image");
    const auto chosen = QString::fromStdString((folder / "ubuntu.iso").string());
    whenShown([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        // The extension iso becomes an ISO filter offered first, with All files after it.
        EXPECT_EQ(dialog.nameFilters(), (QStringList{"ISO files (*.iso)", "All files (*)"}));
        dialog.selectFile(chosen);
        // Called through QDialog, where accept is public; the call still reaches the dialog's own
        // accept.
        static_cast<QDialog&>(dialog).accept();
    });
    const auto choice = DialogFilePicker().chooseFile("iso");
    EXPECT_TRUE(choice.confirmed);
    EXPECT_EQ(choice.file, folder / "ubuntu.iso");
}

TEST(DialogFilePickerTest, CancellingChoosesNothing) {
    // Rejecting gives an unconfirmed choice with no file.
    whenShown([](QFileDialog& dialog) { dialog.reject(); });
    const auto choice = DialogFilePicker().chooseFile("iso");
    EXPECT_FALSE(choice.confirmed);
    EXPECT_EQ(choice.file, std::nullopt);
}

TEST(DialogSavePanelTest, SuggestsTheNameShowsTheMessageAndGivesTheChosenPath) {
    tarneltesting::TempDir folder;
    const auto chosen = QString::fromStdString((folder / "Den.iso").string());
    whenShown([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        // The message is shown as the dialog's title.
        EXPECT_EQ(dialog.windowTitle(), "This file holds your Wi-Fi passwords. Keep it private.");
        ASSERT_FALSE(dialog.selectedFiles().isEmpty());
        // The suggested name is already selected when the dialog opens.
        EXPECT_TRUE(dialog.selectedFiles().front().endsWith("/Corvane-Tarnel-arm64.iso"))
            << dialog.selectedFiles().front().toStdString();
        dialog.selectFile(chosen);
        static_cast<QDialog&>(dialog).accept();
    });
    const auto answer = DialogSavePanel().chooseSaveFile(
        "Corvane-Tarnel-arm64.iso", "This file holds your Wi-Fi passwords. Keep it private.");
    // The path returned is the one chosen in the dialog, not the suggested name.
    EXPECT_EQ(answer, folder / "Den.iso");
}

TEST(DialogSavePanelTest, CancellingSavesNowhere) {
    whenShown([](QFileDialog& dialog) { dialog.reject(); });
    // Cancelling gives no path at all.
    EXPECT_EQ(DialogSavePanel().chooseSaveFile("Corvane-Tarnel-amd64.iso", "message"), std::nullopt);
}

}  // namespace
}  // namespace tarnelplatform
