#include <sys/stat.h>

#include <iostream>
#include <string>
#include <vector>

#include "tarnelcli/cli.h"
#include "tarnelcli/signal_cancellation.h"

int main(int argc, char** argv) {
    ::umask(077);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    tarnelsetup::Cancellation cancellation;
    int code = 0;
    {
        tarnelcli::SignalCancellation signals(cancellation);
        tarnelcli::CLIEnvironment environment{std::cout, std::cerr, 0, cancellation};
        code = tarnelcli::runCLI(arguments, environment);
    }
    std::cout.flush();
    return code;
}
