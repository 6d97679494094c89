// Loop devices standing in for USB drives in the writer's tests.
//
// loopDriveRules() admits attached loop devices (writable, 512-byte blocks, 1 byte to 2e12 bytes) as drives and
// nothing else; no shipped program can use it. LoopDevice attaches a backing file to whatever loop device is free
// (never a fixed name, so tests can run in parallel) and detaches it when it goes away.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tarnelsetup/drive_rules.h"

namespace tarneltesting {

tarnelsetup::DriveRules loopDriveRules();

class LoopDevice {
public:
    // Attaches `backingFile` with partition scanning.
    explicit LoopDevice(const std::filesystem::path& backingFile);
    ~LoopDevice();
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;

    const std::string& name() const { return name_; }  // loopN
    std::string path() const { return "/dev/" + name_; }
    // Returns once the kernel has let the device go (or another user has taken the name).
    void detach();
    // Whether any backing file is attached under this name now (possibly another user's).
    bool isAttached() const;
    // Detaches and attaches `backingFile` to the same name; false when another user took the name in between.
    bool reattach(const std::filesystem::path& backingFile);
    // Makes the kernel show the partitions of the backing file's table (works without udev).
    void scanPartitions();

private:
    std::string name_;
    bool attached_ = false;
};

}  // namespace tarneltesting
