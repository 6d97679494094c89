// The write lock's refusals, which come before any keyring call: these run without a session bus.
#include "tarnelkeyring/secret_service_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "tarneltesting/temp_dir.h"

namespace tarnelkeyring {
namespace {

namespace fs = std::filesystem;
using tarneltesting::TempDir;

// Table-driven: each row prepares a lock folder the store must refuse, and every change (add,
// update, remove) must then report unavailable.
TEST(SecretServiceStoreTest, UnsafeLockFolderMakesEveryChangeUnavailable) {
    struct Row {
        const char* name;
        std::function<fs::path(const TempDir&)> prepare;
    };
    const std::vector<Row> rows{
        {"folder readable by others",
         [](const TempDir& dir) {
             fs::create_directory(dir / "lock");
             // 0755 lets group and others read and enter the folder.
             fs::permissions(dir / "lock", fs::perms(0755));
             return dir / "lock";
         }},
        {"folder is a symbolic link",
         [](const TempDir& dir) {
             fs::create_directory(dir / "real");
             fs::permissions(dir / "real", fs::perms(0700));
             // The target is a proper 0700 folder, so the refusal can come only from the lock path
             // being a link.
             fs::create_directory_symlink(dir / "real", dir / "lock");
             return dir / "lock";
         }},
        {"folder is a file",
         [](const TempDir& dir) {
             tarneltesting::writeFile(dir / "lock", "x");
             return dir / "lock";
         }},
        {"lock file is a symbolic link",
         [](const TempDir& dir) {
             fs::create_directory(dir / "lock");
             fs::permissions(dir / "lock", fs::perms(0700));
             tarneltesting::writeFile(dir / "target", "");
             // The folder itself is acceptable; only the write.lock file inside it is a symbolic
             // link.
             fs::create_symlink(dir / "target", dir / "lock" / "write.lock");
             return dir / "lock";
         }},
        {"parent folder missing", [](const TempDir& dir) { return dir / "missing" / "lock"; }},
    };
    for (const auto& row : rows) {
        // A fresh TempDir for each row keeps one row's files from affecting the next.
        TempDir dir;
        SecretServiceStore store(row.prepare(dir));
        const SecretItemKey key{"app.test", "account-1"};
        // Streaming the row name labels any failure with the case that caused it.
        EXPECT_EQ(store.add(key, "label", "data"), SecretStatus::unavailable) << row.name;
        EXPECT_EQ(store.update(key, "data"), SecretStatus::unavailable) << row.name;
        EXPECT_EQ(store.remove(key), SecretStatus::unavailable) << row.name;
    }
}

TEST(SecretServiceStoreTest, LockFolderOwnedBySomeoneElseIsRefused) {
    // Handing a folder to another owner needs root, so the test is skipped otherwise.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder away";
    TempDir dir;
    fs::create_directory(dir / "lock");
    fs::permissions(dir / "lock", fs::perms(0700));
    // Gives the folder to a different user and group while keeping it 0700.
    ASSERT_EQ(::chown((dir / "lock").c_str(), 65534, 65534), 0);
    SecretServiceStore store(dir / "lock");
    EXPECT_EQ(store.add({"app.test", "account-1"}, "label", "data"), SecretStatus::unavailable);
}

TEST(SecretServiceStoreTest, NoSessionBusIsUnavailable) {
    TempDir dir;
    // A bus address where nothing listens: the store must report unavailable, never keep the secret
    // elsewhere.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir / "no-bus").string()).c_str(), 1);
    SecretServiceStore store(dir / "lock");
    const SecretItemKey key{"app.test", "account-1"};
    // Even the read reports unavailable, not itemNotFound, when the bus cannot be reached.
    EXPECT_EQ(store.copyMatching(key).status, SecretStatus::unavailable);
    EXPECT_EQ(store.add(key, "label", "data"), SecretStatus::unavailable);
    EXPECT_EQ(store.update(key, "data"), SecretStatus::unavailable);
    EXPECT_EQ(store.remove(key), SecretStatus::unavailable);
    std::vector<fs::path> left;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) left.push_back(entry.path());
    // Only the lock folder and its write.lock remain: the lock is made before the keyring call
    // fails, and no other file is written.
    EXPECT_EQ(left, (std::vector<fs::path>{dir / "lock", dir / "lock" / "write.lock"}));
}

TEST(SecretServiceStoreTest, DefaultLockFolderIsPerUser) {
    const fs::path folder = SecretServiceStore::defaultLockFolder();
    EXPECT_TRUE(folder.is_absolute());
    // Only the name part is checked; whatever makes the folder per-user is not checked here.
    EXPECT_NE(folder.filename().string().find("tarnel-setup-keyring"), std::string::npos);
}

}  // namespace
}  // namespace tarnelkeyring
