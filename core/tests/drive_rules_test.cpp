/*
 * Tests the pure rules behind the drive listing, working on lsblk JSON and parsed mountinfo. It
 * covers which entries count as eligible USB drives, how the display name and bus are chosen, and
 * which disks hold the running system. It also covers the sorted listing that leaves those disks
 * out, and how mounts are traced from a disk through its partitions and mapped devices. usbStick
 * is a baseline entry, and each table row patches one or two of its members.
 */
#include "tarnelsetup/drive_rules.h"

#include <gtest/gtest.h>

#include "tarnelsetup/json_reading.h"

namespace tarnelsetup {
namespace {

using nlohmann::json;

// This baseline passes every eligibility rule, so each row's patch alone decides the result. The
// vendor's trailing space is there to test trimming.
json usbStick() {
    return json::parse(R"({"name": "sdb", "type": "disk", "tran": "usb", "rm": true, "hotplug": true, "ro": false,
        "log-sec": 512, "size": 16008609792, "model": "Cruzer Blade", "vendor": "SanDisk ", "maj:min": "8:16"})");
}

TEST(DriveRulesTest, Eligibility) {
    struct Row {
        const char* name;
        json patch;
        std::optional<std::uint64_t> sequence;
        bool listed;
    };
    // A disk qualifies if rm or hotplug is a real boolean true; the text "1" does not count. The
    // name must be sd plus one to three lower-case letters. tran must be present, ro must be false
    // rather than null, logical sectors must be 512 bytes, and the size must be a number from 1 to
    // 2e12. A disk sequence number is also required.
    const std::vector<Row> rows{
        {"plain USB stick", json::object(), 7, true},
        {"hot-pluggable, not removable", {{"rm", false}}, 7, true},
        {"removable, not hot-pluggable", {{"hotplug", false}}, 7, true},
        {"neither removable nor hot-pluggable", {{"rm", false}, {"hotplug", false}}, 7, false},
        {"removable as text", {{"rm", "1"}, {"hotplug", false}}, 7, false},
        {"SATA transport", {{"tran", "sata"}}, 7, false},
        {"no transport", {{"tran", nullptr}}, 7, false},
        {"partition type", {{"type", "part"}}, 7, false},
        {"partition name", {{"name", "sdb1"}}, 7, false},
        {"NVMe name", {{"name", "nvme0n1"}}, 7, false},
        {"three letters", {{"name", "sdabc"}}, 7, true},
        {"four letters", {{"name", "sdabcd"}}, 7, false},
        {"upper-case name", {{"name", "sdB"}}, 7, false},
        {"read-only", {{"ro", true}}, 7, false},
        {"read-only unknown", {{"ro", nullptr}}, 7, false},
        {"4096-byte sectors", {{"log-sec", 4096}}, 7, false},
        {"size 0", {{"size", 0}}, 7, false},
        {"size 2e12", {{"size", 2000000000000}}, 7, true},
        {"size 2e12 + 1", {{"size", 2000000000001}}, 7, false},
        {"size as text", {{"size", "16008609792"}}, 7, false},
        {"no disk sequence number", json::object(), std::nullopt, false},
    };
    for (const auto& row : rows) {
        json device = usbStick();
        // After the reassignment below, rows that use null test a member present as JSON null, not
        // a missing key.
        device.merge_patch(row.patch);
        for (auto& [key, value] : row.patch.items()) device[key] = value;  // merge_patch drops nulls
        auto drive = eligibleUSBDrive(device, row.sequence);
        EXPECT_EQ(drive.has_value(), row.listed) << row.name;
        if (drive) {
            EXPECT_EQ(drive->id, device["name"].get<std::string>()) << row.name;
            EXPECT_EQ(drive->bytes, device["size"].get<std::int64_t>()) << row.name;
            // mediaID is the sequence number passed in, not a value read from lsblk.
            EXPECT_EQ(drive->mediaID, *row.sequence) << row.name;
        }
    }
    // An empty object or an array yields no drive rather than an error.
    EXPECT_FALSE(eligibleUSBDrive(json::object(), 7));
    EXPECT_FALSE(eligibleUSBDrive(json::array(), 7));
}

TEST(DriveRulesTest, NameAndBus) {
    struct Row {
        const char* name;
        json patch;
        std::string expectedName;
        std::string expectedBus;
    };
    // The model is trimmed of spaces and tabs but not line breaks. Only a model that is empty
    // before trimming falls back to the trimmed vendor, so a model of blanks gives "". The generic
    // "USB drive" appears only when both members are missing. A missing tran changes the bus from
    // USB to External.
    const std::vector<Row> rows{
        {"model trimmed", {{"model", " Cruzer Blade\t "}}, "Cruzer Blade", "USB"},
        {"empty model falls back to vendor", {{"model", ""}, {"vendor", "SanDisk "}}, "SanDisk", "USB"},
        {"model and vendor empty", {{"model", ""}, {"vendor", ""}}, "", "USB"},
        {"both missing", {{"model", nullptr}, {"vendor", nullptr}}, "USB drive", "USB"},
        {"model of blanks", {{"model", "  \t"}}, "", "USB"},
        {"line breaks kept", {{"model", "\nStick "}}, "\nStick", "USB"},
        {"no transport", {{"tran", nullptr}}, "Cruzer Blade", "External"},
    };
    for (const auto& row : rows) {
        json device = usbStick();
        for (auto& [key, value] : row.patch.items()) {
            // Unlike the eligibility table, null here erases the member, so these rows test keys
            // that are absent.
            if (value.is_null()) {
                device.erase(key);
            } else {
                device[key] = value;
            }
        }
        EXPECT_EQ(driveDisplayName(device), row.expectedName) << row.name;
        EXPECT_EQ(driveBus(device), row.expectedBus) << row.name;
    }
}

// lsblk of a machine with its system on sda, a second internal disk, and USB sticks.
const char* kLsblk = R"({"blockdevices": [
  {"name": "sda", "type": "disk", "tran": "sata", "rm": false, "hotplug": false, "ro": false, "log-sec": 512,
   "size": 500107862016, "model": "SSD", "vendor": "ATA", "maj:min": "8:0", "children": [
     {"name": "sda1", "type": "part", "maj:min": "8:1"},
     {"name": "sda2", "type": "part", "maj:min": "8:2", "children": [
        {"name": "vg-root", "type": "lvm", "maj:min": "253:0"}]}]},
  {"name": "sdc", "type": "disk", "tran": "usb", "rm": true, "hotplug": true, "ro": false, "log-sec": 512,
   "size": 8000000000, "model": "Stick C", "vendor": "V", "maj:min": "8:32", "children": [
     {"name": "sdc1", "type": "part", "maj:min": "8:33", "children": [
        {"name": "vg-root", "type": "lvm", "maj:min": "253:0"}]}]},
  {"name": "sdb", "type": "disk", "tran": "usb", "rm": true, "hotplug": true, "ro": false, "log-sec": 512,
   "size": 16000000000, "model": "Stick B", "vendor": "V", "maj:min": "8:16", "children": [
     {"name": "sdb1", "type": "part", "maj:min": "8:17"},
     {"name": "sdb2", "type": "part", "maj:min": "8:18", "children": [
        {"name": "secret", "type": "crypt", "maj:min": "253:1"}]}]},
  {"name": "sdaa", "type": "disk", "tran": "usb", "rm": false, "hotplug": true, "ro": false, "log-sec": 512,
   "size": 32000000000, "model": "Stick AA", "vendor": "V", "maj:min": "65:160"},
  {"name": "loop0", "type": "loop", "ro": false, "log-sec": 512, "size": 1048576, "maj:min": "7:0"}
]})";

// Builds one mountinfo line, with the device number as the third field and the mount point as the
// fifth, and always root '/'. For example, mountLine("8:1", "/") gives "30 1 8:1 / / rw,relatime
// shared:1 - ext4 /dev/x rw".
std::string mountLine(const char* number, const char* point, const char* type = "ext4", const char* source = "/dev/x") {
    return std::string("30 1 ") + number + " / " + point + " rw,relatime shared:1 - " + type + " " + source + " rw\n";
}

TEST(DriveRulesTest, BootDisks) {
    struct Row {
        const char* name;
        std::string mountinfo;
        std::optional<std::set<std::string>> expected;
    };
    // The last mount on / decides. Its device number is matched against lsblk's maj:min and traced
    // up to the owning disks. So 8:1 gives sda, and 253:0, which sits under both sda2 and sdc1,
    // gives sda and sdc. An anonymous 0: device, no / entry, or a number lsblk does not show gives
    // nullopt.
    const std::vector<Row> rows{
        {"root on a partition", mountLine("8:1", "/") + mountLine("8:17", "/media/b"), std::set<std::string>{"sda"}},
        {"root on a whole disk", mountLine("8:16", "/"), std::set<std::string>{"sdb"}},
        {"root on device-mapper over two disks", mountLine("253:0", "/"), std::set<std::string>{"sda", "sdc"}},
        {"root on overlay", mountLine("0:45", "/", "overlay", "overlay"), std::nullopt},
        {"no root entry", mountLine("8:1", "/boot"), std::nullopt},
        {"root device not shown by lsblk", mountLine("259:3", "/"), std::nullopt},
        {"the last mount on / counts", mountLine("8:1", "/") + mountLine("0:50", "/", "overlay"), std::nullopt},
        {"a later root mount over overlay", mountLine("0:50", "/", "overlay") + mountLine("8:2", "/"),
         std::set<std::string>{"sda"}},
    };
    const json lsblk = parseJSON(kLsblk);
    for (const auto& row : rows) {
        EXPECT_EQ(bootDisks(parseMountinfo(row.mountinfo), lsblk), row.expected) << row.name;
    }
}

TEST(DriveRulesTest, ListingExcludesBootDisksAndSortsById) {
    const json lsblk = parseJSON(kLsblk);
    // Sequence numbers by id; sda and loop0 get none.
    auto sequence = [](const std::string& id) -> std::optional<std::uint64_t> {
        if (id == "sdb") return 12;
        if (id == "sdaa") return 30;
        if (id == "sdc") return 40;
        return std::nullopt;
    };
    struct Row {
        const char* name;
        std::string mountinfo;
        std::vector<std::string> ids;
    };
    // Ids are sorted as strings, so sdaa comes before sdb. A stick that shares the system's
    // device-mapper volume is left out along with the internal disk. An unknown system disk
    // empties the whole listing.
    const std::vector<Row> rows{
        {"system on sda", mountLine("8:1", "/"), {"sdaa", "sdb", "sdc"}},
        {"system on device-mapper over sda and the stick sdc", mountLine("253:0", "/"), {"sdaa", "sdb"}},
        {"system disk unknown", mountLine("0:45", "/", "overlay"), {}},
    };
    for (const auto& row : rows) {
        auto drives = eligibleDrives(lsblk, parseMountinfo(row.mountinfo), sequence, usbDriveRules());
        std::vector<std::string> ids;
        for (const auto& drive : drives) ids.push_back(drive.id);
        EXPECT_EQ(ids, row.ids) << row.name;
    }
    auto drives = eligibleDrives(lsblk, parseMountinfo(mountLine("8:1", "/")), sequence, usbDriveRules());
    ASSERT_EQ(drives.size(), 3u);
    // The middle entry is sdb, with its model as the name and sequence 12 as the mediaID.
    EXPECT_EQ(drives[1], (USBDrive{"sdb", "Stick B", 16000000000, "USB", 12}));
}

TEST(DriveRulesTest, ListingOfOddOutput) {
    // Every id gets sequence 1, so only the shape of the lsblk document decides each outcome.
    auto none = [](const std::string&) -> std::optional<std::uint64_t> { return 1; };
    auto mounts = parseMountinfo(mountLine("8:1", "/"));
    // An object without blockdevices, or with a non-array value there, lists nothing. A top-level
    // array throws noDrive instead.
    EXPECT_TRUE(eligibleDrives(json::object(), mounts, none, usbDriveRules()).empty());
    EXPECT_TRUE(eligibleDrives(json{{"blockdevices", "x"}}, mounts, none, usbDriveRules()).empty());
    try {
        eligibleDrives(json::array(), mounts, none, usbDriveRules());
        FAIL() << "an array is not lsblk's output";
    } catch (const USBWriterException& error) {
        EXPECT_EQ(error.error(), USBWriterError::noDrive);
    }
}

TEST(DriveRulesTest, MountsOfDiskFollowPartitionsAndMappedDevices) {
    const json lsblk = parseJSON(kLsblk);
    const auto mounts = parseMountinfo(mountLine("8:1", "/") + mountLine("8:17", "/media/u/STICK") +
                                       mountLine("253:1", "/media/u/secret") + mountLine("8:17", "/mnt/again"));
    // sdb's mounts are found both through sdb1 directly and through secret, the crypt device on
    // sdb2. Both mounts of 8:17 are returned, in mountinfo order.
    auto found = mountsOfDisk(lsblk, mounts, "sdb");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].device, "sdb1");
    EXPECT_EQ(found[0].mount.mountPoint, "/media/u/STICK");
    EXPECT_EQ(found[1].device, "secret");
    EXPECT_EQ(found[2].mount.mountPoint, "/mnt/again");
    // sdaa has no children and nothing mounted from it, so its result is empty.
    EXPECT_TRUE(mountsOfDisk(lsblk, mounts, "sdaa").empty());
}

}  // namespace
}  // namespace tarnelsetup
