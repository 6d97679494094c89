// ChildProcess: runs a program for a test with its standard output and error captured (standard input is
// /dev/null), so a test can wait for a line, send a signal or stop reading, and then collect the exit status.
//
// Started by absolute path with an argument array, never through a shell. The destructor kills a child that
// is still running (SIGKILL) and reaps it. One thread uses an object at a time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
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
  // `standardInput` is the file the child reads as its standard input; a non-empty `standardOutput` is the
  // file its standard output goes to instead of the captured pipe (/dev/full, say).
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& standardInput = "/dev/null", const std::string& standardOutput = "");
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Reads the child's output until `ready(standard output so far)` holds (true), the output ends or the
  // time-out passes (false).
  bool waitForOutput(const std::function<bool(const std::string&)>& ready,
                     std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Reads the child's output until `condition()` holds (true), or the time-out passes or the output ends
  // without it (false).
  bool waitUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Whether the child has `file` open now (its descriptors as /proc shows them).
  bool holdsOpen(const std::filesystem::path& file) const;
  void signal(int number);
  // Closes the reading end of the child's standard output, as a reader that has seen enough does; the
  // child's next write there fails.
  void closeOutput();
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

// The processes (other than this one) whose command line mentions `text`: a way to find tools a run left
// behind by the private folder their arguments name.
std::vector<int> processesMentioning(const std::string& text);

// Looks at `condition` every few milliseconds until it holds (true) or `limit` has passed (false): the bound
// on an event that another thread or process brings about.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

// Runs the program to its end.
ProcessOutcome runToEnd(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& standardInput = "/dev/null",
                        const std::string& standardOutput = "");

}  // namespace tarneltesting
