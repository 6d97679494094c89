/*
 * Runs as a separate process that opens one whole disk and hands the open descriptor back to its
 * caller. It requires exactly two arguments, a disk name and a disk sequence number, and requires
 * standard output to be a socket. It then confirms through the drive inventory that the disk is
 * still eligible and still carries that sequence number, opens it, checks that the descriptor is
 * that disk, and sends the descriptor back with SCM_RIGHTS. Each refusal is written to standard
 * error and becomes the exit status that refuse returns.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>

#include "linux/descriptor_message.h"
#include "linux/helper_status.h"
#include "linux/whole_disk.h"
#include "tarnelsetup/raw_device.h"

namespace tarnelsetup {
namespace {

int refuse(const char* reason, int status = kHelperRefused) {
    std::fprintf(stderr, "tarnel-setup-usb-helper: %s\n", reason);
    return status;
}

// The control area holds exactly one int, the descriptor. Success means sendmsg reported exactly
// one byte sent. MSG_NOSIGNAL makes a closed peer give EPIPE instead of a SIGPIPE that would kill
// the helper.
bool sendDescriptor(int socket, int fd) {
    DescriptorMessage sent;
    msghdr& message = sent.message;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
    ssize_t count;
    // Only an interrupted call is retried; any other error, or a count other than one, returns
    // false.
    do {
        count = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    } while (count < 0 && errno == EINTR);
    return count == 1;
}

}  // namespace

int runUSBOpenHelper(int argc, const char* const argv[], const DriveInventory& inventory) {
    if (argc != 3) return refuse("usage: tarnel-setup-usb-helper DISK SEQUENCE");
    struct stat output {};
    if (::fstat(STDOUT_FILENO, &output) != 0 || !S_ISSOCK(output.st_mode)) {
        return refuse("standard output is not a socket");
    }
    const std::string id = argv[1];
    const auto sequence = parseDiskSequence(argv[2]);
    if (!inventory.rules().isDiskName(id) || !sequence) return refuse("not a whole-disk name and sequence number");
    try {
        // The caller's word is not enough: the disk must be an eligible drive now, outside the running system, and
        // still the very disk the user chose.
        auto drive = inventory.drive(id);
        // Gone or re-plugged is what the user needs to hear, not a refusal of the system.
        if (!drive) return refuse("not an eligible drive", helperStatus(USBWriterError::noDrive));
        if (drive->mediaID != *sequence)
            return refuse("the disk changed", helperStatus(USBWriterError::driveChanged));
        UniqueFd fd;
        try {
            fd = openWholeDisk(id);
            checkOpenedDisk(fd.get(), id, *sequence, inventory.sources().sysBlock);
        } catch (const USBWriterException& error) {
            return refuse(error.what(), helperStatus(error.error()));
        }
        if (!sendDescriptor(STDOUT_FILENO, fd.get())) return refuse("cannot pass the descriptor back");
        return kHelperSent;
    } catch (const std::exception& error) {
        return refuse(error.what());
    }
}

}  // namespace tarnelsetup
