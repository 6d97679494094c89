// The USB writer on real loop devices (as root): exact events, the bytes on the device, size limits, corruption
// between the passes, drives that change or vanish, busy partitions, cancellation and the eject retries.
#include "tarnelsetup/usb_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tarneltesting/child_process.h"
#include "tarneltesting/usb_fixture.h"
#include "tarnelsetup/file_digest.h"

namespace tarnelsetup {
namespace {

using tarneltesting::LoopDriveFixture;
using tarneltesting::MountedPartition;
using tarneltesting::randomBytes;
using tarneltesting::readFile;
using tarneltesting::runToEnd;
using tarneltesting::usbWriterErrorOf;
using tarneltesting::writeFile;
using Phase = USBWriteEvent::Phase;

constexpr std::size_t kMiB = 1024 * 1024;

// Returns a new DirectDeviceOpener on each call, so the writer opens the device itself without a
// helper.
std::shared_ptr<RawDeviceOpener> direct() { return std::make_shared<DirectDeviceOpener>(); }

// Opening with in|out does not truncate the file, so the bytes replace what is at the offset and
// the rest of the file is kept.
void overwriteAt(const std::filesystem::path& file, std::size_t offset, const std::string& bytes) {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Each test attaches loop devices, so SetUp stops it at once unless the process runs as root.
class USBWriterIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::geteuid(), 0u) << "loop devices need root"; }
};

// The fractions match 4 MiB chunks of a 10 MiB image: 4/10 = 0.4, 8/10 = 0.8, then 10/10 = 1.0,
// once for writing and once for verifying. Eject must run exactly once, with the loop path as its
// argument, and cmp must find the first 10 MiB of the device equal to the image.
TEST_F(USBWriterIntegrationTest, TenMiBImageGivesExactEventsAndBytes) {
    LoopDriveFixture fixture(16 * kMiB);
    const std::string image = randomBytes(10 * kMiB, 1);
    writeFile(fixture.dir() / "image", image);
    const USBDrive drive = fixture.drive();
    Cancellation cancellation;
    std::vector<USBWriteEvent> events;
    auto result = fixture.writer(direct()).write(fixture.dir() / "image", drive, std::nullopt, cancellation,
                                                 [&](const USBWriteEvent& event) { events.push_back(event); });
    const std::vector<USBWriteEvent> expected{
        {Phase::preparing, std::nullopt}, {Phase::writing, 0.4},   {Phase::writing, 0.8},
        {Phase::writing, 1.0},            {Phase::verifying, 0.4}, {Phase::verifying, 0.8},
        {Phase::verifying, 1.0},          {Phase::ejecting, std::nullopt}, {Phase::done, 1.0}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(result.drive, drive.name);
    EXPECT_EQ(result.bytes, static_cast<std::int64_t>(image.size()));
    // The expected digest is computed separately from the image file, so it checks the value the
    // writer reports.
    EXPECT_EQ(result.sha256, FileDigest::sha256(fixture.dir() / "image", cancellation));
    EXPECT_TRUE(result.verified);
    EXPECT_TRUE(result.ejected);
    EXPECT_EQ(fixture.ejectRuns(), 1);
    EXPECT_EQ(readFile(fixture.dir() / "eject-arguments"), fixture.loop().path() + "\n");
    auto compared = runToEnd("/usr/bin/cmp", {"-n", std::to_string(image.size()), (fixture.dir() / "image").string(),
                                fixture.loop().path()});
    EXPECT_EQ(compared.exitCode(), 0) << compared.out;
}

// The drive starts filled with 0xff. After writing the 1000-byte image, bytes 1000 to 1023 must be
// zero, and from 1024 on the 0xff must be untouched: the write is padded up to 1024 and goes no
// further.
TEST_F(USBWriterIntegrationTest, ShortImageIsPaddedToWholeBlocks) {
    LoopDriveFixture fixture(kMiB, '\xff');
    const std::string image = randomBytes(1000, 2);
    writeFile(fixture.dir() / "image", image);
    Cancellation cancellation;
    std::vector<USBWriteEvent> events;
    auto result = fixture.writer(direct()).write(fixture.dir() / "image", fixture.drive(),
                                                 FileDigest::sha256(fixture.dir() / "image", cancellation),
                                                 cancellation, [&](const USBWriteEvent& e) { events.push_back(e); });
    EXPECT_EQ(result.bytes, 1000);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[1], (USBWriteEvent{Phase::writing, 1.0}));
    EXPECT_EQ(events[2], (USBWriteEvent{Phase::verifying, 1.0}));
    const std::string device = readFile(fixture.backing());
    EXPECT_EQ(device.substr(0, 1000), image);
    EXPECT_EQ(device.substr(1000, 24), std::string(24, '\0'));
    EXPECT_EQ(device.substr(1024, 512), std::string(512, '\xff'));
}

// On a 1 MiB drive an image of exactly 1 MiB is written. One byte more gives tooSmall, and so does
// an empty image.
TEST_F(USBWriterIntegrationTest, ImageMustFitTheDrive) {
    struct Row {
        const char* name;
        std::size_t size;
        std::optional<USBWriterError> expected;
    };
    const std::vector<Row> rows{
        {"exactly the drive", kMiB, std::nullopt},
        {"one byte more", kMiB + 1, USBWriterError::tooSmall},
        {"empty", 0, USBWriterError::tooSmall},
    };
    // One fixture serves every row; each row overwrites the image file before writing.
    LoopDriveFixture fixture(kMiB);
    for (const auto& row : rows) {
        writeFile(fixture.dir() / "image", randomBytes(row.size, 3));
        Cancellation cancellation;
        auto error = usbWriterErrorOf([&] {
            fixture.writer(direct()).write(fixture.dir() / "image", fixture.drive(), std::nullopt, cancellation, nullptr);
        });
        EXPECT_EQ(error, row.expected) << row.name;
    }
}

// Both rows must reach the verifying phase, so the failure comes from the read-back and not from
// an earlier check. In one row the medium is changed after the copy; in the other the expected
// digest is all zeros.
TEST_F(USBWriterIntegrationTest, ReadBackCatchesWhatTheMediumHolds) {
    struct Row {
        const char* name;
        bool corruptBetweenPasses;
        bool wrongExpectedDigest;
    };
    const std::vector<Row> rows{
        {"bytes changed on the medium after the copy", true, false},
        {"expected digest differs", false, true},
    };
    for (const auto& row : rows) {
        LoopDriveFixture fixture(16 * kMiB);
        writeFile(fixture.dir() / "image", randomBytes(10 * kMiB, 4));
        Cancellation cancellation;
        std::optional<std::string> expected;
        if (row.wrongExpectedDigest) expected = std::string(64, '0');
        bool sawVerifying = false;
        auto error = usbWriterErrorOf([&] {
            fixture.writer(direct()).write(fixture.dir() / "image", fixture.drive(), expected, cancellation,
                                           [&](const USBWriteEvent& event) {
                                               if (event.phase == Phase::verifying) sawVerifying = true;
                                               // Writing 1.0 is the last writing event, so the nine
                                               // bytes are replaced in the backing file between the
                                               // copy pass and the read-back.
                                               if (row.corruptBetweenPasses && event == USBWriteEvent{Phase::writing, 1.0}) {
                                                   overwriteAt(fixture.backing(), 1000, "corrupted");
                                               }
                                           });
        });
        EXPECT_EQ(error, USBWriterError::verifyFailed) << row.name;
        EXPECT_TRUE(sawVerifying) << row.name;
    }
}

// The loop name is bound to a different file after the drive was chosen, so the chosen mediaID is
// stale. The other file must stay all zeros, which shows nothing was written to it.
TEST_F(USBWriterIntegrationTest, ReattachedLoopIsAChangedDrive) {
    const std::string image = randomBytes(kMiB, 5);
    for (int attempt = 0; attempt < 5; ++attempt) {
        LoopDriveFixture fixture(2 * kMiB);
        writeFile(fixture.dir() / "image", image);
        const USBDrive chosen = fixture.drive();
        writeFile(fixture.dir() / "other", std::string(2 * kMiB, '\0'));
        // Another test may take the name between detach and attach; then try again with a new device.
        if (!fixture.loop().reattach(fixture.dir() / "other")) continue;
        Cancellation cancellation;
        auto error = usbWriterErrorOf(
            [&] { fixture.writer(direct()).write(fixture.dir() / "image", chosen, std::nullopt, cancellation, nullptr); });
        EXPECT_EQ(error, USBWriterError::driveChanged);
        EXPECT_EQ(readFile(fixture.dir() / "other"), std::string(2 * kMiB, '\0'));
        return;
    }
    FAIL() << "could not re-attach a loop device";
}

// The drive is captured and then its loop is detached, so the write looks for a name that no
// longer exists.
TEST_F(USBWriterIntegrationTest, DetachedLoopIsNoDrive) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        LoopDriveFixture fixture(2 * kMiB);
        writeFile(fixture.dir() / "image", randomBytes(kMiB, 6));
        const USBDrive chosen = fixture.drive();
        fixture.loop().detach();
        Cancellation cancellation;
        auto error = usbWriterErrorOf([&] {
            fixture.writer(direct()).write(fixture.dir() / "image", chosen, std::nullopt, cancellation, nullptr);
        });
        // A parallel test may have attached its own file under the freed name; then try with a new device.
        if (fixture.loop().isAttached()) continue;
        EXPECT_EQ(error, USBWriterError::noDrive);
        return;
    }
    FAIL() << "the loop name was taken by another user on every attempt";
}

// A device replaced after the first look-up: the opened descriptor's disk sequence number gives it away.
class ReplacingOpener : public RawDeviceOpener {
public:
    // Only a reference to the fixture is kept, so the fixture must outlive this opener.
    ReplacingOpener(LoopDriveFixture& fixture) : fixture_(fixture) {}
    // The reattach happens between the writer's look-up and the open. The descriptor therefore
    // belongs to a different attachment than the one the look-up described, and replaced records
    // whether the reattach worked.
    UniqueFd open(const USBDrive& drive, const Cancellation& cancellation) override {
        writeFile(fixture_.dir() / "other", std::string(2 * kMiB, '\0'));
        replaced = fixture_.loop().reattach(fixture_.dir() / "other");
        return DirectDeviceOpener().open(drive, cancellation);
    }
    bool replaced = false;

private:
    LoopDriveFixture& fixture_;
};

TEST_F(USBWriterIntegrationTest, DeviceReplacedBeforeTheOpenIsAChangedDrive) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        LoopDriveFixture fixture(2 * kMiB);
        writeFile(fixture.dir() / "image", randomBytes(kMiB, 7));
        auto opener = std::make_shared<ReplacingOpener>(fixture);
        Cancellation cancellation;
        auto error = usbWriterErrorOf([&] {
            fixture.writer(opener).write(fixture.dir() / "image", fixture.drive(), std::nullopt, cancellation, nullptr);
        });
        // When the reattach did not happen, the writer saw the original drive and the outcome says
        // nothing, so the loop tries again.
        if (!opener->replaced) continue;
        EXPECT_EQ(error, USBWriterError::driveChanged);
        EXPECT_EQ(readFile(fixture.dir() / "other"), std::string(2 * kMiB, '\0'));
        return;
    }
    FAIL() << "could not re-attach a loop device";
}

// An idle mounted partition is unmounted and the drive is written. A busy one stops the write with
// unmountFailed, stays mounted, and leaves every byte of the backing file as it was.
TEST_F(USBWriterIntegrationTest, MountedPartitions) {
    struct Row {
        const char* name;
        bool busy;
        std::optional<USBWriterError> expected;
    };
    const std::vector<Row> rows{
        {"idle partition is unmounted and the drive written", false, std::nullopt},
        {"busy partition stops the write", true, USBWriterError::unmountFailed},
    };
    for (const auto& row : rows) {
        LoopDriveFixture fixture(16 * kMiB);
        MountedPartition mounted(fixture);
        writeFile(fixture.dir() / "image", randomBytes(kMiB, 8));
        int held = -1;
        // An open directory descriptor inside the mount keeps the file system busy, so an unmount
        // of it fails.
        if (row.busy) held = ::open(mounted.mountPoint.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        Cancellation cancellation;
        // The digest taken before the write lets the busy row prove that the device was not
        // touched.
        const std::string before = FileDigest::sha256(fixture.backing(), cancellation);
        auto error = usbWriterErrorOf([&] {
            fixture.writer(direct()).write(fixture.dir() / "image", fixture.drive(), std::nullopt, cancellation, nullptr);
        });
        EXPECT_EQ(error, row.expected) << row.name;
        EXPECT_EQ(mounted.isMounted(), row.busy) << row.name;
        if (row.busy) {
            EXPECT_EQ(FileDigest::sha256(fixture.backing(), cancellation), before) << row.name;
        }
        if (held >= 0) ::close(held);
    }
}

// A cancel before the start must stop the write after the preparing event, without unmounting the
// partition.
TEST_F(USBWriterIntegrationTest, CancelledBeforeTheStartTouchesNothing) {
    LoopDriveFixture fixture(16 * kMiB);
    MountedPartition mounted(fixture);
    writeFile(fixture.dir() / "image", randomBytes(kMiB, 9));
    Cancellation cancellation;
    cancellation.cancel();
    std::vector<USBWriteEvent> events;
    auto error = usbWriterErrorOf([&] {
        fixture.writer(direct()).write(fixture.dir() / "image", fixture.drive(), std::nullopt, cancellation,
                                       [&](const USBWriteEvent& e) { events.push_back(e); });
    });
    EXPECT_EQ(error, USBWriterError::cancelled);
    EXPECT_EQ(events, (std::vector<USBWriteEvent>{{Phase::preparing, std::nullopt}}));
    EXPECT_TRUE(mounted.isMounted());
}

// The cancel comes from inside the first writing event, which is sent after the first 4 MiB chunk.
// The next chunk must never be written, so bytes 4 to 8 MiB of the device keep their 0xff fill.
TEST_F(USBWriterIntegrationTest, CancelledMidWriteStopsBeforeTheNextChunk) {
    LoopDriveFixture fixture(16 * kMiB, '\xff');
    const std::string image = randomBytes(10 * kMiB, 10);
    writeFile(fixture.dir() / "image", image);
    Cancellation cancellation;
    std::vector<USBWriteEvent> events;
    auto error = usbWriterErrorOf([&] {
        fixture.writer(direct()).write(fixture.dir() / "image", fixture.drive(), std::nullopt, cancellation,
                                       [&](const USBWriteEvent& e) {
                                           events.push_back(e);
                                           if (e.phase == Phase::writing) cancellation.cancel();
                                       });
    });
    EXPECT_EQ(error, USBWriterError::cancelled);
    EXPECT_EQ(events, (std::vector<USBWriteEvent>{{Phase::preparing, std::nullopt}, {Phase::writing, 0.4}}));
    const std::string device = readFile(fixture.backing());
    EXPECT_TRUE(device.substr(0, 4 * kMiB) == image.substr(0, 4 * kMiB));
    EXPECT_TRUE(device.substr(4 * kMiB, 4 * kMiB) == std::string(4 * kMiB, '\xff'));
}

// succeedsAt is the attempt on which eject succeeds. The table implies a pause after each failed
// attempt and at most six attempts: 1 run with 0 pauses, 3 runs with 2 pauses, or 6 runs with 6
// pauses. A failed eject leaves verified true.
TEST_F(USBWriterIntegrationTest, EjectRetries) {
    struct Row {
        const char* name;
        int succeedsAt;
        bool ejected;
        int runs;
        int pauses;
    };
    const std::vector<Row> rows{
        {"first try", 1, true, 1, 0},
        {"third try", 3, true, 3, 2},
        {"never", 100, false, 6, 6},
    };
    for (const auto& row : rows) {
        LoopDriveFixture fixture(kMiB);
        writeFile(fixture.dir() / "image", randomBytes(4096, 11));
        Cancellation cancellation;
        auto writer = fixture.writer(direct(), row.succeedsAt);
        auto result = writer.write(fixture.dir() / "image", fixture.drive(), std::nullopt, cancellation, nullptr);
        EXPECT_TRUE(result.verified) << row.name;
        EXPECT_EQ(result.ejected, row.ejected) << row.name;
        EXPECT_EQ(fixture.ejectRuns(), row.runs) << row.name;
        EXPECT_EQ(fixture.pauses(), row.pauses) << row.name;
    }
}

// The loop is detached during the ejecting event. The eject tool then never runs and ejected is
// false, while verified stays true.
TEST_F(USBWriterIntegrationTest, DriveGoneBeforeEjectIsNotEjected) {
    LoopDriveFixture fixture(kMiB);
    writeFile(fixture.dir() / "image", randomBytes(4096, 12));
    Cancellation cancellation;
    auto result = fixture.writer(direct()).write(fixture.dir() / "image", fixture.drive(), std::nullopt, cancellation,
                                                 [&](const USBWriteEvent& e) {
                                                     // Detaching inside the callback removes the drive
                                                     // after the read-back but before the first eject
                                                     // attempt.
                                                     if (e.phase == Phase::ejecting) fixture.loop().detach();
                                                 });
    EXPECT_TRUE(result.verified);
    EXPECT_FALSE(result.ejected);
    EXPECT_EQ(fixture.ejectRuns(), 0);
}

}  // namespace
}  // namespace tarnelsetup
