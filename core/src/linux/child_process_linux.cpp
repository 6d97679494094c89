#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

#include "tarnelsetup/child_process.h"
#include "tarnelsetup/unique_fd.h"

namespace tarnelsetup {
namespace {

[[noreturn]] void throwError(int error, const char* what) {
    throw std::system_error(error, std::generic_category(), what);
}

void closeQuietly(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Owns the posix_spawn attribute objects for one launch.
struct SpawnSetup {
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};

    SpawnSetup() {
        if (int error = ::posix_spawn_file_actions_init(&actions))
            throwError(error, "posix_spawn_file_actions_init");
        if (int error = ::posix_spawnattr_init(&attributes)) {
            ::posix_spawn_file_actions_destroy(&actions);
            throwError(error, "posix_spawnattr_init");
        }
    }
    ~SpawnSetup() {
        ::posix_spawnattr_destroy(&attributes);
        ::posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

void check(int error, const char* what) {
    if (error != 0) throwError(error, what);
}

std::vector<char*> pointers(const std::vector<std::string>& texts) {
    std::vector<char*> out;
    out.reserve(texts.size() + 1);
    for (const auto& text : texts) out.push_back(const_cast<char*>(text.c_str()));
    out.push_back(nullptr);
    return out;
}

// One read of at most 16 KiB; the stream is closed (fd set to -1) at its end or on a read error.
void readOnce(int& fd, const ChildProcess::Sink& sink) {
    char buffer[16384];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
        sink(std::string_view(buffer, static_cast<std::size_t>(got)));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        closeQuietly(fd);
    }
}

// SIGINT, SIGTERM, SIGHUP and SIGPIPE at their defaults and nothing blocked in the child, whatever the parent
// has set (an ignored signal stays ignored across exec).
void resetSignals(SpawnSetup& setup, short extraFlags) {
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    check(::posix_spawnattr_setsigdefault(&setup.attributes, &defaults), "setsigdefault");
    check(::posix_spawnattr_setsigmask(&setup.attributes, &noneBlocked), "setsigmask");
    check(::posix_spawnattr_setflags(
              &setup.attributes,
              static_cast<short>(POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | extraFlags)),
          "setflags");
}

// What the child of ChildProcess::start does between fork and exec, prepared by the parent.
struct ChildPlan {
    const char* executable;
    char* const* argv;
    char* const* envp;
    const char* workingFolder;
    int out;
    int err;
    int inherited;
    int status;
    pid_t parent;
};

// Descriptors the child moves out of the way before it lays out 0 to 3.
constexpr int kFirstSpareFile = 10;

// Reports `error` on the status pipe and ends the child.
[[noreturn]] void failChild(int status, int error) noexcept {
    [[maybe_unused]] const auto written = ::write(status, &error, sizeof error);
    ::_exit(127);
}

// The child's side of a launch: only async-signal-safe calls.
[[noreturn]] void runChild(const ChildPlan& plan) noexcept {
    const auto failWith = [&plan](int error) { failChild(plan.status, error); };
    // The tool dies with the thread that started it, so a killed application leaves no tool running (the
    // runner blocks that thread for the tool's whole life). A parent already gone is checked after.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) failWith(errno);
    if (::getppid() != plan.parent) ::_exit(127);
    if (::setpgid(0, 0) != 0) failWith(errno);
    const int out = ::fcntl(plan.out, F_DUPFD, kFirstSpareFile);
    const int err = ::fcntl(plan.err, F_DUPFD, kFirstSpareFile);
    const int inherited = plan.inherited >= 0 ? ::fcntl(plan.inherited, F_DUPFD, kFirstSpareFile) : -1;
    if (out < 0 || err < 0 || (plan.inherited >= 0 && inherited < 0)) failWith(errno);
    // Nothing else reaches the tool, not even what this process inherited without close-on-exec; the
    // status pipe stays open until exec succeeds.
    if (::close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC) != 0) failWith(errno);
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (in < 0) failWith(errno);
    // dup2 clears close-on-exec on the copies, and only there.
    if (::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0)
        failWith(errno);
    if (inherited >= 0 && ::dup2(inherited, ChildProcess::kInheritedFileNumber) < 0) failWith(errno);
    if (::chdir(plan.workingFolder) != 0) failWith(errno);
    // Handlers of this process mean nothing in the tool; the stop signals are at their defaults even when
    // the parent ignores them, and nothing is blocked.
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0) continue;
        if (current.sa_handler != SIG_IGN && current.sa_handler != SIG_DFL)
            ::sigaction(signal, &defaults, nullptr);
    }
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::sigaction(signal, &defaults, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(plan.executable, plan.argv, plan.envp);
    failChild(plan.status, errno);
}

}  // namespace

int startWithStandardOutput(const std::filesystem::path& executable,
                            const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment, int standardOutput) {
    SpawnSetup setup;
    check(::posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0),
          "addopen");
    check(::posix_spawn_file_actions_adddup2(&setup.actions, standardOutput, STDOUT_FILENO), "adddup2");
    check(::posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0),
          "addopen");
    check(::posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1), "addclosefrom");
    resetSignals(setup, 0);
    std::vector<std::string> argv{executable.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto argvPointers = pointers(argv);
    auto envPointers = pointers(environment);
    pid_t pid = -1;
    check(::posix_spawn(&pid, executable.c_str(), &setup.actions, &setup.attributes, argvPointers.data(),
                        envPointers.data()),
          "posix_spawn");
    return pid;
}

int waitForExitStatus(int pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throwError(errno, "waitpid");
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<int> waitForExitStatusWithin(int pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Without a pidfd (old kernels) the end of the child is looked for in short steps.
    const UniqueFd pidfd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
    int status = 0;
    while (true) {
        const pid_t got = ::waitpid(pid, &status, WNOHANG);
        if (got == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (got < 0 && errno != EINTR) throwError(errno, "waitpid");
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd entry{pidfd.get(), POLLIN, 0};
        const auto step = pidfd.valid() ? left : std::min(left, std::chrono::milliseconds(10));
        if (::poll(&entry, pidfd.valid() ? 1 : 0, static_cast<int>(step.count())) < 0 && errno != EINTR)
            throwError(errno, "poll");
    }
}

void reapInBackground(int pid) {
    try {
        std::thread([pid] {
            try {
                waitForExitStatus(pid);
            } catch (const std::system_error&) {
                // Already collected or never ours: nothing is left to reap.
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: a zombie until this process ends is better than a caller held by the child.
    }
}

bool isExecutableFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

ChildProcess ChildProcess::start(const std::filesystem::path& executable,
                                 const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& environment,
                                 const std::filesystem::path& workingFolder, int inheritedFile) {
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    int status[2] = {-1, -1};
    auto closeAll = [&] {
        for (int* fd : {&out[0], &out[1], &err[0], &err[1], &status[0], &status[1]}) closeQuietly(*fd);
    };
    for (int* pair : {out, err, status}) {
        if (::pipe2(pair, O_CLOEXEC) != 0) {
            const int saved = errno;
            closeAll();
            throwError(saved, "pipe2");
        }
    }

    // Everything the child needs is made before the fork: it may only make async-signal-safe calls.
    std::vector<std::string> argv{executable.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto argvPointers = pointers(argv);
    auto envPointers = pointers(environment);
    const ChildPlan plan{
        executable.c_str(), argvPointers.data(), envPointers.data(), workingFolder.c_str(), out[1], err[1],
        inheritedFile,      status[1],           ::getpid()};

    // No handler of this process may run in the child before exec: every signal is blocked over the fork.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t pid = ::_Fork();
    if (pid == 0) runChild(plan);
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    closeQuietly(out[1]);
    closeQuietly(err[1]);
    closeQuietly(status[1]);
    if (pid < 0) {
        closeAll();
        throwError(forkError, "fork");
    }
    // The status pipe closes at exec; an errno arrives instead when the child could not get there.
    int childError = 0;
    ssize_t got = 0;
    do {
        got = ::read(status[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    closeQuietly(status[0]);
    if (got == static_cast<ssize_t>(sizeof childError)) {
        closeAll();
        waitForExitStatus(pid);
        throwError(childError, "exec");
    }
    // The child is not reaped yet, so its process identifier cannot have been reused.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    return ChildProcess(pid, pidfd, out[0], err[0]);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      pidfd_(std::exchange(other.pidfd_, -1)),
      stdout_(std::exchange(other.stdout_, -1)),
      stderr_(std::exchange(other.stderr_, -1)),
      reaped_(std::exchange(other.reaped_, true)) {}

ChildProcess::~ChildProcess() {
    if (!reaped_) {
        killGroup();
        try {
            reap();
        } catch (...) {
            // Nothing more can be done for a child that cannot be waited for.
        }
    }
    closeQuietly(pidfd_);
    closeQuietly(stdout_);
    closeQuietly(stderr_);
}

void ChildProcess::pump(std::chrono::milliseconds limit, const Sink& out, const Sink& err) {
    pollfd entries[3];
    nfds_t count = 0;
    const bool watchExit = !exited_ && pidfd_ >= 0;
    if (watchExit) entries[count++] = {pidfd_, POLLIN, 0};
    const nfds_t firstStream = count;
    if (stdout_ >= 0) entries[count++] = {stdout_, POLLIN, 0};
    if (stderr_ >= 0) entries[count++] = {stderr_, POLLIN, 0};
    // Without a pidfd (old kernels) the end of the child is looked for in short steps.
    const bool stepwise = !exited_ && pidfd_ < 0;
    const auto timeout = stepwise ? std::min(limit, std::chrono::milliseconds(2)) : limit;
    if (count == 0 && !stepwise) return;

    const int ready = ::poll(entries, count, static_cast<int>(timeout.count()));
    if (ready < 0 && errno != EINTR) throwError(errno, "poll");
    if (ready > 0) {
        if (watchExit && entries[0].revents != 0) exited_ = true;
        for (nfds_t i = firstStream; i < count; ++i) {
            if (entries[i].revents == 0) continue;
            int& fd = entries[i].fd == stdout_ ? stdout_ : stderr_;
            readOnce(fd, entries[i].fd == stdout_ ? out : err);
        }
    }
    if (stepwise) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid != 0)
            exited_ = true;
    }
}

void ChildProcess::terminateGroup() {
    signalGroup(SIGTERM);
}

void ChildProcess::killGroup() {
    signalGroup(SIGKILL);
}

void ChildProcess::stopGroup(std::chrono::milliseconds grace, const Sink& out, const Sink& err) {
    constexpr std::chrono::milliseconds kStep{50};
    terminateGroup();
    const auto giveUp = std::chrono::steady_clock::now() + grace;
    while ((!hasExited() || !outputEnded()) && std::chrono::steady_clock::now() < giveUp)
        pump(kStep, out, err);
    killGroup();
    const auto stopWaiting = std::chrono::steady_clock::now() + grace;
    while (!outputEnded() && std::chrono::steady_clock::now() < stopWaiting) pump(kStep, out, err);
}

void ChildProcess::signalGroup(int signal) {
    if (!reaped_) ::kill(-pid_, signal);
}

bool ChildProcess::reap() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0) {
        if (errno != EINTR) {
            reaped_ = true;
            throwError(errno, "waitpid");
        }
    }
    reaped_ = true;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tarnelsetup
