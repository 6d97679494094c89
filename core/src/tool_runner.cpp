#include "tarnelsetup/tool_runner.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "child_process.h"
#include "tarnelsetup/bounded_output.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/text.h"

namespace tarnelsetup {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPollInterval{50};
constexpr std::chrono::seconds kTerminateGrace{3};

bool isAllowed(const std::string& tool) {
    return std::find(ToolRunner::kAllowedTools.begin(), ToolRunner::kAllowedTools.end(), tool) !=
           ToolRunner::kAllowedTools.end();
}

Clock::time_point deadlineAfter(double seconds) {
    // Guards the conversion against NaN, negative and absurd values.
    if (!(seconds > 0)) seconds = 0;
    seconds = std::min(seconds, 1.0e9);
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

std::string decoded(const BoundedOutput& output) {
    std::string bytes = output.bytes();
    return isValidUTF8(bytes) ? bytes : std::string();
}

void drainInto(int fd, BoundedOutput* output) {
    drainPipe(fd, [output](std::string_view chunk) { output->append(chunk); });
}

// The two threads that drain a child's output. They end when the child and everything it started have closed
// the pipes; leaving early (an exception) kills the child's group first so that they do.
class OutputReaders {
  public:
    OutputReaders(ChildProcess& child, BoundedOutput& out, BoundedOutput& err) : child_(child) {
        try {
            outReader_ = std::thread(drainInto, child.standardOutput(), &out);
            errReader_ = std::thread(drainInto, child.standardError(), &err);
        } catch (...) {
            stop();
            throw;
        }
    }
    ~OutputReaders() { stop(); }
    OutputReaders(const OutputReaders&) = delete;
    OutputReaders& operator=(const OutputReaders&) = delete;

    void join() {
        if (outReader_.joinable()) outReader_.join();
        if (errReader_.joinable()) errReader_.join();
    }

  private:
    void stop() {
        if (outReader_.joinable() || errReader_.joinable()) child_.killGroup();
        join();
    }

    ChildProcess& child_;
    std::thread outReader_;
    std::thread errReader_;
};

// Terminate, give the tool a grace period, then kill whatever of its group is left.
void stopChild(ChildProcess& child) {
    child.terminateGroup();
    const auto giveUp = Clock::now() + kTerminateGrace;
    while (!child.waitForExit(kPollInterval) && Clock::now() < giveUp) {
    }
    child.killGroup();
}

}  // namespace

bool ToolRunner::available() const {
    for (auto tool : kRequiredTools) {
        if (!isExecutableFile(directory / tool)) return false;
    }
    return true;
}

std::string ToolRunner::run(const std::string& tool, const std::vector<std::string>& arguments,
                            const std::filesystem::path& workingFolder, const Cancellation& cancellation,
                            bool includeStandardError, double timeoutSeconds) const {
    cancellation.check();
    if (!isAllowed(tool)) fail(SetupFailure::missingTools);
    const std::filesystem::path executable = directory / tool;
    if (!isExecutableFile(executable)) fail(SetupFailure::missingTools);

    const std::vector<std::string> environment{
        "PATH=/usr/bin:/bin",
        "HOME=" + workingFolder.string(),
        "TMPDIR=" + workingFolder.string(),
        "LC_ALL=C",
        "MTOOLS_SKIP_CHECK=1",
    };
    ChildProcess child = ChildProcess::start(executable, arguments, environment, workingFolder);
    BoundedOutput out;
    BoundedOutput err;
    OutputReaders readers(child, out, err);

    const auto deadline = deadlineAfter(timeoutSeconds);
    std::optional<SetupFailure> failure;
    while (!child.waitForExit(std::chrono::milliseconds(0))) {
        if (cancellation.isCancelled()) {
            failure = SetupFailure::cancelled;
        } else if (Clock::now() > deadline) {
            failure = SetupFailure::preparationFailed;
        }
        if (failure) break;
        child.waitForExit(kPollInterval);
    }
    if (failure) {
        stopChild(child);
        child.reap();
        readers.join();
        fail(*failure);
    }

    const bool succeeded = child.reap();
    readers.join();
    if (!succeeded) {
        // A tool that died because its operation was cancelled is a cancellation, not a broken image.
        cancellation.check();
        fail(SetupFailure::preparationFailed);
    }
    std::string text = decoded(out);
    if (includeStandardError) text += decoded(err);
    return text;
}

}  // namespace tarnelsetup
