/*
 * The catalog command: no required options, no extra acceptance test, and its record is the
 * environment's catalog as JSON.
 */
#include "commands.h"

namespace tarnelcli {

Command catalogCommand() {
    return Command{"catalog", {}, nullptr, [](const std::vector<std::string>&, CLIEnvironment& environment) {
                       return tarnelsetup::catalogToJSON(environment.catalog);
                   }};
}

}  // namespace tarnelcli
