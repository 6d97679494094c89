/*
 * Tests the run record kept under a working root. RunRecord::begin creates it, noteTicket and
 * noteOutputFolder add to it, and finish marks it done; destroying the object without finish
 * stands for a killed run. sweepRunLeftovers, orphanedTickets and dropRunRecord are then called as
 * a next start would, and the checks look at which output folder, job folders, record and ticket
 * remain. The second test moves the folder's drive away and back, to show the record lasts through
 * sweeps until its folder can be reached again.
 */
#include "tarnelapp/run_record.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tarnelapp/working_folder.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelapp {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, since the rows point into dir/out and cache/Jobs, which do not
// exist yet; the file's content only has to be there.
void writeFile(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "secret";
}

// live keeps the RunRecord object alive through the sweep; killed destroys it without finish;
// finished calls finish and then destroys it.
enum class Run { live, killed, finished };

struct RecordRow {
    const char* name;
    Run run;
    // Whether noteTicket is called before the output folder is noted.
    bool ticket;
    // The noted folder's name beside the output.
    const char* folder;
    // Expected after a sweep.
    bool folderRemoved;
    // Whether cache/Jobs/prepare-1 is gone after the sweep.
    bool runFoldersSwept;
    bool recordKept;
    // Whether orphanedTickets reports exactly this run's ticket after the sweep.
    bool orphaned;
};

TEST(RunRecord, TheSweepHonoursLiveRunsAndCleansUpAfterKilledOnes) {
    // A killed run with its ticket loses its .tarnel- folder and job folders, but keeps its record
    // because the ticket is still reported as orphaned. A killed run without a ticket leaves
    // nothing behind. A killed run that noted Documents keeps that folder while its job folders
    // are still swept.
    const std::vector<RecordRow> rows{
        {"a live run", Run::live, true, ".tarnel-1", false, false, true, false},
        {"a killed run with its ticket", Run::killed, true, ".tarnel-2", true, true, true, true},
        {"a killed run before its ticket", Run::killed, false, ".tarnel-3", true, true, false, false},
        {"a finished run", Run::finished, true, ".tarnel-4", false, true, false, false},
        {"a killed run naming another folder", Run::killed, false, "Documents", false, true, false, false},
    };
    for (const auto& row : rows) {
        tarneltesting::TempDir dir;
        const auto root = dir / "cache";
        const auto folder = dir / "out" / row.folder;
        writeFile(folder / "image.iso");
        writeFile(root / "Jobs" / "prepare-1" / "pairing.json");
        std::optional<RunRecord> record = RunRecord::begin(root);
        const auto path = record->path();
        if (row.ticket) record->noteTicket("ticket_1", "https://127.0.0.1:1", "2030-01-01T00:00:00Z");
        record->noteOutputFolder(folder);
        // finish has to come before reset, so the finished row is told apart from a killed one by
        // the record alone.
        if (row.run == Run::finished) record->finish();
        if (row.run != Run::live) record.reset();

        // For the live row the RunRecord object still exists at this point, which is what the
        // sweep must honour.
        sweepRunLeftovers(root);

        EXPECT_EQ(!fs::exists(folder), row.folderRemoved) << row.name;
        EXPECT_EQ(!fs::exists(root / "Jobs" / "prepare-1"), row.runFoldersSwept) << row.name;
        EXPECT_EQ(fs::exists(path), row.recordKept) << row.name;
        const auto orphans = orphanedTickets(root);
        EXPECT_EQ(orphans.size(), row.orphaned ? 1u : 0u) << row.name;
        if (!orphans.empty()) {
            EXPECT_EQ(orphans[0].id, "ticket_1") << row.name;
            EXPECT_EQ(orphans[0].origin, "https://127.0.0.1:1") << row.name;
            EXPECT_EQ(orphans[0].expiresAt, "2030-01-01T00:00:00Z") << row.name;
            // Dropping the orphan's record here stands for a revoked ticket; the next check
            // requires its file to be gone.
            dropRunRecord(orphans[0].record);
            EXPECT_FALSE(fs::exists(path)) << row.name;
        }
        // Called for every row. It removes nothing while the run is still live, as the following
        // check expects.
        dropRunRecord(path);
        EXPECT_EQ(fs::exists(path), row.run == Run::live) << row.name << ": a live run's record stays";
    }
}

// A killed run's folder on a USB drive that is unplugged at the next start holds the installer with the Wi-Fi
// passwords: its record must still name it when the drive comes back.
TEST(RunRecord, AFolderOnADriveThatIsAwayIsSweptOnceTheDriveIsBack) {
    // Runs once without a ticket and once with one, because a ticket and an output folder each
    // keep the record on their own.
    for (const bool ticket : {false, true}) {
        const std::string name = ticket ? "with its ticket" : "before its ticket";
        tarneltesting::TempDir dir;
        const auto root = dir / "cache";
        const auto drive = dir / "media" / "STICK";
        const auto folder = drive / ".tarnel-1";
        writeFile(folder / "image.iso");
        std::optional<RunRecord> record = RunRecord::begin(root);
        const auto path = record->path();
        if (ticket) record->noteTicket("ticket_1", "https://127.0.0.1:1", "2030-01-01T00:00:00Z");
        record->noteOutputFolder(folder);
        record.reset();

        // Renaming the drive's folder away stands for unplugging the stick, so the noted folder
        // cannot be reached during the sweep.
        fs::rename(drive, dir / "away");
        sweepRunLeftovers(root);
        EXPECT_TRUE(fs::exists(path)) << name << ": the record forgot a folder whose drive is away";
        const auto orphans = orphanedTickets(root);
        ASSERT_EQ(orphans.size(), ticket ? 1u : 0u) << name;
        if (ticket) {
            // Dropping the orphan's record must clear only the ticket: the record stays because it
            // still names the unreachable folder.
            dropRunRecord(orphans[0].record);
            EXPECT_TRUE(orphanedTickets(root).empty()) << name << ": the revoked ticket is done with";
            EXPECT_TRUE(fs::exists(path)) << name << ": dropping the ticket forgot the folder";
        }
        sweepRunLeftovers(root);
        EXPECT_TRUE(fs::exists(path)) << name << ": a second start with the drive still away";

        // Moving the folder back stands for plugging the drive in again. The next sweep can then
        // remove the folder, and with it the last reason to keep the record.
        fs::rename(dir / "away", drive);
        sweepRunLeftovers(root);
        EXPECT_FALSE(fs::exists(folder)) << name << ": the folder is removed once its drive is back";
        EXPECT_FALSE(fs::exists(path)) << name << ": nothing is left to remember";
        EXPECT_TRUE(orphanedTickets(root).empty()) << name;
    }
}

}  // namespace
}  // namespace tarnelapp
