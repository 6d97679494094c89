// A loop-device drive for the USB writer's integration tests: a backing file in a private folder, attached to a
// free loop device, seen through the loop drive rules, with a writer whose tools and pause the test steers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "tarneltesting/loop_drives.h"
#include "tarneltesting/temp_dir.h"
#include "tarnelsetup/usb_writer.h"

namespace tarneltesting {

// `size` pseudo-random bytes from `seed`.
std::string randomBytes(std::size_t size, std::uint32_t seed);

// Runs `action` and returns the USBWriterError it threw, or no value when it returned normally.
std::optional<tarnelsetup::USBWriterError> usbWriterErrorOf(const std::function<void()>& action);

// Writes an executable shell script.
void writeScript(const std::filesystem::path& file, const std::string& body);

// A launcher for the open helper that holds its answer as an authorisation prompt left open does: it notes
// its process id in `folder`, then waits until it is killed (ten minutes at most, so a failed test leaves
// nothing behind for long). With a helper to run first, the descriptor reaches the opener and the launcher
// holds its exit instead. A launcher still there when the object goes away is killed.
class HoldingLauncher {
public:
    explicit HoldingLauncher(const std::filesystem::path& folder,
                             const std::optional<std::filesystem::path>& helperFirst = std::nullopt);
    ~HoldingLauncher();
    HoldingLauncher(const HoldingLauncher&) = delete;
    HoldingLauncher& operator=(const HoldingLauncher&) = delete;

    tarnelsetup::HelperLauncher launcher() const { return {script_, {}}; }
    // Its process id once it holds.
    std::optional<int> holding() const;
    // It held and its process is gone, collected too (not even a zombie is left).
    bool gone() const;

private:
    std::filesystem::path script_;
    std::filesystem::path pidFile_;
};

class LoopDriveFixture {
public:
    // A backing file of `size` bytes, each `fill`.
    explicit LoopDriveFixture(std::size_t size, char fill = '\0');

    const TempDir& dir() const { return dir_; }
    const std::filesystem::path& backing() const { return backing_; }
    LoopDevice& loop() { return *loop_; }
    tarnelsetup::DriveInventory inventory() const;
    // The drive as listed now; fails the test's expectations through an exception when it is not listed.
    tarnelsetup::USBDrive drive() const;

    // An eject stand-in that counts its runs in dir()/"eject-count" and succeeds from run `succeedAt` on.
    std::filesystem::path ejectTool(int succeedAt) const;
    int ejectRuns() const;

    // A writer over the loop rules, the real umount, no UDisks2, the given eject stand-in and a pause that counts.
    tarnelsetup::USBWriter writer(std::shared_ptr<tarnelsetup::RawDeviceOpener> opener, int ejectSucceedsAt = 1);
    int pauses() const { return *pauses_; }

private:
    TempDir dir_;
    std::filesystem::path backing_;
    std::unique_ptr<LoopDevice> loop_;
    std::shared_ptr<int> pauses_ = std::make_shared<int>(0);
};

// One ext4 partition across a loop drive, made and mounted on dir()/"mnt" (read-only unless asked), unmounted
// when it goes away.
struct MountedPartition {
    explicit MountedPartition(LoopDriveFixture& fixture, bool writable = false, const std::string& label = "");
    ~MountedPartition();
    MountedPartition(const MountedPartition&) = delete;
    MountedPartition& operator=(const MountedPartition&) = delete;

    bool isMounted() const;

    std::filesystem::path mountPoint;
    std::string partition;  // /dev/loopNp1
};

}  // namespace tarneltesting
