// PreparationEngine: turns a verified Ubuntu live-server image, the Tarnel payload folder and a validated
// preparation request into a new installer image.
//
// A value holding its four inputs; it keeps no state between calls. Every operation is synchronous, blocks
// its caller's thread and may be called from any thread; the only other threads are the tool runner's output
// readers. The Cancellation is read between steps and handed to every digest and tool run.
//
// Failures: SetupError with the case that names the problem (corruptPayload for a payload that breaks its
// manifest, cancelled, ...); file-system and platform errors (std::system_error) are passed on unchanged.
#pragma once

#include <filesystem>
#include <vector>

#include "tarnelsetup/cancellation.h"
#include "tarnelsetup/payload.h"
#include "tarnelsetup/tool_runner.h"
#include "tarnelsetup/ubuntu_image.h"

namespace tarnelsetup {

struct PreparationEngine {
    ToolRunner tools;
    std::filesystem::path payload;        // holds "payload-manifest.json"
    std::filesystem::path workspaceRoot;  // the private work folders are made under it
    std::vector<UbuntuImage> catalog;     // the releases that may be prepared

    // Checks the payload folder's manifest and every file it names; returns the manifest.
    PayloadManifest verifyPayload(const Cancellation& cancellation) const;
};

}  // namespace tarnelsetup
