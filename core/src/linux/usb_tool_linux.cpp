#include "usb_tool.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "tarnelsetup/child_process.h"

namespace tarnelsetup {
namespace {

constexpr std::chrono::seconds kDrainAfterExit{3};
constexpr std::chrono::seconds kStopGrace{3};

}  // namespace

const std::vector<std::string>& usbToolEnvironment() {
    static const std::vector<std::string> kEnvironment{"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "LC_ALL=C"};
    return kEnvironment;
}

USBToolOutput runUSBTool(const std::filesystem::path& tool, const std::vector<std::string>& arguments,
                         std::size_t outputCap, std::chrono::milliseconds timeLimit) {
    ChildProcess child = ChildProcess::start(tool, arguments, usbToolEnvironment(), "/");
    USBToolOutput result;
    auto keep = [&](std::string_view chunk) {
        if (result.output.size() + chunk.size() > outputCap) {
            result.truncated = true;
            return;
        }
        result.output.append(chunk);
    };
    // Standard error is read and dropped beside standard output, so neither pipe can stall the tool.
    const auto drop = [](std::string_view) {};
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    while (!child.hasExited()) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            child.stopGroup(kStopGrace, keep, drop);
            child.reap();
            result.succeeded = false;
            return result;
        }
        child.pump(std::min<std::chrono::milliseconds>(left, std::chrono::seconds(1)), keep, drop);
    }
    // What the tool wrote is in the pipes by now; something it left running may hold them open, so the rest
    // is read for a short while only.
    const auto stopReading = std::chrono::steady_clock::now() + kDrainAfterExit;
    while (!child.outputEnded() && std::chrono::steady_clock::now() < stopReading) {
        child.pump(std::chrono::milliseconds(50), keep, drop);
    }
    result.succeeded = child.reap();
    return result;
}

bool usbToolSucceeds(const std::filesystem::path& tool, const std::vector<std::string>& arguments,
                     std::chrono::milliseconds timeLimit) {
    try {
        return runUSBTool(tool, arguments, 64 * 1024, timeLimit).succeeded;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace tarnelsetup
