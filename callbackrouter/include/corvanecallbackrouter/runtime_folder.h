// runtimeFolder: where this user's instance lock and callback socket live, found the same way by the
// application and by the forwarder program the desktop starts for a link.
//
// It is $XDG_RUNTIME_DIR when that names a real folder (not a link) of this user with no access for others.
// Otherwise (no variable, or one kept from another user by sudo -E or su), it is
// "corvane-tarnel-setup-runtime" in the cache folder ($XDG_CACHE_HOME when absolute, else $HOME/.cache): made
// with mode 0700 when missing, and refused unless it is a real folder of this user with no access for others,
// so a launch never runs unguarded and never trusts a folder someone else can write. Throws std::system_error
// (errno kept) for such a folder, std::invalid_argument when there is neither a runtime folder nor an
// absolute home.
#pragma once

#include <filesystem>
#include <string>

namespace corvanecallbackrouter {

struct RuntimeEnvironment {
    std::string runtimeDirectory;  // XDG_RUNTIME_DIR
    std::string cacheHome;         // XDG_CACHE_HOME
    std::string home;              // HOME

    // The process's own environment.
    static RuntimeEnvironment current();
};

std::filesystem::path runtimeFolder(const RuntimeEnvironment& environment);

}  // namespace corvanecallbackrouter
