/*
 * Tests the file helpers: linking a file under a new name without ever replacing what is there,
 * the error for a link across file systems, reading with a byte limit and a UTF-8 check, and
 * creating folders open only to their owner.
 */
#include "tarnelsetup/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "tarneltesting/temp_dir.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;
using tarneltesting::readFile;
using tarneltesting::TempDir;
using tarneltesting::writeFile;

TEST(FileIOTest, LinkNewNameNeverReplaces) {
    struct Row {
        const char* name;
        std::function<void(const fs::path& to)> place;
        bool expected;
    };
    const std::vector<Row> rows{
        {"free name", [](const fs::path&) {}, true},
        {"a file", [](const fs::path& to) { writeFile(to, "mine"); }, false},
        {"a dangling symbolic link", [](const fs::path& to) { fs::create_symlink("/nonexistent", to); },
         false},
        {"a folder", [](const fs::path& to) { fs::create_directory(to); }, false},
    };
    for (const auto& row : rows) {
        TempDir dir;
        writeFile(dir / "from", "image");
        row.place(dir / "to");
        // Any existing entry, even a symbolic link whose target is gone or a folder, makes the
        // call return false; true means the link was made and reads back the same bytes.
        EXPECT_EQ(linkNewName(dir / "from", dir / "to"), row.expected) << row.name;
        if (row.expected) {
            EXPECT_EQ(readFile(dir / "to"), "image") << row.name;
        }
    }
}

TEST(FileIOTest, LinkAcrossFileSystemsIsAPlatformError) {
    struct stat shm {
    }, temp{};
    TempDir dir;
    // Runs only when /dev/shm exists and sits on another device than the temporary folder; a hard
    // link cannot cross devices, so the call must throw system_error carrying EXDEV.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.path().c_str(), &temp) != 0 ||
        shm.st_dev == temp.st_dev) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    // The temporary folder's name makes the /dev/shm file unique to this run.
    const fs::path from = fs::path("/dev/shm") / ("tarnel-link-" + dir.path().filename().string());
    writeFile(from, "image");
    try {
        linkNewName(from, dir / "to");
        ADD_FAILURE() << "linked across file systems";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), EXDEV);
    }
    fs::remove(from);
}

TEST(FileIOTest, ReadingStopsAtTheLimit) {
    TempDir dir;
    writeFile(dir / "file", "0123456789");
    // The second argument caps the bytes read; without it the whole file comes back.
    EXPECT_EQ(readFileBytes(dir / "file", 4), "0123");
    EXPECT_EQ(readFileBytes(dir / "file", 100), "0123456789");
    EXPECT_EQ(readFileBytes(dir / "file"), "0123456789");
    // Bytes 0xff and 0xfe never occur in UTF-8, so the UTF-8 reader must refuse the file.
    writeFile(dir / "bad", "\xff\xfe");
    EXPECT_THROW(readUTF8File(dir / "bad"), std::system_error);
}

TEST(FileIOTest, PrivateFolders) {
    TempDir dir;
    makePrivateFolders(dir / "a" / "b" / "c");
    makePrivateFolders(dir / "a" / "b");  // existing folders are accepted
    for (const auto& folder : {dir / "a", dir / "a" / "b", dir / "a" / "b" / "c"}) {
        // Every level that makePrivateFolders creates gets mode 0700.
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms(0700)) << folder;
    }
    // The single-folder form refuses an existing folder and a missing parent, and both forms fail
    // when a plain file sits at or inside the path.
    EXPECT_THROW(makePrivateFolder(dir / "a"), std::system_error) << "exists";
    EXPECT_THROW(makePrivateFolder(dir / "x" / "y"), std::system_error) << "no parent";
    writeFile(dir / "file", "");
    EXPECT_THROW(makePrivateFolders(dir / "file" / "sub"), std::system_error);
    EXPECT_THROW(makePrivateFolders(dir / "file"), std::system_error);
}

}  // namespace
}  // namespace tarnelsetup
