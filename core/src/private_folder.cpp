#include "private_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace tarnelsetup {

void createPrivateFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> missing;
    for (auto path = folder.lexically_normal(); !path.empty(); path = path.parent_path()) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) break;
        if (errno != ENOENT) throw std::system_error(errno, std::generic_category(), "stat " + path.string());
        missing.push_back(path);
        if (path == path.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;  // made meanwhile by someone else: accepted as it is
            throw std::system_error(errno, std::generic_category(), "mkdir " + it->string());
        }
        // The mask can only remove bits; make sure the owner keeps all three.
        if (::chmod(it->c_str(), 0700) != 0) {
            throw std::system_error(errno, std::generic_category(), "chmod " + it->string());
        }
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) throw std::system_error(errno, std::generic_category(), "stat");
    if (!S_ISDIR(info.st_mode)) throw std::system_error(ENOTDIR, std::generic_category(), folder.string());
}

}  // namespace tarnelsetup
