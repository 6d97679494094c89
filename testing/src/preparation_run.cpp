/*
 * Preparation sets up a full engine run on disk. It builds the fixture image and payload folder,
 * creates an engine over them with a fixed clock, and points the sample request at the fixture and
 * at an output path. prepare runs the engine and collects every event it emits. leftovers
 * afterwards lists temporary entries the run left in the workspace or output folder.
 */
#include "tarneltesting/preparation_run.h"

#include "tarneltesting/payload_builder.h"
#include "tarneltesting/sample_records.h"

namespace tarneltesting {

namespace fs = std::filesystem;

Preparation::Preparation(const FixtureOptions& options) : request(sampleRequest()) {
    fs::create_directories(dir / "in");
    fs::create_directories(outputFolder);
    fixture = buildUbuntuFixture(dir / "in" / "ubuntu.iso", options);
    buildPayloadFolder(payload);
    engine = tarnelsetup::PreparationEngine{
        tarnelsetup::ToolRunner{"/usr/bin"}, payload, workspace, {fixtureCatalogRow(fixture)}};
    // A fixed clock keeps the engine's notion of now stable, so expiry checks against the sample
    // records give the same result each run.
    engine.clock = [] { return sampleNow(); };
    request.inputPath = fixture.path.string();
    request.outputPath = (outputFolder / "tarnel.iso").string();
}

tarnelsetup::PreparationResult Preparation::prepare() {
    return engine.prepare(request, cancellation,
                          [this](const tarnelsetup::PreparationEvent& e) { events.push_back(e); });
}

std::vector<std::string> Preparation::leftovers() const {
    std::vector<std::string> found;
    // A folder that does not exist is skipped; only top-level entries are checked, not their
    // contents.
    for (const fs::path& folder : {workspace, outputFolder}) {
        if (!fs::exists(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // Entry names starting with "prepare-" or ".tarnel-" count as leftovers.
            if (name.rfind("prepare-", 0) == 0 || name.rfind(".tarnel-", 0) == 0) found.push_back(name);
        }
    }
    return found;
}

}  // namespace tarneltesting
