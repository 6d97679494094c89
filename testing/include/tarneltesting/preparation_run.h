// One preparation's inputs for tests: a fixture image, a payload, a workspace that does not exist yet and an
// output folder, with an engine whose catalog knows the fixture and whose clock stands at sampleNow().
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tarnelsetup/preparation_engine.h"
#include "tarneltesting/fixture_iso.h"
#include "tarneltesting/temp_dir.h"

namespace tarneltesting {

struct Preparation {
    TempDir dir{"tarnel-engine"};
    FixtureImage fixture;
    std::filesystem::path payload = dir / "payload";
    std::filesystem::path workspace = dir / "workspace" / "jobs";
    std::filesystem::path outputFolder = dir / "out";
    tarnelsetup::PreparationEngine engine;
    tarnelsetup::PreparationRequest request;
    tarnelsetup::Cancellation cancellation;
    std::vector<tarnelsetup::PreparationEvent> events;

    explicit Preparation(const FixtureOptions& options = {});

    // Runs the engine on the request, keeping its events.
    tarnelsetup::PreparationResult prepare();

    // Names of a run's work and temporary folders still present.
    std::vector<std::string> leftovers() const;
};

}  // namespace tarneltesting
