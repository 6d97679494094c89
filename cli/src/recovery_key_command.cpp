#include <memory>

#include "commands.h"
#include "tarnelcli/arguments.h"
#include "tarnelsetup/recovery_key_manager.h"
#include "tarnelsetup/setup_failure.h"

namespace tarnelcli {

// Exports an existing owner recovery key to a new private file; never creates one. The ticket is checked by
// the manager, before the keyring is touched.
Command recoveryKeyCommand() {
    return Command{"recovery-key",
                   {"--ticket", "--output", "--workspace"},
                   nullptr,
                   [](const std::vector<std::string>& arguments, CLIEnvironment&) {
                       const std::string ticket = optionValue(arguments, "--ticket").value();
                       const std::string output = optionValue(arguments, "--output").value();
                       const std::string workspace = optionValue(arguments, "--workspace").value();
                       if (!output.starts_with('/') || !workspace.starts_with('/')) {
                           tarnelsetup::fail(tarnelsetup::SetupFailure::invalidConfiguration);
                       }
                       tarnelsetup::RecoveryKeyManager manager(
                           std::make_unique<tarnelsetup::KeychainRecoverySecretStore>(
                               std::string(tarnelsetup::KeychainRecoverySecretStore::defaultService)),
                           workspace);
                       manager.exportPrivateKey(ticket, output);
                       return nlohmann::json{{"path", output}, {"phase", "recovery-key-exported"}};
                   }};
}

}  // namespace tarnelcli
