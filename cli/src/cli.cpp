/*
 * Runs one command line. The first command whose word, required options and acceptance test all
 * match is run, and its success record is printed as one JSON line. Anything else prints the usage
 * text to the error stream and exits 2. A thrown SetupError becomes a failure record with its code
 * and phase failed, and any other exception gets the preparationFailed code; cancelled maps to
 * exit 130, other failures to 1.
 */
#include "tarnelcli/cli.h"

#include <ostream>

#include "commands.h"
#include "tarnelcli/arguments.h"
#include "tarnelsetup/setup_failure.h"

namespace tarnelcli {

const char* const kUsageText =
    "Usage: tarnel-setup catalog | download --image ID --cache DIRECTORY | prepare --request FILE|- --tools "
    "DIRECTORY --payload DIRECTORY --workspace DIRECTORY | recovery-key --ticket ID --output NEW_PRIVATE_FILE "
    "--workspace DIRECTORY\n"
    "All paths must be absolute. recovery-key exports an existing owner key from this computer\u2019s keyring to a "
    "new mode-0600 file; it never generates a replacement. Protect and remove that file after use. "
    "Connected-test/recovery options are fields in the private preparation request; connected tests are "
    "Debug-only and require a private HTTPS endpoint, scoped public CA and recovery key. Recovery images keep "
    "data and never continue installation. Optional installation.repeatOnInstallerBoot=true requires "
    "automatic-single-disk, eraseAcknowledged=true and a ticket with allowReinstall=true: every installer USB "
    "boot fully erases and sets up the disk. It automatically restarts into Tarnel after verifying the internal "
    "boot handoff; otherwise it stops for USB removal. Remove the USB afterward; deliberately booting it again "
    "erases and reinstalls. Normal internal-disk boots do not erase anything. Omit or set false for the one-use "
    "guard.\n"
    "Request files/stdin are private. Events never contain network settings or tickets.\n";

namespace {

int usage(CLIEnvironment& environment) {
    environment.err << kUsageText;
    environment.err.flush();
    return exitUsage;
}

// The exit code follows the failure: cancelled gives 130 and every other failure gives 1, even
// when the record itself could not be written.
int failureRecord(CLIEnvironment& environment, tarnelsetup::SetupFailure failure) {
    const nlohmann::json record{{"code", std::string(tarnelsetup::code(failure))}, {"phase", "failed"}};
    try {
        printJSONLine(environment.out, record);
    } catch (...) {
        // Two ASCII strings always encode; nothing more can be said if the stream itself failed.
    }
    return failure == tarnelsetup::SetupFailure::cancelled ? exitCancelled : exitFailure;
}

// A flag counts only when a value follows it, so --image as the last argument is the same as no
// --image.
bool hasRequiredOptions(const Command& command, const std::vector<std::string>& arguments) {
    for (const auto& flag : command.requiredOptions) {
        if (!optionValue(arguments, flag)) return false;
    }
    return true;
}

}  // namespace

int runCLI(const std::vector<std::string>& arguments, CLIEnvironment& environment) {
    if (arguments.empty()) return usage(environment);
    for (const auto& command : commandsInDispatchOrder()) {
        // A mismatch moves on rather than failing. For example, download --image with an id the
        // catalog lacks fails its acceptance test, no later command takes the word download, and
        // the run ends in usage with exit 2.
        if (arguments.front() != command.word || !hasRequiredOptions(command, arguments)) continue;
        if (command.accepts && !command.accepts(arguments, environment)) continue;
        int code = exitSuccess;
        // The success line is printed inside the try, so a record with no JSON form turns into a
        // failure record.
        try {
            const nlohmann::json record = command.run(arguments, environment);
            printJSONLine(environment.out, record);
        } catch (const tarnelsetup::SetupError& error) {
            code = failureRecord(environment, error.failure());
        } catch (...) {
            code = failureRecord(environment, tarnelsetup::SetupFailure::preparationFailed);
        }
        // A reader that never got every line must not be told the run succeeded, nor that it was cancelled
        // when the lost line is what stopped it.
        return environment.out ? code : exitFailure;
    }
    return usage(environment);
}

}  // namespace tarnelcli
