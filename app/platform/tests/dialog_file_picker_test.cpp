#include "tarnelplatform/dialog_file_picker.h"

#include <gtest/gtest.h>

namespace tarnelplatform {
namespace {

// Under a plain core application no dialog can be made; that must be a cancel, not a crash.
TEST(DialogFilePickerWithoutWidgets, CountsAsCancelled) {
    const auto choice = DialogFilePicker().chooseFile("iso");
    EXPECT_FALSE(choice.confirmed);
    EXPECT_EQ(choice.file, std::nullopt);
}

}  // namespace
}  // namespace tarnelplatform
