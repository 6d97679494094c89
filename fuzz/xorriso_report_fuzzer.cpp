// Feeds text to the two readers of xorriso's system area report: the layout check of the source image (GPT
// slot 3 free) and the export check of the written image (the setup partition present). Both judge only
// partition name lines: a name line put first decides the slot-3 check, one added last makes the export
// check pass, and text with no name line passes the slot-3 check and fails the export check.
#include "fuzz_support.h"
#include "image_build.h"

namespace {

using namespace tarnelsetup;
using fuzzsupport::require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string report(reinterpret_cast<const char*>(data), size);
    const bool free = leavesPartitionThreeFree(report);
    const bool shown = showsSetupPartition(report);
    if (report.find("GPT partname local") == std::string::npos) require(free && !shown);

    require(leavesPartitionThreeFree("GPT partname local :   3  Gap1\n" + report));
    require(!leavesPartitionThreeFree("GPT partname local :   3  Appended3\n" + report));
    require(showsSetupPartition(report + "\nGPT partname local :   4  Appended3\n"));
    // Lines that are not name lines change neither answer.
    const std::string noise = "Volume id    : 'CORVANE Appended3 Gap1'\n";
    require(leavesPartitionThreeFree(noise + report) == free);
    require(showsSetupPartition(noise + report) == shown);
    return 0;
}
