// ChildProcess: runs a program for a test with its standard output and error captured (standard input is
// /dev/null), so a test can wait for a line, send a signal and then collect the exit status.
//
// Started by absolute path with an argument array, never through a shell. The destructor kills a child that
// is still running (SIGKILL) and reaps it. One thread uses an object at a time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tarneltesting {

struct ProcessOutcome {
    int status = 0;  // as waitpid reports it
    std::string out;
    std::string err;

    bool exited() const;
    int exitCode() const;  // -1 when the child did not exit normally
};

class ChildProcess {
public:
    // `standardInput` is the file the child reads as its standard input.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& standardInput = "/dev/null");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads the child's output until `ready(standard output so far)` holds (true), the output ends or the
    // time-out passes (false).
    bool waitForOutput(const std::function<bool(const std::string&)>& ready,
                       std::chrono::milliseconds timeout = std::chrono::seconds(30));
    void signal(int number);
    // Reads both streams to their end and reaps the child.
    ProcessOutcome finish();

    pid_t pid() const { return pid_; }

private:
    // Reads whatever is available within `timeout`; false once both streams have ended.
    bool pump(std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    ProcessOutcome outcome_;
    bool reaped_ = false;
};

// The lines of a program's output, without their line breaks.
std::vector<std::string> linesOf(const std::string& output);

// Runs the program to its end.
ProcessOutcome runToEnd(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& standardInput = "/dev/null");

}  // namespace tarneltesting
