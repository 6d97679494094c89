/*
 * Tests how tarnelsetup finds volumes and the disks behind them. It covers the parsing of
 * mountinfo text into mount points, the reading of a label from lsblk JSON, and the resolution of
 * a folder to its disk name, media model and label. SysfsFixture builds a sysfs tree in a
 * temporary folder, keyed by the real device number of a folder it makes, and adds lsblk and blkid
 * scripts that log their runs. Each test builds its own fixture, may re-point the device with
 * placeDevice or swap the tool outputs with setTools, then queries a SystemVolumeSource built on
 * those paths.
 */
#include "tarnelsetup/volume_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "tarneltesting/temp_dir.h"
#include "tarneltesting/usb_fixture.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;
using tarneltesting::readFile;
using tarneltesting::TempDir;
using tarneltesting::writeFile;
using tarneltesting::writeScript;

TEST(VolumeSourceTest, VisibleVolumesFromMountinfo) {
    const std::string text =
        "27 1 254:0 / / rw - ext4 /dev/vda rw\n"
        "30 27 0:22 / /proc rw - proc proc rw\n"
        "45 27 8:17 / /media/me/My\\040Stick rw - vfat /dev/sdb1 rw\n"
        "46 27 8:17 /sub /mnt/bind rw - vfat /dev/sdb1 rw\n"
        "47 27 8:33 / /mnt/shadowed rw - vfat /dev/sdc1 rw\n"
        "48 27 8:49 / /mnt/shadowed rw - ext4 /dev/sdd1 rw\n"
        "49 27 0:51 / /run/user/1000 rw - tmpfs tmpfs rw\n";
    // The expected list: the octal escape \040 becomes a space; the bind mount with root /sub, the
    // proc mount and the tmpfs mount are left out; /mnt/shadowed, mounted twice, appears once.
    EXPECT_EQ(visibleVolumes(text), (std::vector<fs::path>{"/", "/media/me/My Stick", "/mnt/shadowed"}));
    EXPECT_TRUE(visibleVolumes("").empty());
}

TEST(VolumeSourceTest, LabelFromLsblkOutput) {
    struct Row {
        const char* output;
        std::optional<std::string> label;
    };
    const std::vector<Row> rows{
        {R"({"blockdevices": [{"label": "CORVANE"}]})", "CORVANE"},
        {R"({"blockdevices": [{"label": "My Stick"}, {"label": "other"}]})", "My Stick"},
        {R"({"blockdevices": [{"label": null}]})", std::nullopt},
        {R"({"blockdevices": [{"label": ""}]})", std::nullopt},
        {R"({"blockdevices": [{}]})", std::nullopt},
        {R"({"blockdevices": []})", std::nullopt},
        {R"({"blockdevices": [7]})", std::nullopt},
        {R"([])", std::nullopt},
        {"not json", std::nullopt},
    };
    // The rows expect the first entry's label to count. A null, empty or absent label, a
    // non-object entry, a non-object top level and text that is not JSON all give no label.
    for (const auto& row : rows) EXPECT_EQ(labelFromLsblk(row.output), row.label) << row.output;
}

// A sysfs tree in a temporary folder in which the device of `volume()` (a real folder, so its real device
// number) is the partition sdb1 of the disk sdb, and stand-in lsblk and blkid tools that record their runs.
class SysfsFixture {
public:
    // The link under sys/dev/block must carry the real major:minor of volume(), since that is the
    // number the source reads for the folder. The defaults make lsblk report no label, so blkid's
    // CORVANE is the answer.
    SysfsFixture() {
        fs::create_directory(volume());
        struct stat info {};
        if (::lstat(volume().c_str(), &info) != 0) throw std::runtime_error("lstat");
        // For example, major 8 and minor 17 give "8:17".
        number_ = std::to_string(major(info.st_dev)) + ":" + std::to_string(minor(info.st_dev));
        fs::create_directories(dir_ / "sys" / "dev" / "block");
        placeDevice("sdb/sdb1", true);
        fs::create_directories(dir_ / "sys" / "devices" / "sdb" / "device");
        // The whitespace around the model lets the tests check that mediaName comes back trimmed.
        writeFile(dir_ / "sys" / "devices" / "sdb" / "device" / "model", " \tCruzer Blade   \n");
        setTools(R"({"blockdevices": [{"label": null}]})", "CORVANE\n");
    }

    fs::path volume() const { return dir_ / "volume"; }

    // The old link is removed first because create_symlink fails on an existing path. The target
    // is relative, from sys/dev/block up to sys/devices. A "partition" file marks the device as a
    // partition.
    void placeDevice(const std::string& relative, bool partition) {
        const auto folder = dir_ / "sys" / "devices" / relative;
        fs::create_directories(folder);
        if (partition) writeFile(folder / "partition", "1\n");
        const auto link = dir_ / "sys" / "dev" / "block" / number_;
        fs::remove(link);
        fs::create_symlink("../../devices/" + relative, link);
    }

    // Each script appends its name and arguments to the runs file, then prints its canned output.
    // blkid also exits with blkidStatus.
    void setTools(const std::string& lsblkOutput, const std::string& blkidOutput, int blkidStatus = 0) {
        writeFile(dir_ / "lsblk.out", lsblkOutput);
        writeFile(dir_ / "blkid.out", blkidOutput);
        writeScript(dir_ / "lsblk", "echo \"lsblk $*\" >> '" + runs() + "'\ncat '" + (dir_ / "lsblk.out").string() +
                                        "'\n");
        writeScript(dir_ / "blkid", "echo \"blkid $*\" >> '" + runs() + "'\ncat '" + (dir_ / "blkid.out").string() +
                                        "'\nexit " + std::to_string(blkidStatus) + "\n");
    }

    // The runs file exists only after a tool has run, so no runs gives "".
    std::string toolRuns() const { return fs::exists(runs()) ? readFile(runs()) : ""; }

    SystemVolumeSource source() const {
        return SystemVolumeSource(
            VolumeSources{dir_ / "mountinfo", dir_ / "sys" / "dev" / "block", "/dev", dir_ / "lsblk", dir_ / "blkid"});
    }

private:
    std::string runs() const { return (dir_ / "runs").string(); }

    TempDir dir_;
    std::string number_;
};

// sdb1 has a partition file, so its whole disk is the parent folder sdb. lsblk is asked first, and
// its null label sends the source on to blkid, each given "/dev" joined with the partition name.
TEST(VolumeSourceTest, PartitionOfADisk) {
    SysfsFixture fixture;
    const auto source = fixture.source();
    const auto identity = source.diskIdentity(fixture.volume());
    EXPECT_EQ(identity.wholeDisk, "sdb");
    EXPECT_EQ(identity.mediaName, "Cruzer Blade");
    EXPECT_EQ(source.volumeName(fixture.volume()), "CORVANE");
    EXPECT_EQ(fixture.toolRuns(),
              "lsblk --json --nodeps --output LABEL /dev/sdb1\nblkid -o value -s LABEL /dev/sdb1\n");
}

// lsblk wins when it has a label. Empty or null lsblk output falls back to blkid, whose trimmed
// line is kept. A non-zero blkid exit gives no label even when it printed one.
TEST(VolumeSourceTest, LabelSources) {
    struct Row {
        const char* name;
        std::string lsblk;
        std::string blkid;
        int blkidStatus;
        std::optional<std::string> label;
    };
    const std::vector<Row> rows{
        {"lsblk knows it", R"({"blockdevices": [{"label": "CORVANE"}]})", "OTHER\n", 0, "CORVANE"},
        {"blkid reads it", R"({"blockdevices": [{"label": null}]})", "corvane\n", 0, "corvane"},
        {"label with a space", "", "MY STICK\n", 0, "MY STICK"},
        {"no label at all", R"({"blockdevices": [{"label": null}]})", "", 2, std::nullopt},
        {"blkid fails", "", "CORVANE\n", 2, std::nullopt},
    };
    for (const auto& row : rows) {
        // A fresh fixture per row keeps the runs log and the scripts from leaking between rows.
        SysfsFixture fixture;
        fixture.setTools(row.lsblk, row.blkid, row.blkidStatus);
        EXPECT_EQ(fixture.source().volumeName(fixture.volume()), row.label) << row.name;
    }
}

TEST(VolumeSourceTest, WholeDiskWithoutModelAndUnusableDevices) {
    SysfsFixture fixture;
    // A whole disk with no partition file and no device/model folder is its own disk and has no
    // media name.
    fixture.placeDevice("sdc", false);
    auto identity = fixture.source().diskIdentity(fixture.volume());
    EXPECT_EQ(identity.wholeDisk, "sdc");
    EXPECT_EQ(identity.mediaName, std::nullopt);

    // A name that could not be a kernel device name never reaches a path or a tool.
    fixture.placeDevice("odd name", false);
    identity = fixture.source().diskIdentity(fixture.volume());
    EXPECT_EQ(identity.wholeDisk, std::nullopt);
    EXPECT_EQ(fixture.source().volumeName(fixture.volume()), std::nullopt);
    EXPECT_EQ(fixture.toolRuns(), "");

    // A path that does not exist yields no disk.
    EXPECT_EQ(fixture.source().diskIdentity(fixture.volume() / "missing").wholeDisk, std::nullopt);
}

}  // namespace
}  // namespace tarnelsetup
