/*
 * Tests the cleanup of the working folder on a temporary directory. sweepRunLeftovers empties the
 * Installers, RecoveryKeyScratch and Jobs folders and returns how many entries it removed.
 * ubuntuDownloadSize and removeUbuntuDownloadFiles size and delete the download files under
 * Downloads. The last test runs the same steps through a SetupModel whose workingRoot port points
 * at the temporary folder, with settle required to succeed before and after the checks.
 */
#include "tarnelapp/working_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "model_fixture.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelapp {
namespace {

namespace fs = std::filesystem;

// Creates any missing parent folders, then writes exactly `bytes` bytes, so the expected sizes add
// up exactly.
void writeFile(const fs::path& path, std::size_t bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

TEST(WorkingFolder, SweepEmptiesTheRunsFoldersAndNothingElse) {
    tarneltesting::TempDir root;
    const auto& r = root.path();
    writeFile(r / "Installers" / "A1B2.iso", 10);
    writeFile(r / "Installers" / ".prepare-x" / "image.iso", 10);
    writeFile(r / "RecoveryKeyScratch" / "key-1" / "id_ed25519", 10);
    writeFile(r / "Jobs" / "prepare-1234" / "pairing.json", 10);
    writeFile(r / "Downloads" / "ubuntu.iso", 10);
    writeFile(r / "elsewhere" / "keep.txt", 10);
    fs::create_symlink(r / "elsewhere", r / "Installers" / "link");

    // The 5 counts top-level entries, not files: A1B2.iso, .prepare-x, link, key-1 and
    // prepare-1234.
    EXPECT_EQ(sweepRunLeftovers(r), 5);

    for (const char* folder : {"Installers", "RecoveryKeyScratch", "Jobs"}) {
        EXPECT_TRUE(fs::is_directory(r / folder)) << folder;
        EXPECT_TRUE(fs::is_empty(r / folder)) << folder;
    }
    EXPECT_TRUE(fs::exists(r / "Downloads" / "ubuntu.iso"));
    EXPECT_TRUE(fs::exists(r / "elsewhere" / "keep.txt")) << "a link is removed, never followed";
    // A root that does not exist removes nothing and returns 0.
    EXPECT_EQ(sweepRunLeftovers(r / "missing"), 0);
}

TEST(WorkingFolder, DownloadsAreSizedAndRemovedByExtension) {
    struct Row {
        const char* file;
        std::size_t bytes;
        bool removed;
    };
    // Only names ending exactly in .iso, .iso.resume or .iso.partial are removed. The match is
    // case-sensitive, so image.ISO stays, and so does image.iso.bak.
    const std::vector<Row> rows{
        {"ubuntu-24.04-live-server-amd64.iso", 100, true},
        {"ubuntu-24.04-live-server-amd64.iso.resume", 20, true},
        {"ubuntu-24.04-live-server-amd64.iso.partial", 30, true},
        {"notes.txt", 5, false},
        {"image.ISO", 7, false},
        {"image.iso.bak", 3, false},
    };
    tarneltesting::TempDir root;
    const auto downloads = root.path() / "Downloads";
    std::size_t total = 0;
    for (const auto& row : rows) {
        writeFile(downloads / row.file, row.bytes);
        total += row.bytes;
    }
    fs::create_directories(downloads / "folder.iso");
    fs::create_symlink(downloads / "notes.txt", downloads / "link-to-notes");
    // The six files add up to 165 bytes; the folder named folder.iso and the link add nothing.
    EXPECT_EQ(ubuntuDownloadSize(root.path()), static_cast<std::int64_t>(total))
        << "links and folders count 0";

    removeUbuntuDownloadFiles(root.path());
    std::size_t left = 0;
    for (const auto& row : rows) {
        EXPECT_EQ(fs::exists(downloads / row.file), !row.removed) << row.file;
        if (!row.removed) left += row.bytes;
    }
    // What remains is notes.txt, image.ISO and image.iso.bak: 5 + 7 + 3 = 15 bytes.
    EXPECT_EQ(ubuntuDownloadSize(root.path()), static_cast<std::int64_t>(left));
    EXPECT_EQ(ubuntuDownloadSize(root.path() / "missing"), 0);
}

class SetupModelDownloads : public testing::ModelTest {};

TEST_F(SetupModelDownloads, StartSweepsLeftoversAndRemoveReportsWhatIsLeft) {
    tarneltesting::TempDir root;
    writeFile(root.path() / "Installers" / "LEFT.iso", 10);
    writeFile(root.path() / "Downloads" / "ubuntu.iso", 40);
    writeFile(root.path() / "Downloads" / "readme.txt", 2);
    auto ports = fakes.ports();
    ports.workingRoot = root.path();
    SetupModel m(ports);
    ASSERT_TRUE(testing::settle(m));
    EXPECT_FALSE(fs::exists(root.path() / "Installers" / "LEFT.iso"));

    m.updateUbuntuDownloadSize();
    // The size counts every file in Downloads, not only images: 40 + 2 = 42.
    EXPECT_EQ(m.ubuntuDownloadBytes(), 42);
    m.setBusy(true);
    m.removeUbuntuDownloads();
    EXPECT_TRUE(fs::exists(root.path() / "Downloads" / "ubuntu.iso")) << "nothing is removed while busy";
    EXPECT_FALSE(m.ubuntuDownloadRemoved());
    m.setBusy(false);
    m.removeUbuntuDownloads();
    EXPECT_EQ(m.ubuntuDownloadBytes(), 2);
    // Removal counts as done only once the size is 0, so readme.txt's 2 bytes keep the flag false.
    EXPECT_FALSE(m.ubuntuDownloadRemoved()) << "a file with a size is left";
    fs::remove(root.path() / "Downloads" / "readme.txt");
    m.removeUbuntuDownloads();
    EXPECT_EQ(m.ubuntuDownloadBytes(), 0);
    EXPECT_TRUE(m.ubuntuDownloadRemoved());
    ASSERT_TRUE(testing::settle(m));
}

}  // namespace
}  // namespace tarnelapp
