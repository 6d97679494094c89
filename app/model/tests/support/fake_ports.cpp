/*
 * Bodies of the drive, installer-stick, recovery-key and port-bundle fakes. The drive fake keeps a
 * cursor into a reply queue and the write settings under one mutex. Each call copies what it needs
 * under the lock, then passes its gate and throws outside it, so a test holding a gate does not
 * block the setters or readers. ports() hands out the same shared fakes each time, with a fresh
 * client factory bound to the provisioning service.
 */
#include "fake_ports.h"

#include "tarnelsetup/url.h"

namespace tarnelapp::testing {

void FakeDriveService::setDrives(std::vector<tarnelsetup::USBDrive> drives) {
    std::lock_guard guard(lock_);
    // Replaces the whole queue with one reply and rewinds, so this list repeats from the next call
    // on.
    replies_ = {Reply{std::move(drives), false, nullptr}};
    next_ = 0;
}

void FakeDriveService::queue(Reply reply) {
    std::lock_guard guard(lock_);
    // While the queue still holds only the untouched empty reply set at construction or by
    // setDrives({}), that reply is dropped so the first queued reply is the first answered.
    if (next_ == 0 && replies_.size() == 1 && replies_[0].drives.empty() && !replies_[0].gate)
        replies_.clear();
    replies_.push_back(std::move(reply));
}

std::vector<tarnelsetup::USBDrive> FakeDriveService::drives() {
    Reply reply;
    {
        std::lock_guard guard(lock_);
        // The cursor stops at the last reply, so that reply repeats: with two replies, calls 1, 2
        // and 3 answer replies 0, 1 and 1. The queue is never empty, so size() - 1 cannot wrap.
        reply = replies_[std::min(next_, replies_.size() - 1)];
        ++next_;
        // calls_ counts every answer, failing ones included.
        ++calls_;
    }
    if (reply.gate) reply.gate->pass();
    if (reply.fails) throw std::runtime_error("drive list unreadable");
    return reply.drives;
}

int FakeDriveService::calls() const {
    std::lock_guard guard(lock_);
    return calls_;
}

void FakeDriveService::setWrite(std::vector<tarnelsetup::USBWriteEvent> events,
                                tarnelsetup::USBWriteResult result, std::exception_ptr error) {
    std::lock_guard guard(lock_);
    writeEvents_ = std::move(events);
    writeResult_ = std::move(result);
    writeError_ = std::move(error);
}

std::vector<FakeDriveService::WriteCall> FakeDriveService::writes() const {
    std::lock_guard guard(lock_);
    return writes_;
}

tarnelsetup::USBWriteResult FakeDriveService::write(
    const std::filesystem::path& image, const tarnelsetup::USBDrive& drive, const std::optional<std::string>&,
    const tarnelsetup::Cancellation& cancellation,
    const std::function<void(const tarnelsetup::USBWriteEvent&)>& onEvent) {
    {
        std::lock_guard guard(lock_);
        // Recorded before the gate and the cancellation check, so writes() lists a write even if
        // it was then cancelled.
        writes_.push_back({image, drive});
    }
    writeGate_.pass();
    // Checked after the gate, so a test can hold the write, cancel, then let it pass.
    if (cancellation.isCancelled()) tarnelsetup::fail(tarnelsetup::USBWriterError::cancelled);
    std::vector<tarnelsetup::USBWriteEvent> events;
    tarnelsetup::USBWriteResult result;
    std::exception_ptr error;
    {
        std::lock_guard guard(lock_);
        events = writeEvents_;
        result = writeResult_;
        error = writeError_;
    }
    for (const auto& event : events) {
        if (onEvent) onEvent(event);
    }
    // All events reach onEvent before the error; without setWrite the default error is
    // writeFailed.
    if (error) std::rethrow_exception(error);
    return result;
}

void FakeInstallerUSBStore::setSticks(std::vector<tarnelsetup::TarnelUSB> sticks) {
    std::lock_guard guard(lock_);
    sticks_ = std::move(sticks);
}

std::vector<tarnelsetup::TarnelUSB> FakeInstallerUSBStore::scan() {
    std::lock_guard guard(lock_);
    return sticks_;
}

std::optional<tarnelsetup::TarnelUSB> FakeInstallerUSBStore::open(const std::filesystem::path& volume) {
    std::lock_guard guard(lock_);
    for (const auto& stick : sticks_) {
        if (stick.volume == volume) return stick;
    }
    return std::nullopt;
}

// The account is ignored; every call returns the same key line.
std::string FakeRecoveryKeys::loadOrCreatePublicKey(const std::string&) {
    // A well-formed public key line (the key bytes 0 to 31), so requests carrying it validate.
    return "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIAABAgMEBQYHCAkKCwwNDg8QERITFBUWFxgZGhscHR4f tarnel-test";
}

corvanememberauth::CorvaneMemberSession makeSession(const std::string& origin, const std::string& token,
                                                    std::optional<tarnelsetup::Timestamp> expiresAt,
                                                    std::optional<std::string> workspaceName) {
    std::optional<corvanememberauth::MemberAuthInstant> expiry;
    if (expiresAt) expiry = corvanememberauth::instantFromTimestamp(*expiresAt);
    // origin must parse as a URL, since value() is taken without a check; the member and workspace
    // ids and the owner role are fixed.
    return corvanememberauth::CorvaneMemberSession(token, tarnelsetup::URL::parse(origin).value(),
                                                   {"member_1", "workspace_1"}, std::move(workspaceName),
                                                   "owner", {}, expiry);
}

FakePorts::FakePorts() = default;

SetupPorts FakePorts::ports() const {
    SetupPorts ports;
    ports.drives = drives;
    ports.installerUSBs = installerUSBs;
    // Each call makes a new factory, but all its clients share the one service and its log.
    ports.provisioning = service->factory();
    ports.signIn = signIn;
    ports.browserContext = browserContext;
    ports.recoveryKeys = recoveryKeys;
    ports.settings = settings;
    ports.notifier = notifier;
    ports.dockTile = dockTile;
    ports.activity = activity;
    ports.badge = badge;
    ports.clock = clock;
    ports.wifi = wifi;
    ports.wifiSecrets = wifiSecrets;
    ports.filePicker = filePicker;
    ports.savePanel = savePanel;
    ports.ubuntuDownload = ubuntuDownload;
    ports.engine = engine;
    ports.workingRoot = workingRoot;
    ports.serviceOrigin = serviceOrigin;
    return ports;
}

}  // namespace tarnelapp::testing
