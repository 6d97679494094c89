// Test-only: opens a folder as an installer USB's volume and replaces its settings with a file's bytes, so a
// test can kill the process at chosen system calls of the edit. Prints "written" or the error's code.
#include <cstdio>
#include <exception>

#include "tarnelsetup/tarnel_usb_store.h"
#include "tarneltesting/temp_dir.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarnel-usb-settings-edit VOLUME SETTINGS-FILE\n");
        return 2;
    }
    try {
        const tarnelsetup::TarnelUSBStore store;
        const auto usb = store.open(argv[1]);
        if (!usb) {
            std::fprintf(stderr, "not an installer volume\n");
            return 2;
        }
        store.writeSettings(*usb, tarneltesting::readFile(argv[2]));
        std::printf("written\n");
        return 0;
    } catch (const tarnelsetup::TarnelUSBException& error) {
        std::printf("%s\n", std::string(tarnelsetup::code(error.error())).c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
