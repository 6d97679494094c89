// The working folder's parts that the preparation run owns, and the file work on them. Blocking file-system
// calls, any thread (the sweep runs on the pool). None of them throws; what cannot be listed or removed is
// left as it is.
#pragma once

#include <cstdint>
#include <filesystem>

namespace tarnelapp {

// Kept Ubuntu images and unfinished downloads.
inline constexpr const char* kDownloadsFolder = "Downloads";
// The engine's work folders while an image is built.
inline constexpr const char* kJobsFolder = "Jobs";
// The recovery key generator's temporary folder.
inline constexpr const char* kRecoveryKeyScratchFolder = "RecoveryKeyScratch";
// A USB run's temporary installer image (it holds Wi-Fi passwords and a live pairing code).
inline constexpr const char* kInstallersFolder = "Installers";

// Removes what runs that crashed or were killed left: first the temporary folders beside their outputs that
// their records name (see run_record.h), then everything inside "Installers", "RecoveryKeyScratch" and "Jobs"
// (the folders stay), since a run that ended normally leaves nothing there. While another run holds its
// record's lock, those three folders are left alone. Returns how many entries were removed from them.
int sweepRunLeftovers(const std::filesystem::path& workingRoot);

// Deletes the entries of "Downloads" whose extension is exactly "iso", "resume" or "partial".
void removeUbuntuDownloadFiles(const std::filesystem::path& workingRoot);

// The summed size of the regular files in "Downloads"; 0 when it cannot be listed.
std::int64_t ubuntuDownloadSize(const std::filesystem::path& workingRoot);

}  // namespace tarnelapp
