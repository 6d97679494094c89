#include "corvanecallbackrouter/runtime_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <stdexcept>

#include "private_folder.h"

namespace corvanecallbackrouter {
namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool absolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// A variable kept across sudo -E or su names another user's folder; using it would lock that user out (or
// this one: it may not even be enterable), so only a real folder of this user alone counts.
bool ownPrivateFolder(const std::string& path) {
    struct stat info {};
    return absolute(path) && ::lstat(path.c_str(), &info) == 0 && detail::isPrivateFolderOfThisUser(info);
}

}  // namespace

RuntimeEnvironment RuntimeEnvironment::current() {
    return {variable("XDG_RUNTIME_DIR"), variable("XDG_CACHE_HOME"), variable("HOME")};
}

std::filesystem::path runtimeFolder(const RuntimeEnvironment& environment) {
    if (ownPrivateFolder(environment.runtimeDirectory)) return environment.runtimeDirectory;
    std::filesystem::path cache;
    if (absolute(environment.cacheHome)) {
        cache = environment.cacheHome;
    } else if (absolute(environment.home)) {
        cache = std::filesystem::path(environment.home) / ".cache";
    } else {
        throw std::invalid_argument("no runtime folder and no home");
    }
    std::filesystem::create_directories(cache);
    const auto folder = cache / "corvane-tarnel-setup-runtime";
    detail::preparePrivateFolder(folder);
    return folder;
}

}  // namespace corvanecallbackrouter
