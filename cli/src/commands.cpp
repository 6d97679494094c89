/*
 * Prints records as JSON lines, flushing after the text and again after the newline, and lists the
 * commands. A failed event write cancels the run, and recovery-key is tried first in dispatch.
 */
#include "commands.h"

#include <ostream>

#include "tarnelsetup/json_writer.h"

namespace tarnelcli {

void printJSONLine(std::ostream& out, const nlohmann::json& record) {
    const std::string line = tarnelsetup::writeJSON(record);
    out << line;
    out.flush();
    out << '\n';
    out.flush();
}

void printEvent(CLIEnvironment& environment, const nlohmann::json& record) {
    printJSONLine(environment.out, record);
    if (!environment.out) environment.cancellation.cancel();
}

std::vector<Command> commandsInDispatchOrder() {
    return {recoveryKeyCommand(), catalogCommand(), downloadCommand(), prepareCommand()};
}

}  // namespace tarnelcli
