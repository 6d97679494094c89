// The file-system steps of the recovery keys, the narrow platform layer under RecoveryKeyManager.
// Blocking; any thread. Failures that the manager passes on "as the system reports them" are
// std::system_error with the errno kept.
#pragma once

#include <filesystem>
#include <string_view>

namespace tarnelsetup::recovery_key_files {

enum class NewFileOutcome {
    written,
    pathExists,  // something, even a dangling symbolic link, stood at the path; it was not touched
    openFailed,
    writeFailed,  // the created file has been removed again
};

// Creates `path` exclusively (never through a symbolic link) with mode 0600, writes all of `bytes`, flushes
// the file to disk and closes it.
NewFileOutcome writeNewPrivateFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tarnelsetup::recovery_key_files
