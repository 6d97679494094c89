// The USB writer's unmount on real loop devices (as root): UDisks is asked to unmount the device the file system
// was mounted from, and a listing that fails around the unmount is an unmount failure.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tarneltesting/child_process.h"
#include "tarneltesting/usb_fixture.h"
#include "tarnelsetup/usb_writer.h"

namespace tarnelsetup {
namespace {

using tarneltesting::LoopDriveFixture;
using tarneltesting::loopDriveRules;
using tarneltesting::MountedPartition;
using tarneltesting::randomBytes;
using tarneltesting::readFile;
using tarneltesting::runToEnd;
using tarneltesting::usbWriterErrorOf;
using tarneltesting::writeFile;
using tarneltesting::writeScript;

constexpr std::size_t kMiB = 1024 * 1024;

USBWriter writerWith(DriveSources sources, USBTools tools) {
    return USBWriter(USBWriter::Dependencies{DriveInventory(loopDriveRules(), std::move(sources)), std::move(tools),
                                             std::make_shared<DirectDeviceOpener>(), [] {}});
}

// A device path under /dev that is not the partition's own node, removed when it goes away.
struct DeviceLink {
    explicit DeviceLink(const std::string& target)
        : path("/dev/tarnel-test-" + std::to_string(::getpid()) + "-" + std::filesystem::path(target).filename().string()) {
        std::filesystem::create_symlink(target, path);
    }
    ~DeviceLink() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    std::filesystem::path path;
};

class USBWriterUnmountIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::geteuid(), 0u) << "loop devices need root"; }
};

TEST_F(USBWriterUnmountIntegrationTest, UDisksUnmountsTheDeviceTheMountNames) {
    LoopDriveFixture fixture(16 * kMiB);
    MountedPartition mounted(fixture);
    // Mounted again under a name of its own, as a mapped device is mounted from /dev/mapper/<name>.
    ASSERT_EQ(runToEnd("/usr/bin/umount", {mounted.mountPoint.string()}).exitCode(), 0);
    DeviceLink link(mounted.partition);
    auto remounted = runToEnd("/usr/bin/mount", {"--no-canonicalize", "-o", "ro", link.path.string(),
                                                 mounted.mountPoint.string()});
    ASSERT_EQ(remounted.exitCode(), 0) << remounted.out;

    // UDisks does not run here: a stand-in records the device it is asked to unmount and unmounts it.
    const auto udisksctl = fixture.dir() / "udisksctl";
    const auto unmounted = fixture.dir() / "unmounted";
    writeScript(udisksctl, "case \"$1\" in\nunmount) echo \"$3\" >> '" + unmounted.string() +
                               "'; exec /usr/bin/umount -- '" + mounted.mountPoint.string() + "';;\nesac\nexit 0\n");
    USBWriter writer = writerWith(DriveSources{}, USBTools{"/usr/bin/umount", udisksctl, "/bin/false"});

    EXPECT_TRUE(writer.ejectOnce(fixture.drive()));
    EXPECT_EQ(readFile(unmounted), link.path.string() + "\n");
    EXPECT_FALSE(mounted.isMounted());
}

TEST_F(USBWriterUnmountIntegrationTest, ListingFailureAfterTheUnmountIsUnmountFailed) {
    LoopDriveFixture fixture(16 * kMiB);
    MountedPartition mounted(fixture);
    writeFile(fixture.dir() / "image", randomBytes(kMiB, 31));
    // The real lsblk for the write's first check and the listing of the mounts, then a failing one.
    const auto lsblk = fixture.dir() / "lsblk";
    const std::string count = (fixture.dir() / "lsblk-count").string();
    writeScript(lsblk, "n=$(cat '" + count + "' 2>/dev/null || echo 0)\nn=$((n + 1))\necho $n > '" + count +
                           "'\n[ $n -ge 3 ] && exit 1\nexec /usr/bin/lsblk \"$@\"\n");
    const USBDrive drive = fixture.drive();
    DriveSources sources;
    sources.lsblk = lsblk;
    USBWriter writer = writerWith(sources, USBTools{"/usr/bin/umount", fixture.dir() / "no-udisksctl", "/bin/false"});
    Cancellation cancellation;
    auto error = usbWriterErrorOf(
        [&] { writer.write(fixture.dir() / "image", drive, std::nullopt, cancellation, nullptr); });
    EXPECT_EQ(error, USBWriterError::unmountFailed);
    EXPECT_EQ(readFile(count), "3\n");
}

}  // namespace
}  // namespace tarnelsetup
