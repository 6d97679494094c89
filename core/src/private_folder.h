// createPrivateFolder: makes a folder and any missing parents with mode 0700 whatever the process's
// file-creation mask; folders that already exist are accepted unchanged. OS errors are thrown as
// std::system_error with the errno kept.
#pragma once

#include <filesystem>

namespace tarnelsetup {

void createPrivateFolder(const std::filesystem::path& folder);

}  // namespace tarnelsetup
