/*
 * Supplies the drive under test for USB writing tests: a file of fixed bytes is attached as a loop
 * device, looked up through loopDriveRules, and handed to a USBWriter built with scripted tools.
 * MountedPartition partitions, formats and mounts that device, and HoldingLauncher writes a script
 * that records its pid and then sleeps. The fixture's directory holds the backing file, the mount
 * point, and the eject script's run counter and argument log, so ejectRuns reads what ejectTool's
 * script wrote. The destructors undo the work: the held process is killed and the partition is
 * unmounted.
 */
#include "tarneltesting/usb_fixture.h"

#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#include "tarneltesting/child_process.h"

namespace tarneltesting {

// mt19937 is deterministic, so the same size and seed give the same bytes every time; each byte
// takes one draw and keeps only its low 8 bits.
std::string randomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

// Gives the USBWriterError carried by a USBWriterException that the action throws, or nullopt when
// the action returns normally; any other exception passes through.
std::optional<tarnelsetup::USBWriterError> usbWriterErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const tarnelsetup::USBWriterException& error) {
        return error.error();
    }
    return std::nullopt;
}

void writeScript(const std::filesystem::path& file, const std::string& body) {
    writeFile(file, "#!/bin/sh\n" + body);
    ::chmod(file.c_str(), 0700);
}

HoldingLauncher::HoldingLauncher(const std::filesystem::path& folder,
                                 const std::optional<std::filesystem::path>& helperFirst)
    : script_(folder / "holding-launcher"), pidFile_(folder / "holding-launcher.pid") {
    const std::string pid = pidFile_.string();
    std::string body;
    if (helperFirst) body += "'" + helperFirst->string() + "' \"$@\"\n";
    // The pid goes to a .new file that is then renamed, so holding() never reads a half-written
    // number; exec replaces the shell with sleep, so the recorded $$ is the sleeping process
    // itself.
    body += "echo $$ > '" + pid + ".new' && /bin/mv '" + pid + ".new' '" + pid + "'\nexec /bin/sleep 600\n";
    writeScript(script_, body);
}

HoldingLauncher::~HoldingLauncher() {
    // Kills only when a pid was recorded and its process still exists.
    if (const auto pid = holding(); pid && !gone()) ::kill(*pid, SIGKILL);
}

std::optional<int> HoldingLauncher::holding() const {
    std::error_code error;
    // Gives nullopt until the script has renamed its pid file into place; stoi throws if the file
    // does not hold a number.
    if (!std::filesystem::exists(pidFile_, error)) return std::nullopt;
    return std::stoi(readFile(pidFile_));
}

bool HoldingLauncher::gone() const {
    const auto pid = holding();
    std::error_code error;
    // True only when a pid was recorded and its /proc entry is missing; an error while checking
    // counts as not gone.
    return pid && !std::filesystem::exists("/proc/" + std::to_string(*pid), error) && !error;
}

// backing_ is built from dir_, so dir_ must be declared before it; the backing file holds size
// copies of fill before it is attached.
LoopDriveFixture::LoopDriveFixture(std::size_t size, char fill) : dir_("tarnel-usb"), backing_(dir_ / "backing") {
    writeFile(backing_, std::string(size, fill));
    loop_ = std::make_unique<LoopDevice>(backing_);
}

tarnelsetup::DriveInventory LoopDriveFixture::inventory() const { return tarnelsetup::DriveInventory(loopDriveRules()); }

tarnelsetup::USBDrive LoopDriveFixture::drive() const {
    // Each call builds a fresh inventory and looks the loop device up by name, throwing when the
    // rules do not list it.
    auto found = inventory().drive(loop_->name());
    if (!found) throw std::runtime_error(loop_->name() + " is not listed");
    return *found;
}

// The script's exit status is the final test: a missing counter counts as 0, every run increments
// it, and only runs numbered succeedAt or higher succeed. For example, with succeedAt 3, runs 1
// and 2 fail and run 3 succeeds; every eject script in dir_ shares the same counter.
std::filesystem::path LoopDriveFixture::ejectTool(int succeedAt) const {
    const auto script = dir_ / ("eject-" + std::to_string(succeedAt));
    const std::string count = (dir_ / "eject-count").string();
    writeScript(script, "n=$(cat '" + count + "' 2>/dev/null || echo 0)\nn=$((n + 1))\necho $n > '" + count +
                            "'\necho \"$@\" >> '" + (dir_ / "eject-arguments").string() + "'\n[ $n -ge " +
                            std::to_string(succeedAt) + " ]\n");
    return script;
}

// Stays 0 when the counter file is missing or unreadable.
int LoopDriveFixture::ejectRuns() const {
    std::ifstream in(dir_ / "eject-count");
    int runs = 0;
    in >> runs;
    return runs;
}

tarnelsetup::USBWriter LoopDriveFixture::writer(std::shared_ptr<tarnelsetup::RawDeviceOpener> opener,
                                                int ejectSucceedsAt) {
    // udisksctl points at a path that is never created in dir_; the pause callback copies the
    // pauses_ handle, so each pause increments the fixture's own counter.
    tarnelsetup::USBWriter::Dependencies dependencies{
        inventory(),
        tarnelsetup::USBTools{"/usr/bin/umount", dir_ / "no-udisksctl", ejectTool(ejectSucceedsAt)},
        std::move(opener),
        [pauses = pauses_] { ++*pauses; },
    };
    return tarnelsetup::USBWriter(std::move(dependencies));
}

MountedPartition::MountedPartition(LoopDriveFixture& fixture, bool writable, const std::string& label)
    : mountPoint(fixture.dir() / "mnt") {
    std::filesystem::create_directory(mountPoint);
    // sfdisk makes one Linux (type 83) partition starting at sector 2048; the partitions are then
    // rescanned so that the p1 device node exists before mkfs runs.
    auto table = runToEnd("/bin/sh", {"-c", "echo 'start=2048, type=83' | /usr/sbin/sfdisk -q " + fixture.loop().path()});
    if (table.exitCode() != 0) throw std::runtime_error(table.out);
    fixture.loop().scanPartitions();
    partition = fixture.loop().path() + "p1";
    std::vector<std::string> format{"-q"};
    // -L is passed only for a non-empty label.
    if (!label.empty()) format.insert(format.end(), {"-L", label});
    format.push_back(partition);
    auto made = runToEnd("/usr/sbin/mkfs.ext4", format);
    if (made.exitCode() != 0) throw std::runtime_error(made.out);
    auto mounted = runToEnd("/usr/bin/mount", {"-o", writable ? "rw" : "ro", partition, mountPoint.string()});
    if (mounted.exitCode() != 0) throw std::runtime_error(mounted.out);
}

MountedPartition::~MountedPartition() {
    // Unmounts only when mountpoint reports the directory is still mounted, so a test that has
    // already unmounted it is left alone.
    if (isMounted()) runToEnd("/usr/bin/umount", {mountPoint.string()});
}

bool MountedPartition::isMounted() const {
    return runToEnd("/usr/bin/mountpoint", {"-q", mountPoint.string()}).exitCode() == 0;
}

}  // namespace tarneltesting
