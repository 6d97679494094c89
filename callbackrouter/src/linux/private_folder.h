// Small POSIX helpers shared by the router's files: errno as std::system_error, a socket address, and the
// private-folder check.
#pragma once

#include <sys/stat.h>
#include <sys/un.h>

#include <filesystem>

namespace corvanecallbackrouter::detail {

[[noreturn]] void systemFailure(const char* what);

// Throws std::invalid_argument when the path does not fit a socket address.
sockaddr_un addressOf(const std::filesystem::path& path);

// Whether what lstat found is a real folder (not a link) of this user with no access for others.
bool isPrivateFolderOfThisUser(const struct stat& info);

// Makes `folder` with mode 0700 when missing; an existing one must be a real folder (not a link) of this user
// with no access for others. Throws std::system_error.
void preparePrivateFolder(const std::filesystem::path& folder);

}  // namespace corvanecallbackrouter::detail
