/*
 * Tests DriveInventory against scripted replacements for its three sources: a shell script that
 * plays lsblk, a small sysfs tree with diskseq files, and a mountinfo file. The fixture lists an
 * internal SATA disk that holds the root mount and two USB sticks, one of which has an unreadable
 * disk sequence. Further tests show that malformed drive ids are refused before the tool runs.
 * They also show that a failing, missing or hung tool ends the listing with an error.
 */
#include "tarnelsetup/drive_inventory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <system_error>

#include "tarneltesting/temp_dir.h"
#include "tarneltesting/usb_fixture.h"

namespace tarnelsetup {
namespace {

using tarneltesting::TempDir;
using tarneltesting::writeFile;
using tarneltesting::writeScript;

// A stand-in lsblk: prints a fixture and exits with the given status, recording that it ran.
std::filesystem::path fakeLsblk(const TempDir& dir, const std::string& output, int status) {
    writeFile(dir / "lsblk.json", output);
    const auto script = dir / "lsblk";
    // The script touches the ran marker before printing, so a test can tell whether the inventory
    // started the tool at all.
    writeScript(script, "touch '" + (dir / "ran").string() + "'\ncat '" + (dir / "lsblk.json").string() +
                            "'\nexit " + std::to_string(status) + "\n");
    return script;
}

DriveSources fixtureSources(const TempDir& dir, const std::string& lsblk, int status) {
    std::filesystem::create_directories(dir / "sys" / "sdb");
    std::filesystem::create_directories(dir / "sys" / "sdc");
    // sdb's sequence 21 becomes the drive's mediaID. sdc's unparsable diskseq leaves it without a
    // sequence, and that keeps it out of the listing.
    writeFile(dir / "sys" / "sdb" / "diskseq", "21\n");
    writeFile(dir / "sys" / "sdc" / "diskseq", "not a number\n");
    // Root is mounted from 8:1, which is sda's partition, so sda counts as the system disk.
    writeFile(dir / "mountinfo", "27 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
    return DriveSources{fakeLsblk(dir, lsblk, status), dir / "sys", dir / "mountinfo"};
}

const char* kTwoSticks = R"({"blockdevices": [
  {"name": "sda", "type": "disk", "tran": "sata", "rm": false, "hotplug": false, "ro": false, "log-sec": 512,
   "size": 500107862016, "model": "SSD", "maj:min": "8:0", "children": [{"name": "sda1", "maj:min": "8:1"}]},
  {"name": "sdc", "type": "disk", "tran": "usb", "rm": true, "hotplug": true, "ro": false, "log-sec": 512,
   "size": 8000000000, "model": "No sequence", "maj:min": "8:32"},
  {"name": "sdb", "type": "disk", "tran": "usb", "rm": true, "hotplug": true, "ro": false, "log-sec": 512,
   "size": 16000000000, "model": "Stick", "maj:min": "8:16"}]})";

TEST(DriveInventoryTest, ListsFromToolSysfsAndMountinfo) {
    TempDir dir;
    DriveInventory inventory(usbDriveRules(), fixtureSources(dir, kTwoSticks, 0));
    const USBDrive stick{"sdb", "Stick", 16000000000, "USB", 21};
    // Only sdb remains: sda is the SATA system disk, and sdc has no disk sequence.
    EXPECT_EQ(inventory.drives(), std::vector<USBDrive>{stick});
    EXPECT_EQ(inventory.drive("sdb"), stick);
    EXPECT_EQ(inventory.drive("sdc"), std::nullopt);
    EXPECT_EQ(inventory.drive("sda"), std::nullopt);
}

TEST(DriveInventoryTest, MalformedNamesRunNoTool) {
    TempDir dir;
    DriveInventory inventory(usbDriveRules(), fixtureSources(dir, kTwoSticks, 0));
    // These ids are a partition, an empty id, a device path, a non-sd name, an id with a trailing
    // space and a relative path. Each one is refused before lsblk would run.
    for (const char* id : {"sdb1", "", "/dev/sdb", "disk4", "sdb ", "../sdb"}) {
        EXPECT_EQ(inventory.drive(id), std::nullopt) << id;
        EXPECT_FALSE(std::filesystem::exists(dir / "ran")) << id;
    }
    // A well-formed id does start the tool. This proves the marker works and that its absence
    // above means something.
    inventory.drive("sdb");
    EXPECT_TRUE(std::filesystem::exists(dir / "ran"));
}

TEST(DriveInventoryTest, ToolFailures) {
    TempDir dir;
    try {
        // A nonzero exit from lsblk is reported as USBWriterError::noDrive. A tool that cannot be
        // started at all throws std::system_error instead.
        DriveInventory(usbDriveRules(), fixtureSources(dir, kTwoSticks, 1)).drives();
        FAIL() << "lsblk exiting 1 must fail";
    } catch (const USBWriterException& error) {
        EXPECT_EQ(error.error(), USBWriterError::noDrive);
    }
    DriveSources missing = fixtureSources(dir, kTwoSticks, 0);
    missing.lsblk = dir / "no-such-lsblk";
    EXPECT_THROW(DriveInventory(usbDriveRules(), missing).drives(), std::system_error);
}

TEST(DriveInventoryTest, HungListingToolIsStoppedAtItsBound) {
    TempDir dir;
    DriveSources sources = fixtureSources(dir, kTwoSticks, 0);
    // Never exits by itself; its child keeps the output open as well.
    writeScript(sources.lsblk, "sleep 1000\n");
    // The script would sleep 1000 seconds, so only this 200 ms bound can end the listing in time.
    sources.toolTimeLimit = std::chrono::milliseconds(200);
    const auto started = std::chrono::steady_clock::now();
    try {
        DriveInventory(usbDriveRules(), sources).drives();
        FAIL() << "a hung lsblk must fail the listing";
    } catch (const USBWriterException& error) {
        EXPECT_EQ(error.error(), USBWriterError::noDrive);
    }
    // Far below the tool's 1000 s: the bound and the stop of its group ended the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

}  // namespace
}  // namespace tarnelsetup
