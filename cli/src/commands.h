// The commands of tarnel-setup, in dispatch order. A command is taken only when its word matches, all its
// required options have values and its own acceptance test passes; otherwise dispatch moves on and ends in the
// usage text.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tarnelcli/cli.h"

namespace tarnelcli {

// Writes one record as a compact JSON line with sorted keys and flushes it. Throws when the record has no JSON
// form, so the command fails instead of silently losing a line.
void printJSONLine(std::ostream& out, const nlohmann::json& record);

// Prints one event line of a running command. A line that cannot be written (a closed pipe, a full disk)
// stops the run through its cancellation, so the run's own clean-up removes what it made; the frame then
// reports the lost output with exit 1.
void printEvent(CLIEnvironment& environment, const nlohmann::json& record);

struct Command {
    std::string word;
    std::vector<std::string> requiredOptions;
    // Extra acceptance beyond the options (the download's image look-up); null accepts.
    std::function<bool(const std::vector<std::string>&, const CLIEnvironment&)> accepts;
    // Runs the command, printing its events on the way, and returns the success record. Throws on failure.
    std::function<nlohmann::json(const std::vector<std::string>&, CLIEnvironment&)> run;
};

Command recoveryKeyCommand();
Command catalogCommand();
Command downloadCommand();
Command prepareCommand();

std::vector<Command> commandsInDispatchOrder();

}  // namespace tarnelcli
