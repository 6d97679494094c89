// PreparationEngine: turns a verified Ubuntu live-server image, the Tarnel payload folder and a validated
// preparation request into a new installer image.
//
// A value holding its inputs; it keeps no state between calls. Every operation is synchronous, blocks its
// caller's thread, may be called from any thread and sends its events on that thread; the only other work is
// the tool runs' child processes. The Cancellation is read between steps and handed to every digest and tool
// run; a cancelled run throws SetupError(cancelled).
//
// prepare() creates nothing until the request, the catalog row, the tools, the output path, the free space,
// the source digest and the ticket have passed. It then builds in two private folders (mode 0700): a work
// folder under workspaceRoot and a temporary folder beside the output, and removes both before it returns,
// whatever happened. The output appears only as a hard link of the verified temporary image, never replacing
// anything. The source is opened once (never through a link) and every later read, the tools' included, goes
// through that open file, so a file put under its name after the digest is never read; a source changed in
// place while the run reads it gives checksumMismatch.
//
// Failures: SetupError with the case that names the problem; file-system and platform errors
// (std::system_error) are passed on unchanged.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "tarnelsetup/cancellation.h"
#include "tarnelsetup/clock.h"
#include "tarnelsetup/file_io.h"
#include "tarnelsetup/payload.h"
#include "tarnelsetup/preparation_event.h"
#include "tarnelsetup/preparation_request.h"
#include "tarnelsetup/tool_runner.h"
#include "tarnelsetup/ubuntu_image.h"

namespace tarnelsetup {

// Bytes available on the file system that holds the folder.
using FreeSpaceProbe = std::function<std::uint64_t(const std::filesystem::path&)>;

struct PreparationEngine {
    ToolRunner tools;
    std::filesystem::path payload;        // holds "payload-manifest.json"
    std::filesystem::path workspaceRoot;  // the private work folders are made under it
    std::vector<UbuntuImage> catalog;     // the releases that may be prepared
    // Seams with the real thing as default: the current time and the free-space reading.
    Clock clock = systemClock();
    FreeSpaceProbe freeSpace = availableSpace;
    // Told the temporary folder's path just before it is made beside the output; a throw there stops the run
    // before anything exists beside the output. A caller records the folder so that it can be removed after
    // a crash, which no removal here survives.
    std::function<void(const std::filesystem::path&)> beforeOutputFolder{};

    // Room the new image needs beyond the source's size.
    static constexpr std::uint64_t kSpareBytes = 268435456;

    // Builds the installer image the request asks for at its output path.
    PreparationResult prepare(const PreparationRequest& request, const Cancellation& cancellation,
                              const PreparationEventHandler& event) const;

    // Checks that `image` is a regular file whose SHA-256 is `expected.sha256`, sending "verifying_source"
    // with 0.0 and then the digest's progress.
    static void verifySource(const std::filesystem::path& image, const UbuntuImage& expected,
                             const Cancellation& cancellation, const PreparationEventHandler& event);

    // Checks the payload folder's manifest and every file it names; returns the manifest.
    PayloadManifest verifyPayload(const Cancellation& cancellation) const;
};

}  // namespace tarnelsetup
