// InstallerUSBStore: the written installer USBs on mounted volumes: finding them, reading one, rewriting its
// settings in place and ejecting it. The production one is the core's TarnelUSBStore.
//
// Every call blocks (file system, flushes, child processes): call them from pool work only, one edit of a
// stick at a time. scan, open and eject never throw; checkQuickEditAllowed and writeSettings throw
// tarnelsetup::TarnelUSBException only.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "tarnelsetup/tarnel_usb.h"

namespace tarnelapp {

class InstallerUSBStore {
  public:
    virtual ~InstallerUSBStore() = default;
    virtual std::vector<tarnelsetup::TarnelUSB> scan() = 0;
    virtual std::optional<tarnelsetup::TarnelUSB> open(const std::filesystem::path& volume) = 0;
    virtual void checkQuickEditAllowed(const tarnelsetup::TarnelUSB& usb) = 0;
    virtual void writeSettings(const tarnelsetup::TarnelUSB& usb, std::string_view data) = 0;
    virtual bool eject(const tarnelsetup::TarnelUSB& usb) = 0;
};

}  // namespace tarnelapp
