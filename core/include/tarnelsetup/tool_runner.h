// ToolRunner: the only way the system starts the image tools (xorriso and mtools).
//
// A run starts one allowed tool from `directory` by absolute path with an argument array (never a shell),
// with exactly the fixed environment below, standard input from /dev/null, in a process group of its own with
// SIGINT, SIGTERM, SIGHUP and SIGPIPE at their defaults and no signal blocked. Both output streams are
// drained concurrently; each keeps its first BoundedOutput::kCapacity bytes and reading goes on past that, so
// a chatty tool never blocks.
//
// Threads: run() blocks the calling thread for the child's whole life and may be called from any thread. It
// drains both streams and watches the child in one wait on that thread, so no helper thread is involved. A
// run never returns while its child is still running, and a successful run also waits for both streams to
// end: anything the tool started that still holds them is stopped with the tool's group on cancellation or
// time-out.
//
// Cancellation and time-out are checked at least every 0.05 s, and the end of the child wakes the caller at
// once. Either one stops the child's process group: the terminate signal, then SIGKILL after 3 s.
//
// Failures: SetupError(cancelled) when cancelled before or during the run, or when a tool that failed was
// running for a cancelled operation; SetupError(missingTools) for a name that is not allowed or a tool that
// is not an executable file (nothing is started); SetupError(preparationFailed) on a time-out or a non-zero
// exit (the output is dropped); std::system_error when the child cannot be started.
//
// Environment of every child: PATH=/usr/bin:/bin, HOME and TMPDIR = the working folder, LC_ALL=C,
// MTOOLS_SKIP_CHECK=1, and nothing else.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tarnelsetup/cancellation.h"

namespace tarnelsetup {

struct ToolRunner {
    std::filesystem::path directory;

    // The only names run() accepts, exact and case-sensitive.
    static constexpr std::array<std::string_view, 5> kAllowedTools{"xorriso", "mformat", "mcopy", "mtype",
                                                                   "mdir"};
    // What available() requires, in the order it tests them.
    static constexpr std::array<std::string_view, 4> kRequiredTools{"xorriso", "mformat", "mcopy", "mtype"};

    // True when every required tool in `directory` is an executable file; stops at the first that is not.
    bool available() const;

    // Runs the tool and returns its standard output decoded as UTF-8, followed directly by its standard error
    // when `includeStandardError` is true. A stream that is not valid UTF-8 contributes an empty text.
    // `inheritedFile`, unless -1, is an open file this run alone gets as descriptor 3 (kInheritedFileAddress
    // names it to xorriso).
    std::string run(const std::string& tool, const std::vector<std::string>& arguments,
                    const std::filesystem::path& workingFolder, const Cancellation& cancellation,
                    bool includeStandardError, double timeoutSeconds, int inheritedFile = -1) const;

    // xorriso's address of the file a run inherited: the descriptor itself, never a name.
    static constexpr std::string_view kInheritedFileAddress = "stdio:/dev/fd/3";
};

}  // namespace tarnelsetup
