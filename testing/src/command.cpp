/*
 * Runs a command to its end and returns its standard output, throwing with its standard error when
 * the exit code is not zero.
 */
#include "tarneltesting/command.h"

#include <stdexcept>

#include "tarneltesting/child_process.h"

namespace tarneltesting {

std::string commandOutput(const std::vector<std::string>& argv) {
    const ProcessOutcome outcome = runToEnd(argv.at(0), {argv.begin() + 1, argv.end()});
    if (outcome.exitCode() != 0) throw std::runtime_error(argv[0] + " failed: " + outcome.err);
    return outcome.out;
}

}  // namespace tarneltesting
