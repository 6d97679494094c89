// DesktopFileRevealer without a session bus: the folder it opens instead.
#include "tarnelplatform/desktop_file_revealer.h"

#include <gtest/gtest.h>

#include <QDBusConnection>

#include <filesystem>

#include "tarneltesting/temp_dir.h"

namespace tarnelplatform {
namespace {

// The connection name was never connected, so the revealer has no bus and can only open folders.
TEST(DesktopFileRevealer, WithoutABusOpensAFolderNeverTheItem) {
    tarneltesting::TempDir dir;
    // One folder whose name has a space and one file are made; gone.iso is never created.
    std::filesystem::create_directories(dir / "Report 1");
    tarneltesting::writeFile(dir / "Corvane-Tarnel-amd64.iso", "image");
    const auto root = QString::fromStdString(dir.path().string());
    struct Row {
        const char* name;
        QString path;
        QString expectedFolder;  // empty: nothing opened
    };
    const Row rows[] = {
        {"a folder opens itself", root + "/Report 1", root + "/Report 1"},
        {"a file opens the folder that holds it", root + "/Corvane-Tarnel-amd64.iso", root},
        {"a missing item opens the folder it would be in", root + "/gone.iso", root},
        {"an empty path opens nothing", QString(), QString()},
    };
    for (const auto& row : rows) {
        std::vector<QUrl> opened;
        // A new revealer per row keeps the opened folders of each row apart.
        DesktopFileRevealer revealer(QDBusConnection(QStringLiteral("tarnel-no-bus")),
                                     [&](const QUrl& folder) { opened.push_back(folder); });
        revealer.reveal(row.path);
        // An empty expected folder means no open call at all.
        if (row.expectedFolder.isEmpty()) {
            EXPECT_TRUE(opened.empty()) << row.name;
            continue;
        }
        ASSERT_EQ(opened.size(), 1u) << row.name;
        EXPECT_EQ(opened.front(), QUrl::fromLocalFile(row.expectedFolder)) << row.name;
    }
}

}  // namespace
}  // namespace tarnelplatform
