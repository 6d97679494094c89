#include "corvanecallbackrouter/runtime_folder.h"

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

}  // namespace

RuntimeEnvironment RuntimeEnvironment::current() {
    return {variable("XDG_RUNTIME_DIR"), variable("XDG_CACHE_HOME"), variable("HOME")};
}

std::filesystem::path runtimeFolder(const RuntimeEnvironment& environment) {
    if (absolute(environment.runtimeDirectory)) return environment.runtimeDirectory;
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
