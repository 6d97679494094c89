#include "tarnelcli/process.h"

#include <sys/stat.h>

#include <csignal>

#include <iostream>

#include "tarnelcli/signal_cancellation.h"

namespace tarnelcli {

int runProcess(std::vector<std::string> arguments, const ProcessConfigure& configure) {
    ::umask(077);
    // A reader that went away must not end the process before its clean-up: the failed write says so instead.
    ::signal(SIGPIPE, SIG_IGN);
    tarnelsetup::Cancellation cancellation;
    int code = 0;
    {
        SignalCancellation signals(cancellation);
        CLIEnvironment environment{std::cout, std::cerr, 0, cancellation};
        std::optional<int> early;
        if (configure) early = configure(arguments, environment);
        code = early ? *early : runCLI(arguments, environment);
    }
    std::cout.flush();
    return code;
}

}  // namespace tarnelcli
