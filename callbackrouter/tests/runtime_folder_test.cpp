/*
 * Checks, row by row, how runtimeFolder picks a folder from a RuntimeEnvironment of runtime, cache
 * and home paths. A private, absolute runtime folder that is not a link and belongs to the user is
 * returned as it is. Otherwise the function uses a fixed-name folder under the cache folder, or
 * under home's .cache when the cache is empty, and that folder must end up mode 0700. An existing
 * fallback that others can enter, or that is a link, is refused with std::system_error. No
 * runtime, cache or home path at all gives std::invalid_argument.
 */
#include "corvanecallbackrouter/runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <optional>
#include <system_error>

#include "tarneltesting/temp_dir.h"

namespace corvanecallbackrouter {
namespace {

namespace fs = std::filesystem;

// How a row ends: a returned folder, std::system_error or std::invalid_argument; the switch below
// maps each one to its check.
enum class Outcome { folder, refused, noFolder };

// Owner given to the runtime folder in the root-only row; that row relies on it differing from the
// user who runs the test.
constexpr uid_t kOtherUser = 65534;

// create_directories leaves the mode to the umask, so the explicit chmod is what makes the folder
// 0700 and lets the 0750 row differ only in mode.
void makePrivateFolder(const fs::path& folder) {
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0700);
}

TEST(RuntimeFolderTest, TheRuntimeFolderOrAPrivateFallbackInTheCache) {
    const struct {
        std::string name;
        std::function<RuntimeEnvironment(const fs::path& root)> environment;
        std::function<void(const fs::path& root)> before;
        Outcome outcome;
        std::string expected;  // relative to the root
        bool onlyAsRoot = false;  // gives a folder to another user
    } rows[] = {
        {"the runtime folder",
         [](const fs::path& r) {
             // A runtime folder with no cache or home set: a private one is returned unchanged,
             // with no fallback needed.
             return RuntimeEnvironment{(r / "run").string(), "", ""};
         },
         [](const fs::path& r) { makePrivateFolder(r / "run"); }, Outcome::folder, "run"},
        {"another user's runtime folder (sudo -E, su) is none",
         [](const fs::path& r) {
             return RuntimeEnvironment{(r / "run").string(), (r / "cache").string(), ""};
         },
         [](const fs::path& r) {
             makePrivateFolder(r / "run");
             ASSERT_EQ(::chown((r / "run").c_str(), kOtherUser, kOtherUser), 0);
         },
         Outcome::folder, "cache/corvane-tarnel-setup-runtime", true},
        {"a runtime folder others can enter is none",
         [](const fs::path& r) {
             return RuntimeEnvironment{(r / "run").string(), (r / "cache").string(), ""};
         },
         [](const fs::path& r) {
             makePrivateFolder(r / "run");
             ::chmod((r / "run").c_str(), 0750);
         },
         Outcome::folder, "cache/corvane-tarnel-setup-runtime"},
        {"a runtime folder that is a link is none",
         [](const fs::path& r) {
             return RuntimeEnvironment{(r / "run").string(), (r / "cache").string(), ""};
         },
         [](const fs::path& r) {
             makePrivateFolder(r / "elsewhere");
             fs::create_directory_symlink(r / "elsewhere", r / "run");
         },
         Outcome::folder, "cache/corvane-tarnel-setup-runtime"},
        {"a missing runtime folder is none",
         [](const fs::path& r) {
             return RuntimeEnvironment{(r / "run").string(), (r / "cache").string(), ""};
         },
         nullptr, Outcome::folder, "cache/corvane-tarnel-setup-runtime"},
        {"a relative runtime folder is none",
         [](const fs::path& r) {
             // A relative path falls back to the cache even though no folder is created for it.
             return RuntimeEnvironment{"run", (r / "cache").string(), ""};
         },
         nullptr, Outcome::folder, "cache/corvane-tarnel-setup-runtime"},
        {"the cache folder",
         [](const fs::path& r) {
             // Cache and home are both set here; the cache folder wins over home/.cache.
             return RuntimeEnvironment{"", (r / "cache").string(), (r / "home").string()};
         },
         nullptr, Outcome::folder, "cache/corvane-tarnel-setup-runtime"},
        {"the home's cache",
         [](const fs::path& r) {
             return RuntimeEnvironment{"", "", (r / "home").string()};
         },
         nullptr, Outcome::folder, "home/.cache/corvane-tarnel-setup-runtime"},
        {"an existing private fallback",
         [](const fs::path& r) {
             return RuntimeEnvironment{"", (r / "cache").string(), ""};
         },
         [](const fs::path& r) {
             fs::create_directories(r / "cache/corvane-tarnel-setup-runtime");
             ::chmod((r / "cache/corvane-tarnel-setup-runtime").c_str(), 0700);
         },
         Outcome::folder, "cache/corvane-tarnel-setup-runtime"},
        {"a fallback others can enter",
         [](const fs::path& r) {
             return RuntimeEnvironment{"", (r / "cache").string(), ""};
         },
         [](const fs::path& r) {
             // Mode 0755 lets others enter the existing fallback, so the call must throw rather
             // than reuse it.
             fs::create_directories(r / "cache/corvane-tarnel-setup-runtime");
             ::chmod((r / "cache/corvane-tarnel-setup-runtime").c_str(), 0755);
         },
         Outcome::refused, ""},
        {"a fallback that is a link",
         [](const fs::path& r) {
             return RuntimeEnvironment{"", (r / "cache").string(), ""};
         },
         [](const fs::path& r) {
             fs::create_directories(r / "cache");
             fs::create_directories(r / "elsewhere");
             fs::create_directory_symlink(r / "elsewhere", r / "cache/corvane-tarnel-setup-runtime");
         },
         Outcome::refused, ""},
        {"no runtime folder and no home",
         [](const fs::path&) {
             return RuntimeEnvironment{"", "", ""};
         },
         nullptr, Outcome::noFolder, ""},
    };
    for (const auto& row : rows) {
        // chown to another user needs root, so that row is reported and skipped for anyone else.
        if (row.onlyAsRoot && ::geteuid() != 0) {
            std::cout << "skipped, needs root: " << row.name << "\n";
            continue;
        }
        // A fresh temporary root for each row, so folders made by one row never reach the next.
        tarneltesting::TempDir root{"tarnel-runtime-folder"};
        if (row.before) row.before(root.path());
        const auto environment = row.environment(root.path());
        switch (row.outcome) {
            case Outcome::folder: {
                const auto folder = runtimeFolder(environment);
                EXPECT_EQ(folder, root.path() / row.expected) << row.name;
                // Only a fallback is checked for 0700; when the runtime folder itself comes back,
                // its mode is the one the row set.
                if (folder != fs::path(environment.runtimeDirectory)) {
                    EXPECT_EQ(tarneltesting::modeOf(folder), 0700u) << row.name;
                }
                break;
            }
            case Outcome::refused:
                EXPECT_THROW(runtimeFolder(environment), std::system_error) << row.name;
                break;
            case Outcome::noFolder:
                EXPECT_THROW(runtimeFolder(environment), std::invalid_argument) << row.name;
                break;
        }
    }
}

}  // namespace
}  // namespace corvanecallbackrouter
