/*
 * Lays out one folder of inputs for a run: a fixture image, a catalog.json listing it, a payload
 * folder, an empty out folder, and a request.json aimed at the image and at out/tarnel.iso. It
 * returns the fixture it built.
 */
#include "tarneltesting/fixture_kit.h"

#include "tarnelsetup/json_writer.h"
#include "tarneltesting/payload_builder.h"
#include "tarneltesting/sample_records.h"
#include "tarneltesting/temp_dir.h"

namespace tarneltesting {

FixtureImage writeFixtureKit(const std::filesystem::path& folder, const FixtureOptions& options) {
    std::filesystem::create_directories(folder / "out");
    const auto fixture = buildUbuntuFixture(folder / "ubuntu.iso", options);
    writeFile(folder / "catalog.json",
              tarnelsetup::writeJSON(tarnelsetup::catalogToJSON(std::vector{fixtureCatalogRow(fixture)})));
    buildPayloadFolder(folder / "payload");
    // The request is stamped with the current system clock rather than the fixed sample time.
    auto request = sampleRequest(tarnelsetup::systemClock()());
    request.inputPath = fixture.path.string();
    request.outputPath = (folder / "out" / "tarnel.iso").string();
    writeFile(folder / "request.json", tarnelsetup::writeJSON(request.toJSON()));
    return fixture;
}

}  // namespace tarneltesting
