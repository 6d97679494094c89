// The installer USB store on real volumes: an ext4 "CORVANE" partition on a loop device found through the
// system's mount table, labels and sysfs (as root); the settings edit killed at its system calls; and a prepared
// installer written to a loop device whose CORVANE partition carries the pairing document.
#include "tarnelsetup/tarnel_usb_store.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "tarnelsetup/file_io.h"
#include "tarneltesting/child_process.h"
#include "tarneltesting/command.h"
#include "tarneltesting/preparation_run.h"
#include "tarneltesting/temp_dir.h"
#include "tarneltesting/usb_fixture.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;
using tarneltesting::commandOutput;
using tarneltesting::LoopDriveFixture;
using tarneltesting::MountedPartition;
using tarneltesting::readFile;
using tarneltesting::runToEnd;
using tarneltesting::TempDir;
using tarneltesting::writeFile;

// Used to size loop drives in whole mebibytes.
constexpr std::size_t kMiB = 1024 * 1024;

// The two documents differ in name, ticket, code and expiry, so reading the file back shows which
// whole document is on disk.
const std::string kOldSettings = R"({"origin": "https://corvane.example", "tarnelName": "Lab PC", "ticketID": "tkt_1",
 "pairingCode": "OLD", "pairingExpiresAt": "2026-12-17T10:00:00Z", "wifiNetworks": []})";
const std::string kNewSettings = R"({"origin": "https://corvane.example", "tarnelName": "Lab PC 2", "ticketID": "tkt_2",
 "pairingCode": "NEW", "pairingExpiresAt": "2026-12-18T10:00:00Z", "wifiNetworks": []})";

// lstat does not follow a final link, so a mount point gives the device number of the filesystem
// mounted there.
std::uint64_t deviceOf(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) throw std::runtime_error("lstat " + path.string());
    return static_cast<std::uint64_t>(info.st_dev);
}

TEST(TarnelUSBStoreIntegrationTest, SettingsAreOldOrNewWhereverTheEditIsKilled) {
    // Each row kills the editing process on entry to one system call: strace delivers SIGKILL there.
    struct Row {
        const char* name;
        // A comma-separated syscall list, optionally followed by ":when=N" to pick which call is
        // hit.
        std::string inject;
        const std::string* expected;
    };
    // Going by the row names, the first fsync flushes the temporary file and the second flushes
    // the folder after the rename.
    const std::vector<Row> rows{
        {"before writing the temporary file", "write:when=1", &kOldSettings},
        {"before the flush", "fsync:when=1", &kOldSettings},
        {"after the flush, before the rename", "rename,renameat,renameat2", &kOldSettings},
        {"after the rename, before the folder flush", "fsync:when=2", &kNewSettings},
    };
    for (const auto& row : rows) {
        TempDir dir;
        const fs::path volume = dir / "volume";
        fs::create_directory(volume);
        writeFile(volume / "pairing.json", kOldSettings);
        writeFile(dir / "new.json", kNewSettings);
        // Traced syscalls are the part before ':'. For "fsync:when=2" that is "fsync", and the
        // injection becomes "inject=fsync:signal=KILL:when=2". With no ':', find gives npos, so
        // the whole list is kept and nothing is appended.
        const std::string syscalls = row.inject.substr(0, row.inject.find(':'));
        std::string injection = "inject=" + syscalls + ":signal=KILL";
        if (const auto when = row.inject.find(':'); when != std::string::npos) injection += row.inject.substr(when);
        // -f follows child processes and -o /dev/null discards the trace. The editing program gets
        // the volume folder and the file holding the new settings.
        const auto outcome = runToEnd("/usr/bin/strace",
                                      {"-f", "-qq", "-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0", "-e",
                                       "trace=" + syscalls, "-e", injection, TARNEL_USB_SETTINGS_EDIT,
                                       volume.string(), (dir / "new.json").string()});
        // A run that ended normally would mean the injection never fired and the row proved
        // nothing, so the signal is asserted first.
        ASSERT_TRUE(WIFSIGNALED(outcome.status)) << row.name << ": " << outcome.out << outcome.err;
        EXPECT_EQ(WTERMSIG(outcome.status), SIGKILL) << row.name;
        // Wherever the kill lands, the file must hold exactly one whole document, either the old
        // or the new.
        EXPECT_EQ(readFile(volume / "pairing.json"), *row.expected) << row.name;
    }

    // Not killed, the same program replaces the settings and leaves no temporary file.
    TempDir dir;
    fs::create_directory(dir / "volume");
    writeFile(dir / "volume" / "pairing.json", kOldSettings);
    writeFile(dir / "new.json", kNewSettings);
    const auto outcome = runToEnd(TARNEL_USB_SETTINGS_EDIT, {(dir / "volume").string(), (dir / "new.json").string()});
    EXPECT_EQ(outcome.exitCode(), 0) << outcome.err;
    EXPECT_EQ(outcome.out, "written\n");
    EXPECT_EQ(readFile(dir / "volume" / "pairing.json"), kNewSettings);
    // Exactly one entry, pairing.json, shows the temporary file was not left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "volume"), fs::directory_iterator()), 1);
}

class TarnelUSBStoreLoopTest : public ::testing::Test {
protected:
    // The loop fixture needs root. Failing here with a message is clearer than the errors later
    // setup steps would give.
    void SetUp() override { ASSERT_EQ(::geteuid(), 0u) << "loop devices need root"; }
};

TEST_F(TarnelUSBStoreLoopTest, MountedStickIsFoundEditedAndEjected) {
    LoopDriveFixture fixture(32 * kMiB);
    // A mounted partition labelled "CORVANE" on the loop drive.
    MountedPartition mounted(fixture, true, "CORVANE");
    writeFile(mounted.mountPoint / "pairing.json", kOldSettings);

    const SystemVolumeSource volumes;
    const auto listed = volumes.mountedVolumes();
    EXPECT_NE(std::find(listed.begin(), listed.end(), mounted.mountPoint), listed.end());
    EXPECT_EQ(volumes.volumeName(mounted.mountPoint), "CORVANE");
    EXPECT_EQ(volumes.diskIdentity(mounted.mountPoint).wholeDisk, fixture.loop().name());

    // No volume source is passed here, yet the checks below expect the real mount's identity to be
    // found.
    const TarnelUSBStore store(TarnelUSBStore::Dependencies{nullptr, fixture.writer(nullptr)});
    const auto usb = store.open(mounted.mountPoint);
    ASSERT_TRUE(usb.has_value());
    EXPECT_EQ(usb->wholeDisk, fixture.loop().name());
    EXPECT_EQ(usb->device, deviceOf(mounted.mountPoint));
    // The sysfs dev file of the first partition holds "major:minor\n". Matching it shows
    // usb->device is that partition's device number.
    const std::string partitionNumber = readFileBytes("/sys/class/block/" + fixture.loop().name() + "p1/dev", 64);
    EXPECT_EQ(std::to_string(major(usb->device)) + ":" + std::to_string(minor(usb->device)) + "\n", partitionNumber);
    EXPECT_EQ(usb->media, fixture.drive());
    EXPECT_EQ(usb->driveName, "USB drive");
    EXPECT_EQ(usb->settings.tarnelName, "Lab PC");

    // Other tests may have CORVANE volumes of their own mounted meanwhile: look for this one.
    const auto found = store.scan();
    // Counting matches instead of checking the total keeps the test correct when other labelled
    // volumes are mounted.
    EXPECT_EQ(std::count_if(found.begin(), found.end(), [&](const TarnelUSB& u) { return u == *usb; }), 1);

    store.writeSettings(*usb, kNewSettings);
    EXPECT_EQ(readFile(mounted.mountPoint / "pairing.json"), kNewSettings);
    EXPECT_FALSE(store.eject(*usb)) << "the value read before the edit no longer matches";
    // The stale value made eject return before running the eject program.
    EXPECT_EQ(fixture.ejectRuns(), 0);

    const auto reopened = store.open(mounted.mountPoint);
    ASSERT_TRUE(reopened.has_value());
    EXPECT_EQ(reopened->settings.tarnelName, "Lab PC 2");
    EXPECT_TRUE(store.eject(*reopened));
    EXPECT_FALSE(mounted.isMounted());
    // After the reopened value passes its checks, the stick is unmounted and the eject program ran
    // exactly once.
    EXPECT_EQ(fixture.ejectRuns(), 1);
}

TEST_F(TarnelUSBStoreLoopTest, BusyStickIsNotEjected) {
    LoopDriveFixture fixture(32 * kMiB);
    MountedPartition mounted(fixture, true, "CORVANE");
    writeFile(mounted.mountPoint / "pairing.json", kOldSettings);
    const TarnelUSBStore store(TarnelUSBStore::Dependencies{nullptr, fixture.writer(nullptr)});
    const auto usb = store.open(mounted.mountPoint);
    ASSERT_TRUE(usb.has_value());
    // An open directory descriptor on the mount point keeps the filesystem busy, so the unmount
    // step cannot finish.
    const int held = ::open(mounted.mountPoint.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    EXPECT_FALSE(store.eject(*usb));
    ::close(held);
    EXPECT_TRUE(mounted.isMounted());
    // A failed unmount means the eject program is never reached.
    EXPECT_EQ(fixture.ejectRuns(), 0);
}

TEST_F(TarnelUSBStoreLoopTest, WrittenInstallerCarriesItsSettingsOnTheCorvanePartition) {
    tarneltesting::Preparation run;
    const auto result = run.prepare();
    // The drive is sized at the image's whole MiB count plus 2 MiB. A 100.5 MiB image gives 100 +
    // 2 = 102 MiB, enough room for the whole image.
    LoopDriveFixture fixture((static_cast<std::size_t>(result.bytes) / kMiB + 2) * kMiB);
    Cancellation cancellation;
    const auto written =
        fixture.writer(nullptr).write(result.path, fixture.drive(), result.sha256, cancellation, nullptr);
    ASSERT_TRUE(written.verified);

    // partx -a makes the kernel add partition devices for the table just written to the loop
    // device.
    ASSERT_EQ(runToEnd("/usr/bin/partx", {"-a", fixture.loop().path()}).exitCode(), 0);
    std::string corvane;
    // Partition entries appear in sysfs as "<loop>p<N>". blkid -p probes each device directly and
    // prints only its label.
    for (const auto& entry : fs::directory_iterator("/sys/block/" + fixture.loop().name())) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(fixture.loop().name() + "p")) continue;
        const auto label = runToEnd("/usr/sbin/blkid", {"-p", "-o", "value", "-s", "LABEL", "/dev/" + name});
        if (label.exitCode() == 0 && label.out == "CORVANE\n") corvane = "/dev/" + name;
    }
    ASSERT_FALSE(corvane.empty()) << "no CORVANE partition";
    // mtype reads the file straight from the FAT partition without mounting it. The bytes must
    // equal the provisioning document of the request that was prepared.
    EXPECT_EQ(commandOutput({"/usr/bin/mtype", "-i", corvane, "::pairing.json"}),
              run.request.provisioningDocumentData());
}

}  // namespace
}  // namespace tarnelsetup
