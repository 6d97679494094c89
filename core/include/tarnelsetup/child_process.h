// ChildProcess: one started child program, the narrow platform layer under ToolRunner.
//
// The child runs the executable by absolute path with an argument array and exactly the given environment, in
// the given working folder, with standard input from /dev/null and standard output and standard error on two
// pipes of their own, and no other descriptor (even one this process inherited without close-on-exec), unless
// one is handed to it on purpose. It starts with SIGINT, SIGTERM, SIGHUP and SIGPIPE at their defaults and no
// signal blocked, whatever the parent has set, in a process group of its own: a terminal's Ctrl-C then
// reaches only the parent, and a stop reaches the child and anything it started. The child is killed when the
// thread that started it ends (the process killed included), so keep that thread until the child is reaped.
//
// Not thread-safe; one owner, which drains the output through pump(). The destructor never leaves a child
// running: one that was not reaped is killed with its group and reaped. Launch and wait errors are
// std::system_error with the errno kept.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnelsetup {

bool isExecutableFile(const std::filesystem::path& path);

// Starts a child whose standard output is `standardOutput` itself rather than a pipe (the USB open helper
// hands a descriptor back over a socket there); standard input and error are /dev/null, nothing else is open,
// the signal set-up is as below, and the child stays in this process group so a launcher such as pkexec keeps
// the caller's terminal. Returns its process identifier; the caller must collect it with waitForExitStatus.
// Throws std::system_error when it cannot be started.
int startWithStandardOutput(const std::filesystem::path& executable,
                            const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment, int standardOutput);

// Waits for the child `pid` and returns its exit status, or -1 when a signal ended it.
int waitForExitStatus(int pid);

// Waits at most `limit` for the child `pid`: its exit status as above once it has ended and been collected,
// no value while it still runs (it is then left unreaped, for a later waitForExitStatus).
std::optional<int> waitForExitStatusWithin(int pid, std::chrono::milliseconds limit);

// Collects the child `pid` on a thread of its own once it ends, for a caller that no longer waits for it.
// Without a thread to spare it stays a zombie until this process ends.
void reapInBackground(int pid);

class ChildProcess {
  public:
    // `inheritedFile`, unless -1, becomes descriptor 3 of this child alone (kInheritedFileNumber): it stays
    // close-on-exec in this process, so no other child ever gets it. Throws std::system_error when the child
    // cannot be started.
    static ChildProcess start(const std::filesystem::path& executable,
                              const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment,
                              const std::filesystem::path& workingFolder, int inheritedFile = -1);

    static constexpr int kInheritedFileNumber = 3;

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    using Sink = std::function<void(std::string_view)>;

    // Waits up to `limit` for output or for the child's end, whichever comes first, and hands what one read
    // (at most 16 KiB per stream) gave to the sinks. Draining both streams and watching the child in one wait
    // costs no extra thread and wakes the caller the moment the child ends.
    void pump(std::chrono::milliseconds limit, const Sink& out, const Sink& err);
    // The child has ended; it stays unreaped, so its process group stays addressable until reap().
    bool hasExited() const { return exited_; }
    // Both output streams have reached their end (the child and everything it started closed them).
    bool outputEnded() const { return stdout_ < 0 && stderr_ < 0; }

    // The terminate signal and SIGKILL to the child's whole process group; nothing once it is reaped.
    void terminateGroup();
    void killGroup();
    // Stops the whole group for good: the terminate signal, up to `grace` for the child to end and its output
    // to close, then SIGKILL and up to `grace` more for the killed group's output to close (something that
    // left the group gets no more waiting). Drains through the sinks meanwhile; the child is left for reap().
    void stopGroup(std::chrono::milliseconds grace, const Sink& out, const Sink& err);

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
    bool exited_ = false;
    bool reaped_ = true;
};

}  // namespace tarnelsetup
