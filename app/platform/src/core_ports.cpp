#include "tarnelplatform/core_ports.h"

namespace tarnelplatform {

tarnelapp::ProvisioningClientFactory coreProvisioningFactory(tarnelsetup::TransportTrust trust) {
    return [trust = std::move(trust)](const std::string& origin, const std::string& token) {
        return std::make_shared<const CoreProvisioningClient>(
            tarnelsetup::ProvisioningAPI(origin, token, trust));
    };
}

CoreRecoveryKeys::CoreRecoveryKeys(std::filesystem::path scratch)
    : CoreRecoveryKeys(std::make_unique<tarnelsetup::KeychainRecoverySecretStore>(
                           std::string(tarnelsetup::KeychainRecoverySecretStore::defaultService)),
                       std::move(scratch)) {}

CoreRecoveryKeys::CoreRecoveryKeys(std::unique_ptr<tarnelsetup::RecoverySecretStore> store,
                                   std::filesystem::path scratch)
    : manager_(std::move(store), std::move(scratch)) {}

std::string CoreRecoveryKeys::loadOrCreatePublicKey(const std::string& account) {
    // The manager's scratch folder handling is not documented as safe for overlapping calls.
    std::lock_guard guard(lock_);
    return manager_.loadOrCreatePublicKey(account);
}

}  // namespace tarnelplatform
