#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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

// How long one wait on the launcher lasts before the run's cancellation is looked at again.
constexpr std::chrono::milliseconds kCancellationCheck{100};

// Ends a launcher the run no longer waits for: a prompt left open would otherwise hold it (and a Cancel or a
// quit) for as long as nobody answers. Once started as root the helper cannot be signalled, but it then ends
// by itself on the closed socket.
[[noreturn]] void abandonLauncher(int pid, UniqueFd& ours) {
    ours.reset();
    ::kill(pid, SIGTERM);
    reapInBackground(pid);
    fail(USBWriterError::cancelled);
}

// Waits until the launcher's end of `socket` has sent something or closed; the launcher is abandoned once
// `cancellation` is set.
void awaitAnswer(int pid, UniqueFd& socket, const Cancellation& cancellation) {
    pollfd entry{socket.get(), POLLIN, 0};
    while (!cancellation.isCancelled()) {
        const int ready = ::poll(&entry, 1, static_cast<int>(kCancellationCheck.count()));
        // A failed poll leaves the answer to the receive, which then sees what the socket holds.
        if (ready > 0 || (ready < 0 && errno != EINTR)) return;
    }
    abandonLauncher(pid, socket);
}

// The launcher's exit status, waiting as long as `cancellation` allows.
int awaitExit(int pid, UniqueFd& socket, const Cancellation& cancellation) {
    while (true) {
        if (cancellation.isCancelled()) abandonLauncher(pid, socket);
        if (const auto status = waitForExitStatusWithin(pid, kCancellationCheck)) return *status;
    }
}

}  // namespace

HelperLauncher pkexecLauncher() { return HelperLauncher{"/usr/bin/pkexec", {TARNEL_SETUP_USB_HELPER_PATH}}; }

HelperDeviceOpener::HelperDeviceOpener(HelperLauncher launcher, std::filesystem::path sysBlock)
    : launcher_(std::move(launcher)), sysBlock_(std::move(sysBlock)) {}

UniqueFd HelperDeviceOpener::open(const USBDrive& drive, const Cancellation& cancellation) {
    int sockets[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) fail(USBWriterError::notAuthorized);
    UniqueFd ours(sockets[0]);
    UniqueFd theirs(sockets[1]);

    std::vector<std::string> arguments = launcher_.arguments;
    arguments.push_back(drive.id);
    arguments.push_back(std::to_string(drive.mediaID));
    const int pid = startWithStandardOutput(launcher_.program, arguments, usbToolEnvironment(), theirs.get());
    theirs.reset();

    awaitAnswer(pid, ours, cancellation);
    std::optional<UniqueFd> received = receiveDescriptor(ours.get());
    const int status = awaitExit(pid, ours, cancellation);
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
