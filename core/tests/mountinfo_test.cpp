/*
 * Tests parseMountinfo on text laid out like the kernel's mountinfo file, and parseDiskSequence on
 * sysfs-style number text. Mountinfo lines may carry any number of optional fields such as
 * shared:7 master:1 before a lone '-'. The file system and source must still be found after that
 * separator. Malformed lines are skipped without failing the parse, and octal escapes in paths are
 * decoded. Disk sequence text must be a single unsigned 64-bit decimal number with at most one
 * trailing newline.
 */
#include "tarnelsetup/mountinfo.h"

#include <gtest/gtest.h>

#include "tarnelsetup/drive_inventory.h"

namespace tarnelsetup {
namespace {

TEST(MountinfoTest, ParsesKernelLines) {
    // Of these six lines the garbage one is dropped, and the third one still parses although
    // nothing follows its source field.
    const std::string text =
        "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "45 27 8:17 / /media/me/My\\040Stick rw,nosuid shared:7 master:1 - vfat /dev/sdb1 rw,uid=1000\n"
        "garbage line\n"
        "46 27 8:18 / /mnt/a\\134b rw - ext4 /dev/sdb2\n"
        "47 27 0:40 / /run/x rw - tmpfs tmpfs rw\n"
        "48 27 8:17 /sub\\040dir /mnt/bind rw - vfat /dev/sdb1 rw";
    auto entries = parseMountinfo(text);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].deviceNumber, "254:0");
    EXPECT_EQ(entries[0].mountPoint, "/");
    EXPECT_EQ(entries[1].deviceNumber, "8:17");
    EXPECT_EQ(entries[1].mountPoint, "/media/me/My Stick");
    EXPECT_EQ(entries[1].fileSystem, "vfat");
    EXPECT_EQ(entries[1].source, "/dev/sdb1");
    // The octal escape \134 is a backslash, just as \040 above is a space.
    EXPECT_EQ(entries[2].mountPoint, "/mnt/a\\b");
    EXPECT_EQ(entries[3].mountPoint, "/run/x");
    EXPECT_EQ(entries[1].root, "/");
    // The root field is unescaped as well: a bind mount of a subfolder records that subfolder
    // here.
    EXPECT_EQ(entries[4].root, "/sub dir");
    EXPECT_TRUE(parseMountinfo("").empty());
}

TEST(MountinfoTest, DiskSequenceText) {
    struct Row {
        const char* name;
        const char* text;
        std::optional<std::uint64_t> expected;
    };
    // The largest row is 2^64 - 1, and one more must give nullopt rather than wrap around. Only
    // one trailing newline is allowed, so text holding two lines fails.
    const std::vector<Row> rows{
        {"sysfs line", "42\n", 42},
        {"largest", "18446744073709551615", 18446744073709551615ull},
        {"too large", "18446744073709551616", std::nullopt},
        {"empty", "", std::nullopt},
        {"sign", "-1", std::nullopt},
        {"trailing text", "42x", std::nullopt},
        {"two lines", "4\n2\n", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(parseDiskSequence(row.text), row.expected) << row.name;
}

}  // namespace
}  // namespace tarnelsetup
