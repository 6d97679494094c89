#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tarnelsetup/child_process.h"
#include "linux/descriptor_message.h"
#include "linux/helper_status.h"
#include "linux/whole_disk.h"
#include "usb_tool.h"
#include "tarnelsetup/raw_device.h"

#ifndef TARNEL_SETUP_USB_HELPER_PATH
#error "TARNEL_SETUP_USB_HELPER_PATH names the installed open helper"
#endif

namespace tarnelsetup {
namespace {

// pkexec's own statuses: the user dismissed the prompt, or authorisation could not be obtained.
constexpr int kLauncherDismissed = 126;

}  // namespace

HelperLauncher pkexecLauncher() { return HelperLauncher{"/usr/bin/pkexec", {TARNEL_SETUP_USB_HELPER_PATH}}; }

HelperDeviceOpener::HelperDeviceOpener(HelperLauncher launcher, std::filesystem::path sysBlock)
    : launcher_(std::move(launcher)), sysBlock_(std::move(sysBlock)) {}

UniqueFd HelperDeviceOpener::open(const USBDrive& drive) {
    int sockets[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) fail(USBWriterError::notAuthorized);
    UniqueFd ours(sockets[0]);
    UniqueFd theirs(sockets[1]);

    std::vector<std::string> arguments = launcher_.arguments;
    arguments.push_back(drive.id);
    arguments.push_back(std::to_string(drive.mediaID));
    const int pid = startWithStandardOutput(launcher_.program, arguments, usbToolEnvironment(), theirs.get());
    theirs.reset();

    std::optional<UniqueFd> received = receiveDescriptor(ours.get());
    const int status = waitForExitStatus(pid);
    if (status == kLauncherDismissed) fail(USBWriterError::cancelled);
    if (auto failure = helperFailure(status)) fail(*failure);
    if (!received || status != 0) fail(USBWriterError::notAuthorized);
    checkOpenedDisk(received->get(), drive.id, drive.mediaID, sysBlock_);
    return std::move(*received);
}

std::optional<UniqueFd> receiveDescriptor(int socket) {
    DescriptorMessage received;
    msghdr& message = received.message;
    ssize_t got;
    do {
        got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return std::nullopt;

    std::optional<UniqueFd> descriptor;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    if (header != nullptr && header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS &&
        header->cmsg_len == CMSG_LEN(sizeof(int))) {
        int fd = -1;
        std::memcpy(&fd, CMSG_DATA(header), sizeof fd);
        if (fd >= 0) descriptor.emplace(fd);
    }
    if ((message.msg_flags & MSG_CTRUNC) != 0) return std::nullopt;
    return descriptor;
}

std::shared_ptr<RawDeviceOpener> defaultDeviceOpener() {
    if (::geteuid() == 0) return std::make_shared<DirectDeviceOpener>();
    return std::make_shared<HelperDeviceOpener>(pkexecLauncher());
}

}  // namespace tarnelsetup
