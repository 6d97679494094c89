// The open panel as shipped, answered the way a user would: the test acts on the dialog once its modal loop
// runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "tarnelplatform/dialog_file_picker.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelplatform {
namespace {

// Runs `answer` on the open panel as soon as it is on screen.
void whenShown(std::function<void(QFileDialog&)> answer) {
    QTimer::singleShot(0, [answer] {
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
        EXPECT_EQ(dialog.nameFilters(), (QStringList{"ISO files (*.iso)", "All files (*)"}));
        dialog.selectFile(chosen);
        static_cast<QDialog&>(dialog).accept();
    });
    const auto choice = DialogFilePicker().chooseFile("iso");
    EXPECT_TRUE(choice.confirmed);
    EXPECT_EQ(choice.file, folder / "ubuntu.iso");
}

TEST(DialogFilePickerTest, CancellingChoosesNothing) {
    whenShown([](QFileDialog& dialog) { dialog.reject(); });
    const auto choice = DialogFilePicker().chooseFile("iso");
    EXPECT_FALSE(choice.confirmed);
    EXPECT_EQ(choice.file, std::nullopt);
}

}  // namespace
}  // namespace tarnelplatform
