// The frame of tarnel-setup: dispatch, JSON line output, the failure record and the exit codes.
//
// runCLI is the whole program minus process start-up (umask, signals), so tests call it directly with their
// own streams and Cancellation. It never throws: every failure ends as a record and an exit code. A run whose
// output stream failed (a write or a flush) exits 1 whatever its command did, since its reader lost lines.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tarnelsetup/cancellation.h"
#include "tarnelsetup/transport_trust.h"
#include "tarnelsetup/ubuntu_image.h"

namespace tarnelcli {

enum ExitCode : int { exitSuccess = 0, exitFailure = 1, exitUsage = 2, exitCancelled = 130 };

extern const char* const kUsageText;

// What one run works with. Test-only programs replace the catalog and the transport's trust; the shipped
// program uses the built-in catalog and the system's trust.
struct CLIEnvironment {
    std::ostream& out;
    std::ostream& err;
    int inputFD = 0;  // standard input, read by `prepare --request -`
    tarnelsetup::Cancellation& cancellation;
    std::vector<tarnelsetup::UbuntuImage> catalog = tarnelsetup::UbuntuImage::catalog();
    tarnelsetup::TransportTrust transport = {};
};

// `arguments` excludes the program path.
int runCLI(const std::vector<std::string>& arguments, CLIEnvironment& environment);

}  // namespace tarnelcli
