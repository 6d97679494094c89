// tarnel-fixture-kit FOLDER [FILLER_BYTES]: writes everything one fixture preparation needs into FOLDER, for
// the main job and for trying the tool by hand. Never installed.
//   ubuntu.iso    an Ubuntu-shaped live-server image (hybrid layout)
//   catalog.json  a one-row catalog for it, for tarnel-setup-fixture --catalog
//   payload/      a Tarnel payload with its manifest
//   request.json  a preparation request for it, ticket valid for an hour, output out/tarnel.iso
//   out/          the (empty) output folder; workspace/ is made by the run
// Prints the image's path and digest as one JSON line.
#include <charconv>
#include <filesystem>
#include <iostream>

#include "tarnelsetup/json_writer.h"
#include "tarneltesting/fixture_iso.h"
#include "tarneltesting/payload_builder.h"
#include "tarneltesting/sample_records.h"
#include "tarneltesting/temp_dir.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || argv[1][0] != '/') {
        std::cerr << "Usage: tarnel-fixture-kit ABSOLUTE_FOLDER [FILLER_BYTES]\n";
        return 2;
    }
    tarneltesting::FixtureOptions options;
    if (argc == 3) {
        const std::string_view text = argv[2];
        if (std::from_chars(text.data(), text.data() + text.size(), options.fillerBytes).ec != std::errc()) {
            std::cerr << "tarnel-fixture-kit: FILLER_BYTES must be a whole number\n";
            return 2;
        }
    }
    try {
        const fs::path folder = argv[1];
        fs::create_directories(folder / "out");
        const auto fixture = tarneltesting::buildUbuntuFixture(folder / "ubuntu.iso", options);
        tarneltesting::writeFile(folder / "catalog.json",
                                 tarnelsetup::writeJSON(tarnelsetup::catalogToJSON(
                                     std::vector{tarneltesting::fixtureCatalogRow(fixture)})));
        tarneltesting::buildPayloadFolder(folder / "payload");
        auto request = tarneltesting::sampleRequest(tarnelsetup::systemClock()());
        request.inputPath = fixture.path.string();
        request.outputPath = (folder / "out" / "tarnel.iso").string();
        tarneltesting::writeFile(folder / "request.json", tarnelsetup::writeJSON(request.toJSON()));
        std::cout << tarnelsetup::writeJSON(
                         nlohmann::json{{"path", fixture.path.string()}, {"sha256", fixture.sha256}})
                  << "\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "tarnel-fixture-kit: " << error.what() << "\n";
        return 1;
    }
}
