// Runs a helper program of a test (blkid, minfo, ...) by absolute path and returns its standard output.
#pragma once

#include <string>
#include <vector>

namespace tarneltesting {

// argv[0] is the absolute path of the program. Throws std::runtime_error when it cannot start or exits
// with a status other than 0.
std::string commandOutput(const std::vector<std::string>& argv);

}  // namespace tarneltesting
