// Runner overhead: 50 runs of `xorriso -version` through ToolRunner against the same loop in a shell script.
// Prints both times and, last, the ratio ToolRunner / shell (at or below 1.2 is the goal).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "tarnelsetup/cancellation.h"
#include "tarnelsetup/tool_runner.h"
#include "tarneltesting/command.h"
#include "tarneltesting/temp_dir.h"

namespace {

constexpr int kRuns = 50;
constexpr int kRounds = 5;

template <typename Action>
double secondsOf(Action action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    tarneltesting::TempDir work("tarnel-bench");
    const tarnelsetup::ToolRunner runner{"/usr/bin"};
    tarnelsetup::Cancellation cancellation;
    auto throughRunner = [&] {
        for (int i = 0; i < kRuns; ++i)
            runner.run("xorriso", {"-version"}, work.path(), cancellation, false, 60);
    };
    const std::string loop = "i=0; while [ $i -lt " + std::to_string(kRuns) +
                             " ]; do /usr/bin/xorriso -version >/dev/null 2>&1; i=$((i+1)); done";
    auto throughShell = [&] { tarneltesting::commandOutput({"/bin/sh", "-c", loop}); };

    // One warm-up of each, so both start with the program in the page cache.
    runner.run("xorriso", {"-version"}, work.path(), cancellation, false, 60);
    tarneltesting::commandOutput({"/bin/sh", "-c", "/usr/bin/xorriso -version >/dev/null 2>&1"});

    // Rounds alternate so that both sides see the same machine load; the best round of each counts, as the
    // least disturbed measure of the fixed cost.
    double runnerSeconds = 1e9;
    double shellSeconds = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        runnerSeconds = std::min(runnerSeconds, secondsOf(throughRunner));
        shellSeconds = std::min(shellSeconds, secondsOf(throughShell));
    }
    std::printf("%d runs of xorriso -version, best of %d alternating rounds\n", kRuns, kRounds);
    std::printf("ToolRunner.run: %.3f s\n", runnerSeconds);
    std::printf("shell loop:     %.3f s\n", shellSeconds);
    std::printf("ratio (ToolRunner / shell): %.3f\n", runnerSeconds / shellSeconds);
    return 0;
}
