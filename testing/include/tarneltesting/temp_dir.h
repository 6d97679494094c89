// TempDir: a private temporary folder (mode 0700) removed with everything in it when the object goes away.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarneltesting {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "tarnel-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Writes `bytes` to `file`, replacing it.
void writeFile(const std::filesystem::path& file, std::string_view bytes);
std::string readFile(const std::filesystem::path& file);
// Regular files under `folder` (and its subfolders, no link followed) whose bytes contain `text`.
std::vector<std::string> filesHolding(const std::filesystem::path& folder, const std::string& text);
// The permission bits (07777) of `path` itself, a link not followed; a test failure when it cannot be examined.
mode_t modeOf(const std::filesystem::path& path);

}  // namespace tarneltesting
