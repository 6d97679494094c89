// ImageBuild: the steps of one preparation that run inside its two private folders, from the layout checks to
// the final hard link. PreparationEngine owns the folders and removes them; ImageBuild only fills them.
#pragma once

#include <filesystem>
#include <string_view>

#include "source_image.h"
#include "tarnelsetup/preparation_engine.h"

namespace tarnelsetup {

// True when xorriso's system area report of the assembled image names the appended setup partition
// ("CORVANE" or "Appended3" in a GPT partition name).
bool showsSetupPartition(std::string_view report);

// True when xorriso's system area report of the source image leaves GPT partition slot 3 free: no partition
// name for slot 3, or the name of a gap ("Gap" and digits), judged by the first slot-3 line.
bool leavesPartitionThreeFree(std::string_view report);

struct ImageBuild {
    const PreparationEngine& engine;
    const PreparationRequest& request;
    const UbuntuImage& image;  // the catalog row of the request
    const Cancellation& cancellation;
    const PreparationEventHandler& event;
    const SourceImage& source;  // the verified source, read only through its open file
    std::filesystem::path output;
    std::filesystem::path workFolder;
    std::filesystem::path temporaryFolder;

    PreparationResult run() const;

  private:
    void checkLayout() const;
    std::string runTool(const std::vector<std::string>& arguments, bool includeStandardError,
                        int inheritedFile = -1) const;
    void send(std::string_view phase, std::optional<double> progress = std::nullopt) const;
};

}  // namespace tarnelsetup
