/*
 * Clears what earlier runs left under the working root and measures the Ubuntu download. It
 * removes entries in the installers, recovery-key scratch and jobs folders, and removes download
 * files. entriesOf lists one folder's direct entries and stops quietly at its first error. Every
 * caller therefore works on a best-effort list and never reports a failure.
 */
#include "tarnelapp/working_folder.h"

#include "tarnelapp/run_record.h"

#include <array>
#include <string>
#include <system_error>
#include <vector>

namespace tarnelapp {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> entriesOf(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return entries;
    // increment with an error code does not throw; an error partway through keeps the entries
    // already read.
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        entries.push_back(it->path());
    }
    return entries;
}

}  // namespace

int sweepRunLeftovers(const fs::path& workingRoot) {
    // Another process's live run owns entries here that cannot be told from a gone run's.
    if (sweepRunRecords(workingRoot) > 0) return 0;
    int removed = 0;
    for (const char* name : {kInstallersFolder, kRecoveryKeyScratchFolder, kJobsFolder}) {
        // An entry is counted only when remove_all removed something and reported no error.
        for (const auto& entry : entriesOf(workingRoot / name)) {
            std::error_code error;
            // remove_all never follows a symbolic link, so a link left here cannot take anything else along.
            if (fs::remove_all(entry, error) > 0 && !error) ++removed;
        }
    }
    return removed;
}

void removeUbuntuDownloadFiles(const fs::path& workingRoot) {
    for (const auto& entry : entriesOf(workingRoot / kDownloadsFolder)) {
        const auto extension = entry.extension().string();
        // Only .iso, .resume and .partial files are removed; any other file in the downloads
        // folder stays.
        if (extension != ".iso" && extension != ".resume" && extension != ".partial") continue;
        std::error_code error;
        fs::remove(entry, error);
    }
}

std::int64_t ubuntuDownloadSize(const fs::path& workingRoot) {
    std::int64_t total = 0;
    for (const auto& entry : entriesOf(workingRoot / kDownloadsFolder)) {
        std::error_code error;
        // symlink_status does not follow links, so a link to a large file adds nothing. An entry
        // whose size cannot be read is skipped.
        const auto status = fs::symlink_status(entry, error);
        if (error || !fs::is_regular_file(status)) continue;
        const auto size = fs::file_size(entry, error);
        if (!error) total += static_cast<std::int64_t>(size);
    }
    return total;
}

}  // namespace tarnelapp
