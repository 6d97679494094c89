// ChildProcess: one started child program, the narrow platform layer under ToolRunner.
//
// The child runs the executable by absolute path with an argument array and exactly the given environment, in
// the given working folder, with standard input from /dev/null and standard output and standard error on two
// pipes of their own. It starts with SIGINT and SIGTERM at their defaults and no signal blocked, whatever the
// parent has set, in a process group of its own: a terminal's Ctrl-C then reaches only the parent, and a stop
// reaches the child and anything it started.
//
// Not thread-safe; one owner. The destructor never leaves a child running: one that was not reaped is killed
// with its group and reaped. Launch and wait errors are std::system_error with the errno kept.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnelsetup {

bool isExecutableFile(const std::filesystem::path& path);

// Reads `fd` in 16 KiB chunks until end of file or a read error, handing each chunk to `sink`.
void drainPipe(int fd, const std::function<void(std::string_view)>& sink);

class ChildProcess {
  public:
    // Throws std::system_error when the child cannot be started.
    static ChildProcess start(const std::filesystem::path& executable,
                              const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment,
                              const std::filesystem::path& workingFolder);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Read ends of the two output pipes; they stay open until the object goes away.
    int standardOutput() const { return stdout_; }
    int standardError() const { return stderr_; }

    // Waits up to `limit` for the child to end, waking as soon as it does; true once it has ended. The child
    // is not reaped, so its process group stays addressable until reap().
    bool waitForExit(std::chrono::milliseconds limit);

    // The terminate signal and SIGKILL to the child's whole process group; nothing once it is reaped.
    void terminateGroup();
    void killGroup();

    // Waits for the child to end and collects it; true when it exited with status 0.
    bool reap();

  private:
    void signalGroup(int signal);
    ChildProcess(int pid, int pidfd, int out, int err)
        : pid_(pid), pidfd_(pidfd), stdout_(out), stderr_(err), reaped_(false) {}

    int pid_ = -1;
    int pidfd_ = -1;
    int stdout_ = -1;
    int stderr_ = -1;
    bool reaped_ = true;
};

}  // namespace tarnelsetup
