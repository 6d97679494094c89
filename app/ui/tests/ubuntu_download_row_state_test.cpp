/*
 * Checks the form of the download row. Any kept bytes show the kept download, even after a
 * removal. Zero bytes after a removal show the removal, and otherwise nothing shows. Sizes use
 * 10⁹-byte gigabytes, so 2'100'000'000 reads as 2.1 GB.
 */
#include "tarnelsetupui/ubuntu_download_row_state.h"

#include <gtest/gtest.h>

namespace tarnelsetup::ui {
namespace {

TEST(UbuntuDownloadRow, ShowsTheKeptDownloadElseTheRemovalElseNothing) {
    struct Row {
        const char* name;
        qint64 bytes;
        bool removed;
        DownloadRowForm expected;
    };
    const Row rows[] = {
        {"a kept download", 2'147'483'648, false, DownloadRowForm::kept},
        {"one byte counts", 1, false, DownloadRowForm::kept},
        {"kept again after a removal", 1'000'000, true, DownloadRowForm::kept},
        {"nothing left after a removal", 0, true, DownloadRowForm::removed},
        {"nothing kept, nothing removed", 0, false, DownloadRowForm::none},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(downloadRowForm(row.bytes, row.removed), row.expected) << row.name;
    }
    EXPECT_EQ(downloadSizeLine(2'100'000'000), QStringLiteral("Ubuntu download · 2.1 GB"));
}

}  // namespace
}  // namespace tarnelsetup::ui
