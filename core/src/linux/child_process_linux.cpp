#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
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
    check(::posix_spawnattr_setflags(&setup.attributes,
                                     static_cast<short>(POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | extraFlags)),
          "setflags");
}

}  // namespace

int startWithStandardOutput(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment, int standardOutput) {
    SpawnSetup setup;
    check(::posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0), "addopen");
    check(::posix_spawn_file_actions_adddup2(&setup.actions, standardOutput, STDOUT_FILENO), "adddup2");
    check(::posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0), "addopen");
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
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd entry{pidfd.get(), POLLIN, 0};
        const auto step = pidfd.valid() ? left : std::min(left, std::chrono::milliseconds(10));
        if (::poll(&entry, pidfd.valid() ? 1 : 0, static_cast<int>(step.count())) < 0 && errno != EINTR)
            throwError(errno, "poll");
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
    // A descriptor below 3 would be overwritten by the standard streams before it is copied.
    UniqueFd raised;
    if (inheritedFile >= 0 && inheritedFile < kInheritedFileNumber) {
        raised = UniqueFd(::fcntl(inheritedFile, F_DUPFD_CLOEXEC, kInheritedFileNumber + 1));
        if (!raised.valid()) throwError(errno, "fcntl");
        inheritedFile = raised.get();
    }
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0) throwError(errno, "pipe2");
    if (::pipe2(err, O_CLOEXEC) != 0) {
        int saved = errno;
        closeQuietly(out[0]);
        closeQuietly(out[1]);
        throwError(saved, "pipe2");
    }
    auto closeAll = [&] {
        for (int* fd : {&out[0], &out[1], &err[0], &err[1]}) closeQuietly(*fd);
    };

    pid_t pid = -1;
    try {
        SpawnSetup setup;
        check(::posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0),
              "addopen");
        check(::posix_spawn_file_actions_adddup2(&setup.actions, out[1], STDOUT_FILENO), "adddup2");
        check(::posix_spawn_file_actions_adddup2(&setup.actions, err[1], STDERR_FILENO), "adddup2");
        check(::posix_spawn_file_actions_addchdir_np(&setup.actions, workingFolder.c_str()), "addchdir");
        // After the standard streams, so a pipe end that happens to be 3 here is already where it belongs;
        // the copy drops close-on-exec for this child only (the same number included).
        if (inheritedFile >= 0) {
            check(::posix_spawn_file_actions_adddup2(&setup.actions, inheritedFile, kInheritedFileNumber),
                  "adddup2");
        }
        // Nothing else reaches the tool, not even what this process inherited without close-on-exec.
        check(::posix_spawn_file_actions_addclosefrom_np(
                  &setup.actions, inheritedFile >= 0 ? kInheritedFileNumber + 1 : kInheritedFileNumber),
              "addclosefrom");

        check(::posix_spawnattr_setpgroup(&setup.attributes, 0), "setpgroup");
        resetSignals(setup, POSIX_SPAWN_SETPGROUP);

        std::vector<std::string> argv{executable.string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        auto argvPointers = pointers(argv);
        auto envPointers = pointers(environment);
        check(::posix_spawn(&pid, executable.c_str(), &setup.actions, &setup.attributes, argvPointers.data(),
                            envPointers.data()),
              "posix_spawn");
    } catch (...) {
        closeAll();
        throw;
    }
    closeQuietly(out[1]);
    closeQuietly(err[1]);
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
