// Runs the tool's run function in-process with captured streams.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tarnelcli/cli.h"

namespace tarnelcli {

struct CLIRun {
    int code;
    std::string out;
    std::string err;
};

inline CLIRun run(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    tarnelsetup::Cancellation cancellation;
    CLIEnvironment environment{out, err, -1, cancellation};
    int code = runCLI(arguments, environment);
    return {code, out.str(), err.str()};
}

}  // namespace tarnelcli
