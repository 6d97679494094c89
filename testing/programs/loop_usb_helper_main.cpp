// Test-only build of the USB open helper: the same run with drive rules that admit loop devices.
#include <sys/stat.h>

#include "tarneltesting/loop_drives.h"
#include "tarnelsetup/raw_device.h"

int main(int argc, char** argv) {
    ::umask(077);
    const tarnelsetup::DriveInventory inventory(tarneltesting::loopDriveRules());
    return tarnelsetup::runUSBOpenHelper(argc, argv, inventory);
}
