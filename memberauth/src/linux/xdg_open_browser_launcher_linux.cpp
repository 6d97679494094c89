#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "corvanememberauth/xdg_open_browser_launcher.h"

namespace corvanememberauth {
namespace {

struct SpawnSettings {
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};
    SpawnSettings() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSettings() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

}  // namespace

XdgOpenBrowserLauncher::XdgOpenBrowserLauncher(std::vector<std::string> environment, std::filesystem::path opener)
    : environment_(std::move(environment)), opener_(std::move(opener)) {}

std::vector<std::string> XdgOpenBrowserLauncher::desktopEnvironment(char** environment) {
    static const char* const kNames[] = {"DISPLAY=", "WAYLAND_DISPLAY=", "DBUS_SESSION_BUS_ADDRESS=", "HOME=",
                                         "PATH=", "XAUTHORITY=", "XDG_"};
    std::vector<std::string> kept;
    for (char** entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
        for (const char* name : kNames) {
            if (std::strncmp(*entry, name, std::strlen(name)) == 0) {
                kept.emplace_back(*entry);
                break;
            }
        }
    }
    return kept;
}

void XdgOpenBrowserLauncher::open(const tarnelsetup::URL& url) {
    SpawnSettings settings;
    posix_spawn_file_actions_addopen(&settings.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&settings.attributes, &defaults);
    posix_spawnattr_setsigmask(&settings.attributes, &none);
    posix_spawnattr_setflags(&settings.attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    const std::string program = opener_.string();
    const std::string argument = url.string();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    std::vector<char*> envp;
    for (auto& entry : environment_) envp.push_back(entry.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    if (int error = posix_spawn(&pid, program.c_str(), &settings.actions, &settings.attributes, argv.data(),
                                envp.data());
        error != 0) {
        throw std::runtime_error("the browser opener could not start: " + std::string(std::strerror(error)));
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("the browser opener could not be waited for");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the browser opener failed");
}

}  // namespace corvanememberauth
