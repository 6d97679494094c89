#include "tarnelcli/process.h"

#include <sys/stat.h>

#include <iostream>

#include "tarnelcli/signal_cancellation.h"

namespace tarnelcli {

int runProcess(std::vector<std::string> arguments, const ProcessConfigure& configure) {
    ::umask(077);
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
