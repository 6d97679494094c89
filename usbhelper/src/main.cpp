// Started by pkexec as root with a disk name and its expected disk sequence number; checks the disk on its own,
// opens it and passes the descriptor back over its standard output. Admits only eligible USB drives.
#include <sys/stat.h>

#include "tarnelsetup/drive_inventory.h"
#include "tarnelsetup/raw_device.h"

int main(int argc, char** argv) {
    ::umask(077);
    const tarnelsetup::DriveInventory inventory(tarnelsetup::usbDriveRules());
    return tarnelsetup::runUSBOpenHelper(argc, argv, inventory);
}
