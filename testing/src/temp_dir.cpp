/*
 * Filesystem helpers for tests. TempDir makes a unique folder under the system temporary directory
 * and removes it with all its contents when destroyed. writeFile and readFile move whole files as
 * raw bytes and throw on failure. filesHolding searches a tree for regular files containing a
 * text. modeOf reports a path's permission bits.
 */
#include "tarneltesting/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <cstdlib>

namespace tarneltesting {

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy
    // of the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Restoring owner rwx on the top folder lets remove_all enter it after a test has made it
    // read-only. Failures are ignored so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> filesHolding(const std::filesystem::path& folder, const std::string& text) {
    std::vector<std::string> found;
    std::error_code error;
    // An iteration error ends the walk quietly with whatever was found so far.
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // is_regular_file follows links, so the is_symlink test keeps links to files out of the
        // results.
        if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
        if (readFile(it->path()).find(text) != std::string::npos) found.push_back(it->path().string());
    }
    return found;
}

mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    // lstat reports the link itself, not its target. A failure records a non-fatal test failure
    // and returns 0, because info starts zeroed.
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    // The 07777 mask keeps the permission bits plus setuid, setgid and sticky, and drops the file
    // type.
    return info.st_mode & 07777;
}

}  // namespace tarneltesting
