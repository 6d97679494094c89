/*
 * Checks that runUSBTool returns as soon as the tool itself exits, even while a background child
 * the tool started still holds its output. The tool prints "out", starts a 30-second sleep in the
 * background and writes that child's pid to a file so the test can kill it.
 */
#include "usb_tool.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <future>

#include "tarneltesting/temp_dir.h"
#include "tarneltesting/usb_fixture.h"

namespace tarnelsetup {
namespace {

using tarneltesting::readFile;
using tarneltesting::TempDir;
using tarneltesting::writeScript;

TEST(USBToolTest, LeftoverHoldingTheOutputIsNotWaitedFor) {
    TempDir dir;
    const auto left = dir / "left";
    writeScript(dir / "tool", "printf out\nsleep 30 &\necho $! > '" + left.string() + "'\n");
    auto running = std::async(std::launch::async, [&] { return runUSBTool(dir / "tool", {}); });
    // Fifteen seconds is less than the sleep's thirty, so returning in time proves the leftover
    // was not waited for. The kill runs before the assertion, so the sleep never outlives a
    // failure.
    const bool returned = running.wait_for(std::chrono::seconds(15)) == std::future_status::ready;
    ::kill(std::stoi(readFile(left)), SIGKILL);
    ASSERT_TRUE(returned);
    const USBToolOutput result = running.get();
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.output, "out");
}

}  // namespace
}  // namespace tarnelsetup
