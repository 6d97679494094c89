/*
 * Opens /dev/<id> and checks that an open descriptor is that whole disk. The check goes through
 * fstat, then the disk's sysfs "dev" file, then BLKGETDISKSEQ. DirectDeviceOpener runs the open
 * and then the check, in that order, inside the calling process.
 */
#include "linux/whole_disk.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "tarnelsetup/file_io.h"

namespace tarnelsetup {

UniqueFd openWholeDisk(const std::string& id) {
    // Callers pass names their rules admitted; this keeps any other text from ever forming a path.
    bool plainName = !id.empty() && id.size() <= 32;
    // Only lowercase ASCII letters and digits are accepted, up to 32 of them. "sdb" and "nvme0n1"
    // pass, while "../sdb" or "SDB" fails.
    for (char c : id) plainName = plainName && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    if (!plainName) fail(USBWriterError::notAuthorized);
    const std::string path = "/dev/" + id;
    constexpr int kFlags = O_RDWR | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(path.c_str(), kFlags | O_DIRECT);
    // Direct I/O keeps the read-back honest; a device that refuses it is still written, and the writer drops the
    // cache before reading back instead.
    if (fd < 0 && errno == EINVAL) fd = ::open(path.c_str(), kFlags);
    if (fd >= 0) return UniqueFd(fd);
    // errno here is still that of the last open, since nothing in between sets it.
    switch (errno) {
        case EBUSY:
            fail(USBWriterError::unmountFailed);
        case ENOENT:
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            fail(USBWriterError::noDrive);
        case EACCES:
        case EPERM:
        case EROFS:
            fail(USBWriterError::notAuthorized);
        default:
            throw std::system_error(errno, std::generic_category(), "open " + path);
    }
}

void checkOpenedDisk(int fd, const std::string& id, std::uint64_t diskSequence,
                     const std::filesystem::path& sysBlock) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISBLK(info.st_mode)) fail(USBWriterError::notAuthorized);
    std::string expectedNumber;
    try {
        // The sysfs file holds "major:minor\n", such as "8:16\n". The opened device's number is
        // built in that same form and compared byte for byte.
        expectedNumber = readFileBytes(sysBlock / id / "dev", 64);
    } catch (const std::system_error&) {
        fail(USBWriterError::driveChanged);
    }
    const std::string openedNumber =
        std::to_string(major(info.st_rdev)) + ":" + std::to_string(minor(info.st_rdev)) + "\n";
    if (expectedNumber != openedNumber) fail(USBWriterError::driveChanged);
    std::uint64_t sequence = 0;
    // The kernel gives a disk a fresh sequence number each time it sets the disk up. A stick
    // re-plugged under the same name therefore fails here.
    if (::ioctl(fd, BLKGETDISKSEQ, &sequence) != 0 || sequence != diskSequence) fail(USBWriterError::driveChanged);
}

DirectDeviceOpener::DirectDeviceOpener(std::filesystem::path sysBlock) : sysBlock_(std::move(sysBlock)) {}

UniqueFd DirectDeviceOpener::open(const USBDrive& drive, const Cancellation&) {
    UniqueFd fd = openWholeDisk(drive.id);
    checkOpenedDisk(fd.get(), drive.id, drive.mediaID, sysBlock_);
    return fd;
}

}  // namespace tarnelsetup
