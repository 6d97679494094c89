/*
 * Runs a program as a child process for tests and watches it. The constructor takes standard input
 * from a file, sends standard error and, unless a file is named, standard output through pipes.
 * pump reads whatever the pipes hold into outcome_, and waitForOutput, waitUntil and finish all
 * wait by calling it. finish also reaps the child, and reaped_ tells the destructor whether it
 * still has to kill and wait. out_ and err_ hold -1 once closed. The free helpers find processes
 * by command line, wait on a condition without a child, and run a program to its end in one call.
 */
#include "tarneltesting/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <thread>

// The current environment, handed unchanged to every spawned child.
extern char** environ;

namespace tarneltesting {
namespace {

// Only for calls that set errno; posix_spawn returns its error instead and is handled in the
// constructor.
[[noreturn]] void throwErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// Appends what the descriptor has; closes it and sets it to -1 at its end.
void drainInto(int& fd, std::string& text) {
    // Makes one read per call; pump calls again whenever poll reports more, so a 64 KiB buffer
    // loses nothing.
    char buffer[65536];
    // Zero means end of file, and a failure other than EINTR is treated the same way; EINTR leaves
    // fd open for the next call.
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
        ::close(fd);
        // At -1 pump leaves the descriptor out of poll, and pump stops once both are -1.
        fd = -1;
    }
}

}  // namespace

bool ProcessOutcome::exited() const { return WIFEXITED(status); }

// A child ended by a signal has no exit code and reports -1, so a caller that compares with 0
// treats it as a failure.
int ProcessOutcome::exitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// The child opens the input file and, if given, the output file itself; the output file is opened
// without O_CREAT, so it must already exist.
ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& standardInput, const std::string& standardOutput) {
    int out[2];
    int err[2];
    // O_CLOEXEC keeps the parent's pipe ends out of the program; the copies made on 1 and 2 in the
    // child lose the flag because dup2 clears it.
    if (::pipe2(out, O_CLOEXEC) != 0) throwErrno("pipe2");
    if (::pipe2(err, O_CLOEXEC) != 0) throwErrno("pipe2");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, standardInput.c_str(), O_RDONLY, 0);
    if (standardOutput.empty()) {
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, standardOutput.c_str(), O_WRONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    // The write ends were closed just above; while they stay open here, the read ends would never
    // reach end of file.
    out_ = out[0];
    err_ = err[0];
    // With stdout going to a file this pipe carries nothing, so it is closed at once and only
    // stderr is pumped.
    if (!standardOutput.empty()) closeOutput();
    // posix_spawn returns its error number rather than setting errno, so it is passed on as is.
    if (spawned != 0) {
        ::close(out_);
        ::close(err_);
        throw std::system_error(spawned, std::generic_category(), "posix_spawn " + program);
    }
}

// A child that was never finished is killed and waited for, so it leaves no running program and no
// zombie.
ChildProcess::~ChildProcess() {
    if (!reaped_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
}

bool ChildProcess::pump(std::chrono::milliseconds timeout) {
    // poll ignores negative descriptors, so a closed pipe can stay in fds. pump returns false only
    // when both are closed, which ends the loops in finish and waitUntil.
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (out_ < 0 && err_ < 0) return false;
    const int ready = ::poll(fds, 2, static_cast<int>(timeout.count()));
    if (ready < 0 && errno != EINTR) throwErrno("poll");
    // A timeout or an interrupted poll still counts as running.
    if (ready <= 0) return true;
    if (out_ >= 0 && fds[0].revents != 0) drainInto(out_, outcome_.out);
    if (err_ >= 0 && fds[1].revents != 0) drainInto(err_, outcome_.err);
    return true;
}

bool ChildProcess::waitForOutput(const std::function<bool(const std::string&)>& ready,
                                 std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Looks only at stdout. It returns ready's last answer when the deadline passes or stdout
    // closes. It waits at most 100 ms per step, so 250 ms left is waited as 100, 100 and then
    // about 50.
    while (!ready(outcome_.out)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || out_ < 0) return ready(outcome_.out);
        pump(std::min(left, std::chrono::milliseconds(100)));
    }
    return true;
}

bool ChildProcess::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Each 10 ms pump keeps draining both pipes, so the child does not block on a full pipe. Once
    // both pipes are closed, waiting stops and the condition's current value is returned.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline || !pump(std::chrono::milliseconds(10)))
            return condition();
    }
    return true;
}

bool ChildProcess::holdsOpen(const std::filesystem::path& file) const {
    // Links in /proc/PID/fd hold absolute paths, so file is made absolute before comparing. A
    // folder that cannot be read, such as that of a process that has ended, gives no entries and
    // so false.
    const std::filesystem::path wanted = std::filesystem::absolute(file);
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path(), unreadable) == wanted) return true;
    }
    return false;
}

void ChildProcess::signal(int number) {
    // Does nothing once finish has reaped the child, so a pid that may since have been reused is
    // never signalled.
    if (!reaped_) ::kill(pid_, number);
}

// Also used by the constructor; afterwards pump polls only stderr and waitForOutput stops waiting
// at once.
void ChildProcess::closeOutput() {
    if (out_ >= 0) ::close(out_);
    out_ = -1;
}

ProcessOutcome ChildProcess::finish() {
    // Returns only after both pipes reach end of file, then waits for the exit status and retries
    // on EINTR; a second call returns the same outcome.
    while (pump(std::chrono::milliseconds(1000))) {
    }
    if (!reaped_) {
        while (::waitpid(pid_, &outcome_.status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
    }
    return outcome_;
}

std::vector<std::string> linesOf(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    // getline drops each newline, and a final newline adds no empty line: "a\n\nb\n" gives "a", ""
    // and "b".
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

namespace {

// A process may end while its command line is read, and the read then fails with ESRCH (a stream would throw):
// such a process mentions nothing.
std::string commandLineOf(const std::filesystem::path& processFolder) {
    std::string arguments;
    // The arguments come back raw and NUL-separated, so a match lies within one argument unless
    // text itself holds a NUL; a file that cannot be opened gives an empty string.
    const int fd = ::open((processFolder / "cmdline").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return arguments;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        arguments.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return arguments;
}

}  // namespace

std::vector<int> processesMentioning(const std::string& text) {
    std::vector<int> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // Only names made of digits are processes; entries such as self are skipped.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const int pid = std::stoi(name);
        // The calling process is left out.
        if (pid == ::getpid()) continue;
        if (commandLineOf(entry.path()).find(text) != std::string::npos) found.push_back(pid);
    }
    return found;
}

// Sleeps 5 ms between checks and drains no child. Unlike ChildProcess::waitUntil, it returns false
// as soon as the limit has passed, without checking once more.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

ProcessOutcome runToEnd(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& standardInput, const std::string& standardOutput) {
    // After finish both pipes are closed and the child is reaped, so destroying the temporary only
    // releases the object.
    return ChildProcess(program, arguments, standardInput, standardOutput).finish();
}

}  // namespace tarneltesting
