// VolumeWatcher without UDisks2: real folders standing in for /media/<user> and /run/media/<user>.
#include "tarnelplatform/volume_watcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <filesystem>
#include <functional>

#include "run_until.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelplatform {
namespace {

using tarnelapp::testing::runUntil;

namespace fs = std::filesystem;

// A connection under a name that was never opened, so it is not connected; the tests then run on
// folder watching alone, which the first test asserts through followsUDisks.
QDBusConnection noBus() {
    return QDBusConnection(QStringLiteral("no-such-bus"));
}

// Converts a filesystem path to the QString the watcher takes, through the path's narrow string
// form.
QString qt(const fs::path& path) {
    return QString::fromStdString(path.string());
}

TEST(VolumeWatcher, AMountPointComingOrGoingInAMediaFolderIsAChange) {
    tarneltesting::TempDir root;
    fs::create_directories(root / "media/user");
    // Only the first folder exists; the second is passed although missing, so construction must
    // accept a folder that is not there.
    VolumeWatcher watcher(noBus(), {qt(root / "media/user"), qt(root / "run/media/user")});
    ASSERT_FALSE(watcher.followsUDisks());
    int changes = 0;
    QObject::connect(&watcher, &VolumeWatcher::volumesChanged, [&] { ++changes; });

    struct Row {
        const char* name;
        std::function<void()> act;
    };
    const Row rows[] = {
        {"mounted", [&] { fs::create_directory(root / "media/user/CORVANE"); }},
        {"unmounted", [&] { fs::remove(root / "media/user/CORVANE"); }},
    };
    // Each row records the count before acting, so a change from an earlier row cannot satisfy a
    // later one; runUntil pumps events until the count rises or it gives up.
    for (const auto& row : rows) {
        const int before = changes;
        row.act();
        EXPECT_TRUE(runUntil([&] { return changes > before; })) << row.name;
    }
}

// Only run/media exists at construction: creating user must be reported from the parent, and a
// volume made inside user afterwards must be reported too, which needs the watch to have moved
// onto the new folder.
TEST(VolumeWatcher, AMediaFolderMadeLaterIsWatchedFromItsParentThenItself) {
    tarneltesting::TempDir root;
    fs::create_directories(root / "run/media");
    VolumeWatcher watcher(noBus(), {qt(root / "run/media/user")});
    int changes = 0;
    QObject::connect(&watcher, &VolumeWatcher::volumesChanged, [&] { ++changes; });

    fs::create_directory(root / "run/media/user");
    ASSERT_TRUE(runUntil([&] { return changes > 0; })) << "the user's folder appeared";
    const int before = changes;
    fs::create_directory(root / "run/media/user/STICK");
    EXPECT_TRUE(runUntil([&] { return changes > before; })) << "a volume mounted in the new folder";
}

}  // namespace
}  // namespace tarnelplatform
