// SetupModel: the drive list and the installer USBs already written.
#include <algorithm>

#include "tarnelapp/setup_model.h"

namespace tarnelapp {

QCoro::Task<> SetupModel::refreshDrives() {
    auto drives = ports_.drives;
    auto installerUSBs = ports_.installerUSBs;
    auto listing = runtime_.start([drives, installerUSBs] {
        // Background work: an unreadable drive list shows no drives, and no message.
        std::vector<tarnelsetup::USBDrive> list;
        try {
            list = drives->drives();
        } catch (...) {
        }
        std::vector<tarnelsetup::TarnelUSB> sticks;
        try {
            sticks = installerUSBs->scan();
        } catch (...) {
        }
        return std::pair{std::move(list), std::move(sticks)};
    });
    auto found = co_await runtime_.wait(listing);
    setDrives(std::move(found.first));
    setTarnelUSBs(std::move(found.second));
    // The selection survives only on the very same drive: a re-plugged or resized stick must be chosen again.
    if (selectedDrive_ && std::find(drives_.begin(), drives_.end(), *selectedDrive_) == drives_.end()) {
        setSelectedDrive(std::nullopt);
    }
}

}  // namespace tarnelapp
