/*
 * Runs one allow-listed tool from a fixed folder as a child process with a fixed environment. It
 * collects stdout and stderr into bounded buffers while polling every 50 ms for cancellation and
 * the deadline. On cancellation or timeout it stops the child's process group and throws. An
 * unsuccessful exit throws preparationFailed, or cancelled when cancellation was requested. A
 * stream that is not valid UTF-8 is returned as empty text.
 */
#include "tarnelsetup/tool_runner.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "tarnelsetup/child_process.h"
#include "tarnelsetup/bounded_output.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/text.h"

namespace tarnelsetup {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPollInterval{50};
constexpr std::chrono::seconds kTerminateGrace{3};

// Only names listed in kAllowedTools may run; any other name fails as missingTools.
bool isAllowed(const std::string& tool) {
    return std::find(ToolRunner::kAllowedTools.begin(), ToolRunner::kAllowedTools.end(), tool) !=
           ToolRunner::kAllowedTools.end();
}

Clock::time_point deadlineAfter(double seconds) {
    // Guards the conversion against NaN, negative and absurd values.
    if (!(seconds > 0)) seconds = 0;
    // The 1e9-second cap keeps the converted duration within the clock's range.
    seconds = std::min(seconds, 1.0e9);
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

std::string decoded(const BoundedOutput& output) {
    std::string bytes = output.bytes();
    // The whole stream is dropped on an invalid byte, not just the bad bytes.
    return isValidUTF8(bytes) ? bytes : std::string();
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
                            bool includeStandardError, double timeoutSeconds, int inheritedFile) const {
    cancellation.check();
    if (!isAllowed(tool)) fail(SetupFailure::missingTools);
    const std::filesystem::path executable = directory / tool;
    if (!isExecutableFile(executable)) fail(SetupFailure::missingTools);

    // Nothing is inherited from the parent's environment; HOME and TMPDIR both point at the
    // working folder.
    const std::vector<std::string> environment{
        "PATH=/usr/bin:/bin",
        "HOME=" + workingFolder.string(),
        "TMPDIR=" + workingFolder.string(),
        "LC_ALL=C",
        "MTOOLS_SKIP_CHECK=1",
    };
    ChildProcess child =
        ChildProcess::start(executable, arguments, environment, workingFolder, inheritedFile);
    BoundedOutput out;
    BoundedOutput err;
    const ChildProcess::Sink keepOut = [&out](std::string_view chunk) { out.append(chunk); };
    const ChildProcess::Sink keepErr = [&err](std::string_view chunk) { err.append(chunk); };
    auto pump = [&](std::chrono::milliseconds limit) { child.pump(limit, keepOut, keepErr); };

    const auto deadline = deadlineAfter(timeoutSeconds);
    std::optional<SetupFailure> failure;
    // Until the output ends too: whatever the tool started may still hold its pipes, and only the same checks
    // bound that wait. The unreaped child keeps its group signalable meanwhile.
    while (!child.hasExited() || !child.outputEnded()) {
        if (cancellation.isCancelled()) {
            failure = SetupFailure::cancelled;
        } else if (Clock::now() > deadline) {
            failure = SetupFailure::preparationFailed;
        }
        if (failure) break;
        pump(kPollInterval);
    }
    // The group is stopped before reaping, while the unreaped child still keeps it signalable.
    if (failure) child.stopGroup(kTerminateGrace, keepOut, keepErr);
    const bool succeeded = child.reap();
    // The failure is thrown only after reap, so the child is collected on every path.
    if (failure) fail(*failure);
    if (!succeeded) {
        // A tool that died because its operation was cancelled is a cancellation, not a broken image.
        cancellation.check();
        fail(SetupFailure::preparationFailed);
    }
    std::string text = decoded(out);
    // Standard error is appended after standard output, not interleaved with it.
    if (includeStandardError) text += decoded(err);
    return text;
}

}  // namespace tarnelsetup
