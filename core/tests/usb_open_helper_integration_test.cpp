// The open helper and the launch contract on real loop devices (as root): the shipped helper refuses anything
// that is not an eligible USB drive, each refusal with its own cause, the test-only helper that admits loop
// devices hands back the right descriptor, and launcher statuses map to cancelled and notAuthorized while the
// helper's own findings keep their case; a cancel ends the wait for a launcher that holds its answer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <future>

#include "tarneltesting/child_process.h"
#include "tarneltesting/usb_fixture.h"
#include "tarnelsetup/drive_rules.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/raw_device.h"

namespace tarnelsetup {
namespace {

using tarneltesting::HoldingLauncher;
using tarneltesting::LoopDriveFixture;
using tarneltesting::randomBytes;
using tarneltesting::readFile;
using tarneltesting::runToEnd;
using tarneltesting::waitUntil;
using tarneltesting::writeFile;
using tarneltesting::writeScript;

// Fixture and image sizes are given in mebibytes, so 4 * kMiB is 4194304 bytes.
constexpr std::size_t kMiB = 1024 * 1024;

// Runs one open with a fresh Cancellation that is never cancelled and returns the USBWriterError
// it threw, as captured by usbWriterErrorOf. The descriptor from a successful open is discarded
// inside the lambda, so each table row is checked against a single expected error.
std::optional<USBWriterError> openError(RawDeviceOpener& opener, const USBDrive& drive) {
    Cancellation cancellation;
    return tarneltesting::usbWriterErrorOf([&] { opener.open(drive, cancellation); });
}

// The disk holding this system's root, as the listing sees it.
USBDrive systemDisk() {
    // Finds the boot disks by matching this process's mount table against the lsblk listing of
    // device names and major:minor numbers. The drive is given the disk's real sequence number
    // from sysfs, so a helper refuses it for not being eligible rather than for a changed disk.
    auto lsblk = parseJSON(runToEnd("/usr/bin/lsblk", {"--json", "--bytes", "--output", "NAME,MAJ:MIN"}).out);
    auto boot = bootDisks(parseMountinfo(readFile("/proc/self/mountinfo")), lsblk);
    // Without a boot disk there is no system-disk row to check, so the whole test stops here.
    if (!boot || boot->empty()) throw std::runtime_error("no system disk found");
    // Only the first name in the set is used; when several disks hold the root, just one of them
    // is checked.
    const std::string id = *boot->begin();
    return USBDrive{id, "system", 1, "External", std::stoull(readFile("/sys/block/" + id + "/diskseq"))};
}

// Each test attaches loop devices, so SetUp stops it before any device work when the process is
// not root.
class USBOpenHelperIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::geteuid(), 0u) << "loop devices need root"; }
};

// The loop helper's descriptor must be for the chosen attachment (its disk sequence number equals
// mediaID), opened read-write with O_DIRECT, and held exclusively.
TEST_F(USBOpenHelperIntegrationTest, LoopHelperHandsBackTheChosenDisk) {
    LoopDriveFixture fixture(4 * kMiB);
    const USBDrive drive = fixture.drive();
    HelperDeviceOpener opener(HelperLauncher{TARNEL_LOOP_USB_HELPER, {}});
    Cancellation cancellation;
    UniqueFd fd = opener.open(drive, cancellation);
    ASSERT_TRUE(fd.valid());
    std::uint64_t sequence = 0;
    // BLKGETDISKSEQ reads the kernel's sequence number for the disk behind the descriptor. A
    // reattached loop gets a new one, so equality with mediaID ties the descriptor to this exact
    // attachment.
    ASSERT_EQ(::ioctl(fd.get(), BLKGETDISKSEQ, &sequence), 0);
    EXPECT_EQ(sequence, drive.mediaID);
    const int flags = ::fcntl(fd.get(), F_GETFL);
    EXPECT_EQ(flags & O_ACCMODE, O_RDWR);
    EXPECT_NE(flags & O_DIRECT, 0);
    // Exclusive: nobody else may open the disk for exclusive use while the writer holds it.
    EXPECT_LT(::open(fixture.loop().path().c_str(), O_RDONLY | O_EXCL | O_CLOEXEC), 0);
}

// The image is 3 MiB + 100 bytes, so its end falls inside a block. Only the first image.size()
// bytes of the backing file are compared, because anything after them is padding.
TEST_F(USBOpenHelperIntegrationTest, WriteThroughTheHelper) {
    LoopDriveFixture fixture(4 * kMiB);
    const std::string image = randomBytes(3 * kMiB + 100, 21);
    writeFile(fixture.dir() / "image", image);
    Cancellation cancellation;
    auto opener = std::make_shared<HelperDeviceOpener>(HelperLauncher{TARNEL_LOOP_USB_HELPER, {}});
    // The write is given no expected digest (std::nullopt) and no progress callback (nullptr).
    auto result = fixture.writer(opener).write(fixture.dir() / "image", fixture.drive(), std::nullopt, cancellation,
                                               nullptr);
    EXPECT_TRUE(result.verified);
    EXPECT_TRUE(readFile(fixture.backing()).substr(0, image.size()) == image);
}

TEST_F(USBOpenHelperIntegrationTest, HelpersRefuseWhatIsNotTheChosenDrive) {
    LoopDriveFixture fixture(16 * kMiB);
    // sfdisk writes a table with one Linux partition starting at sector 2048; its output is shown
    // if it fails.
    auto table = runToEnd("/bin/sh", {"-c", "echo 'start=2048, type=83' | /usr/sbin/sfdisk -q " + fixture.loop().path()});
    ASSERT_EQ(table.exitCode(), 0) << table.out;
    // Rescanning makes the kernel create the p1 node, so the partition row names a device that
    // exists.
    fixture.loop().scanPartitions();
    const USBDrive loop = fixture.drive();
    // The partition row reuses the loop's mediaID under the name with "p1" appended, so only the
    // kind of device differs.
    USBDrive partition = loop;
    partition.id += "p1";
    USBDrive wrongSequence = loop;
    // Adding 1000 keeps every other field the same, while the sequence number can no longer match
    // the current attachment.
    wrongSequence.mediaID += 1000;
    const USBDrive system = systemDisk();
    // A loop name no test attaches: a drive that is no longer there.
    USBDrive gone = loop;
    gone.id = "loop9999";
    // The shipped rules could list a SCSI-class system disk and refuse it as not eligible; any other name
    // they never admit at all.
    const USBWriterError systemDiskRefusal =
        isUSBDiskName(system.id) ? USBWriterError::noDrive : USBWriterError::notAuthorized;
    // Each row pairs a helper path with a drive and the single error that helper must give for it.
    struct Row {
        const char* name;
        const char* helper;
        USBDrive drive;
        USBWriterError expected;
    };
    // The shipped helper refuses loop devices and partitions outright, so it gives notAuthorized.
    // Only the loop helper gets far enough to tell a changed sequence number (driveChanged) and an
    // absent name (noDrive) apart.
    const std::vector<Row> rows{
        {"shipped helper, loop device", TARNEL_USB_HELPER, loop, USBWriterError::notAuthorized},
        {"shipped helper, partition", TARNEL_USB_HELPER, partition, USBWriterError::notAuthorized},
        {"shipped helper, system disk", TARNEL_USB_HELPER, system, systemDiskRefusal},
        {"loop helper, wrong disk sequence number", TARNEL_LOOP_USB_HELPER, wrongSequence,
         USBWriterError::driveChanged},
        {"loop helper, drive unplugged", TARNEL_LOOP_USB_HELPER, gone, USBWriterError::noDrive},
        {"loop helper, partition", TARNEL_LOOP_USB_HELPER, partition, USBWriterError::notAuthorized},
        {"loop helper, system disk", TARNEL_LOOP_USB_HELPER, system, USBWriterError::notAuthorized},
    };
    // Every row gets its own opener, so nothing carries over between rows. The row name is
    // streamed into the failure message.
    for (const auto& row : rows) {
        HelperDeviceOpener opener(HelperLauncher{row.helper, {}});
        EXPECT_EQ(openError(opener, row.drive), row.expected) << row.name;
    }
    // Refused by the helper, not by a device already held: the loop helper still opens the real drive.
    HelperDeviceOpener opener(HelperLauncher{TARNEL_LOOP_USB_HELPER, {}});
    // If an earlier row had left the disk open, this open could fail for that reason; succeeding
    // here shows the refusals came from the helpers themselves.
    Cancellation cancellation;
    EXPECT_TRUE(opener.open(loop, cancellation).valid());
}

// Two ways a disk can be in use: another descriptor holding it exclusively, or a mounted
// partition. The helper must report both as unmountFailed.
TEST_F(USBOpenHelperIntegrationTest, BusyDiskThroughTheHelperIsUnmountFailed) {
    struct Row {
        const char* name;
        bool mounted;
    };
    const std::vector<Row> rows{
        {"held for exclusive use", false},
        {"partition mounted", true},
    };
    for (const auto& row : rows) {
        LoopDriveFixture fixture(16 * kMiB);
        // These are declared after the fixture, so they are destroyed before it at the end of each
        // iteration. That releases the mount or the exclusive hold before the loop device goes
        // away.
        std::optional<tarneltesting::MountedPartition> mounted;
        UniqueFd held;
        if (row.mounted) {
            mounted.emplace(fixture);
        } else {
            // On Linux, O_EXCL on a block device without O_CREAT asks for exclusive use, which any
            // later exclusive open then fails to get.
            held = UniqueFd(::open(fixture.loop().path().c_str(), O_RDONLY | O_EXCL | O_CLOEXEC));
            ASSERT_TRUE(held.valid()) << row.name;
        }
        HelperDeviceOpener opener(HelperLauncher{TARNEL_LOOP_USB_HELPER, {}});
        EXPECT_EQ(openError(opener, fixture.drive()), USBWriterError::unmountFailed) << row.name;
    }
}

// The helper is run directly here, not through a launcher, and its standard output is a pipe. Even
// the row with valid arguments must therefore end with status 1, which differs from the helper
// findings 2 to 4 and the launcher statuses 126 and 127.
TEST_F(USBOpenHelperIntegrationTest, HelperNeedsASocketAndNeverUsesLauncherStatuses) {
    LoopDriveFixture fixture(4 * kMiB);
    const USBDrive drive = fixture.drive();
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
    };
    const std::vector<Row> rows{
        {"standard output is a pipe", {drive.id, std::to_string(drive.mediaID)}},
        {"no arguments", {}},
        {"sequence number not a number", {drive.id, "x"}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(runToEnd(TARNEL_LOOP_USB_HELPER, row.arguments).exitCode(), 1) << row.name;
    }
}

// A shell script takes the launcher's place, so its exit status alone decides the outcome.
TEST_F(USBOpenHelperIntegrationTest, LauncherStatuses) {
    LoopDriveFixture fixture(4 * kMiB);
    const USBDrive drive = fixture.drive();
    struct Row {
        const char* name;
        std::string script;
        USBWriterError expected;
    };
    // 126 maps to cancelled, and 127, 0 and 5 map to notAuthorized. 2, 3 and 4 keep the helper's
    // own cause. The row that runs the loop helper with the launcher's arguments passes a real
    // descriptor and then exits 1, and that still gives notAuthorized.
    const std::vector<Row> rows{
        {"prompt dismissed", "exit 126\n", USBWriterError::cancelled},
        {"not authorised", "exit 127\n", USBWriterError::notAuthorized},
        {"success without a descriptor", "exit 0\n", USBWriterError::notAuthorized},
        {"descriptor but a failure status", std::string("'") + TARNEL_LOOP_USB_HELPER + "' \"$@\"\nexit 1\n",
         USBWriterError::notAuthorized},
        {"helper found the disk busy", "exit 2\n", USBWriterError::unmountFailed},
        {"helper found no device", "exit 3\n", USBWriterError::noDrive},
        {"helper found another disk", "exit 4\n", USBWriterError::driveChanged},
        {"status the helper never gives", "exit 5\n", USBWriterError::notAuthorized},
    };
    for (const auto& row : rows) {
        // Every row writes the same path, and writeScript replaces the previous row's script.
        const auto launcher = fixture.dir() / "launcher";
        writeScript(launcher, row.script);
        HelperDeviceOpener opener(HelperLauncher{launcher, {}});
        EXPECT_EQ(openError(opener, drive), row.expected) << row.name;
    }
}

// A launcher can hold in two ways: it never answers, or the helper has already sent a descriptor
// but the launcher does not exit. In both cases a cancel must end the open with cancelled, end and
// collect the launcher, and leave the disk free.
TEST_F(USBOpenHelperIntegrationTest, CancelEndsTheWaitForALauncherThatHolds) {
    LoopDriveFixture fixture(4 * kMiB);
    const USBDrive drive = fixture.drive();
    struct Row {
        const char* name;
        std::optional<std::filesystem::path> helperFirst;
    };
    const std::vector<Row> rows{
        {"prompt left open", std::nullopt},
        {"descriptor sent, exit held", TARNEL_LOOP_USB_HELPER},
    };
    for (const auto& row : rows) {
        // Each row gets its own folder, so one row's record of the held launcher cannot satisfy
        // the next row's wait.
        tarneltesting::TempDir folder("tarnel-launcher");
        HoldingLauncher held(folder.path(), row.helperFirst);
        HelperDeviceOpener opener(held.launcher());
        Cancellation cancellation;
        // The open runs on another thread so this thread can cancel it while it blocks. The
        // lambdas capture locals by reference, which holds because get() is called before the
        // iteration ends.
        auto opening = std::async(std::launch::async, [&] {
            return tarneltesting::usbWriterErrorOf([&] { opener.open(drive, cancellation); });
        });
        // Cancelling only after the launcher reports that it is holding makes the cancel hit the
        // wait, not the start of the launch.
        ASSERT_TRUE(waitUntil([&] { return held.holding().has_value(); })) << row.name;
        cancellation.cancel();
        const bool returned = opening.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        EXPECT_TRUE(returned) << row.name << ": the open still waits for the launcher";
        // If the open is still waiting, killing the launcher lets get() return, so the test fails
        // instead of hanging.
        if (!returned) ::kill(*held.holding(), SIGKILL);
        EXPECT_EQ(opening.get(), USBWriterError::cancelled) << row.name;
        EXPECT_TRUE(waitUntil([&] { return held.gone(); }))
            << row.name << ": the launcher was ended and collected";
        // The exclusive open succeeds only when no descriptor to the disk remains, including the
        // one the helper passed in the second row.
        const UniqueFd exclusive(::open(fixture.loop().path().c_str(), O_RDONLY | O_EXCL | O_CLOEXEC));
        EXPECT_TRUE(exclusive.valid()) << row.name << ": nothing holds the disk";
    }
}

}  // namespace
}  // namespace tarnelsetup
