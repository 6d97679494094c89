// RunRecord: what a preparation run notes in the working folder so that the next start can clean up after a
// process that was killed mid-run: one file per run in "RunRecords", holding the run's ticket (once made) and
// the temporary folder beside the output (before it is made), locked (flock) by its run for as long as the
// run goes on. A lock that can be taken means the run's process is gone; the start-up sweep honours the
// others.
//
// Blocking file-system calls, any thread; one run's calls come one after another. Failures are
// std::system_error (errno kept). Nothing here is a secret: the ticket's code is never written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tarnelsetup/unique_fd.h"

namespace tarnelapp {

// The run records, one file each ("<UUID>.run").
inline constexpr const char* kRunRecordsFolder = "RunRecords";

class RunRecord {
  public:
    // A new record in workingRoot/RunRecords, locked before it appears under its name.
    static RunRecord begin(const std::filesystem::path& workingRoot);

    RunRecord(RunRecord&&) = default;
    RunRecord& operator=(RunRecord&&) = default;
    // Releases the lock and keeps the file: a run that did not finish() is treated as killed.
    ~RunRecord() = default;

    // The run's ticket: its id, the service origin that made it and its expiry (the service's text).
    void noteTicket(const std::string& id, const std::string& origin, const std::string& expiresAt);
    // The temporary folder beside the output, before it exists.
    void noteOutputFolder(const std::filesystem::path& folder);
    // The run has ended and cleaned up after itself: the record goes, then the lock.
    void finish();

    const std::filesystem::path& path() const { return path_; }

  private:
    RunRecord(std::filesystem::path path, tarnelsetup::UniqueFd file)
        : path_(std::move(path)), file_(std::move(file)) {}
    void append(const std::string& line);

    std::filesystem::path path_;
    tarnelsetup::UniqueFd file_;
};

// A ticket whose run was killed: still to be revoked, or dropped once expired.
struct OrphanedTicket {
    std::filesystem::path record;
    std::string id;
    std::string origin;
    std::string expiresAt;
};

// For each record whose run is gone: removes its temporary folder beside the output (only a folder named
// ".tarnel-..."; nothing through a link), and the record itself when it names no ticket and no folder is
// left to remove. A folder whose drive is away (its parent missing) stays in the record for a later sweep.
// Returns the records of live runs' count (0: no other run goes on in this working folder).
int sweepRunRecords(const std::filesystem::path& workingRoot);

// The tickets of runs that are gone, as their records name them.
std::vector<OrphanedTicket> orphanedTickets(const std::filesystem::path& workingRoot);

// Drops the ticket of a gone run's record (it was revoked or has expired): the record goes, unless a folder
// it names waits for its drive, when only the ticket is noted as dropped. A live run's record stays.
void dropRunRecord(const std::filesystem::path& record);

}  // namespace tarnelapp
