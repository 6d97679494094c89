// tarnel-fixture-kit FOLDER [FILLER_BYTES]: writes everything one fixture preparation needs into FOLDER (see
// fixture_kit.h), for the main job and for trying the tool by hand; workspace/ is made by the run. Never installed.
// Prints the image's path and digest as one JSON line.
#include <charconv>
#include <filesystem>
#include <iostream>

#include "tarnelsetup/json_writer.h"
#include "tarneltesting/fixture_kit.h"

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
        const auto fixture = tarneltesting::writeFixtureKit(folder, options);
        std::cout << tarnelsetup::writeJSON(
                         nlohmann::json{{"path", fixture.path.string()}, {"sha256", fixture.sha256}})
                  << "\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "tarnel-fixture-kit: " << error.what() << "\n";
        return 1;
    }
}
