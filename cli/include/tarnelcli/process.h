// runProcess: the process around runCLI, shared by tarnel-setup and its test-only twin.
//
// In this order: file-creation mask 077, SIGPIPE ignored (a write to a reader that went away fails instead of
// ending the process), SIGINT, SIGTERM and SIGHUP turned into the run's Cancellation (none ends the process),
// then `configure` (test-only programs: it may take its own leading options off the arguments
// and adjust the environment, or return an exit code to stop), then runCLI on the standard streams.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tarnelcli/cli.h"

namespace tarnelcli {

using ProcessConfigure = std::function<std::optional<int>(std::vector<std::string>& arguments, CLIEnvironment&)>;

int runProcess(std::vector<std::string> arguments, const ProcessConfigure& configure = nullptr);

}  // namespace tarnelcli
