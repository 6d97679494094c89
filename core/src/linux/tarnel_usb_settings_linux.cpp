// The settings quick edit: the new "pairing.json" goes to a fresh temporary name beside it, is flushed, and
// replaces the old file with one rename, so a stick pulled or a process killed at any moment leaves either the
// old or the new settings, complete.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "random_uuid.h"
#include "tarnelsetup/tarnel_usb_store.h"
#include "tarnelsetup/unique_fd.h"

namespace tarnelsetup {
namespace {

constexpr const char* kSettingsFile = "pairing.json";

// Removes the temporary name however the write ends; after the rename the name is gone and this does nothing.
class TemporaryName {
public:
    TemporaryName(int folder, std::string name) : folder_(folder), name_(std::move(name)) {}
    ~TemporaryName() { ::unlinkat(folder_, name_.c_str(), 0); }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    const char* c_str() const { return name_.c_str(); }

private:
    int folder_;
    std::string name_;
};

}  // namespace

void TarnelUSBStore::writeSettings(const TarnelUSB& usb, std::string_view data) const {
    if (data.size() > kSettingsFileLimit) fail(TarnelUSBError::writeFailed);
    checkQuickEditAllowed(usb);

    // Every step below works through this descriptor, so the rename lands in the folder that was checked.
    UniqueFd root(::open(usb.volume.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0) fail(TarnelUSBError::writeFailed);
    struct stat rootInfo {};
    if (::fstat(root.get(), &rootInfo) != 0 || static_cast<std::uint64_t>(rootInfo.st_dev) != usb.device) {
        fail(TarnelUSBError::changed);
    }
    const auto uuid = randomUUIDText();
    if (!uuid) fail(TarnelUSBError::writeFailed);
    const std::string temporaryName = ".pairing-" + *uuid + ".new";

    int file = ::openat(root.get(), temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0600);
    if (file < 0) fail(TarnelUSBError::writeFailed);
    TemporaryName temporary(root.get(), temporaryName);
    // One write call: a short write on a stick is a failing stick, not something to resume.
    const ssize_t written = ::write(file, data.data(), data.size());
    // No second flush after a failed one: Linux clears the error, so a retry could report data never written.
    const bool flushed = dependencies_.flush(file) == 0;
    ::close(file);

    // Judged before the write's own result, so a stick swapped or changed meanwhile says so.
    recheck(usb);
    if (written < 0 || static_cast<std::size_t>(written) != data.size() || !flushed) {
        fail(TarnelUSBError::writeFailed);
    }
    if (::renameat(root.get(), temporary.c_str(), root.get(), kSettingsFile) != 0) fail(TarnelUSBError::writeFailed);
    // The rename itself is durable only once the folder is flushed. The read-back below comes from the page
    // cache and cannot see a rename that never reached the stick, so a failed flush is judged on its own.
    const bool renameDurable = dependencies_.flush(root.get()) == 0;

    if (!renameDurable || readSettingsData(usb.volume) != std::string(data))
        fail(TarnelUSBError::unconfirmed);
}

}  // namespace tarnelsetup
