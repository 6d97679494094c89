/*
 * Tests two checks that read the partition report xorriso prints for an image: whether a built
 * image shows the setup partition, and whether a source image leaves GPT slot 3 free. Each report
 * is wrapped in the tool's real banner, whose drive line carries the image path, so names
 * appearing in that path must not count.
 */
#include "image_build.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnelsetup {
namespace {

// What xorriso prints for -indev <image> -report_system_area plain, standard error included, around the
// report lines of each row.
std::string recordedReport(const std::string& imagePath, const std::string& reportLines) {
    const std::string banner =
        "xorriso 1.5.4 : RockRidge filesystem manipulator, libburnia project.\n\n"
        "xorriso : NOTE : Loading ISO image tree from LBA 0\n";
    const std::string media =
        "Media current: stdio file, overwriteable\n"
        "Media status : is written , is appendable\n"
        "Volume id    : 'ISOIMAGE'\n";
    return banner + "Drive current: -indev '" + imagePath + "'\n" + media + reportLines;
}

// Slot 1 is a gap and slot 2 the appended partition, leaving slot 3 unused.
const std::string kWithAppendedPartition =
    "System area options: 0x00000201\n"
    "System area summary: MBR protective-msdos-label cyl-align-off GPT\n"
    "MBR partition table:   N Status  Type        Start       Blocks\n"
    "MBR partition      :   1   0x00  0xee            1         4387\n"
    "GPT partition name :   1  4700610070003000\n"
    "GPT partname local :   1  Gap0\n"
    "GPT start and size :   1  64  164\n"
    "GPT partition name :   2  41007000700065006e006400650064003300\n"
    "GPT partname local :   2  Appended3\n"
    "GPT start and size :   2  228  4096\n";

const std::string kWithoutSystemArea = "xorriso : NOTE : No System Area was loaded\n";

TEST(ImageBuildTest, ExportCheckReadsOnlyPartitionNames) {
    struct Row {
        const char* name;
        std::string report;
        bool expected;
    };
    const std::vector<Row> rows{
        {"appended partition", recordedReport("/tmp/out/.tarnel/image.iso", kWithAppendedPartition), true},
        {"partition named CORVANE",
         recordedReport("/tmp/out/image.iso", "GPT partname local :   3  CORVANE\n"), true},
        {"no partition in a CORVANE folder",
         recordedReport("/home/a/CORVANE-x/.tarnel/image.iso", kWithoutSystemArea), false},
        {"no partition in an Appended3 folder",
         recordedReport("/home/a/Appended3/.tarnel/image.iso", kWithoutSystemArea), false},
        {"only the gap partition",
         recordedReport("/home/a/CORVANE/image.iso", "GPT partname local :   1  Gap0\n"), false},
        {"name on another kind of line",
         recordedReport("/tmp/image.iso", "Volume id    : 'CORVANE Appended3'\n"), false},
        {"empty", "", false},
    };
    // Only a partname local line naming Appended3 or CORVANE counts, in any slot; the same words
    // in a folder name or the volume id, or a lone gap partition, do not.
    for (const auto& row : rows) EXPECT_EQ(showsSetupPartition(row.report), row.expected) << row.name;
}

TEST(ImageBuildTest, LayoutCheckNeedsPartitionThreeFree) {
    struct Row {
        const char* name;
        std::string report;
        bool expected;
    };
    const std::vector<Row> rows{
        {"no system area", recordedReport("/tmp/source.iso", kWithoutSystemArea), true},
        {"two partitions", recordedReport("/tmp/source.iso", kWithAppendedPartition), true},
        {"slot 3 a gap", recordedReport("/tmp/source.iso", "GPT partname local :   3  Gap1\n"), true},
        {"slot 3 taken", recordedReport("/tmp/source.iso", "GPT partname local :   3  Appended3\n"), false},
        {"slot 30 taken", recordedReport("/tmp/source.iso", "GPT partname local :  30  Appended30\n"), true},
        {"gap name with a suffix", recordedReport("/tmp/source.iso", "GPT partname local :   3  Gap1x\n"), false},
        {"empty", "", true},
    };
    // Slot 3 counts as free when no partname line uses it or its name is Gap followed only by
    // digits; the slot is read as a whole number, so slot 30 is another slot. An empty report or
    // one without a system area leaves it free.
    for (const auto& row : rows) EXPECT_EQ(leavesPartitionThreeFree(row.report), row.expected) << row.name;
}

}  // namespace
}  // namespace tarnelsetup
