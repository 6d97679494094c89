/*
 * Adapts the core library to the setup model's ports. The provisioning factory builds a new client
 * for each origin and token it is asked for, all with the same transport trust. The recovery keys
 * serialise calls into one key manager. The download and image-engine adapters build a fresh core
 * download or preparation engine for each call from their stored trust, tools and payload folders,
 * so no core object is kept between runs.
 */
#include "tarnelplatform/core_ports.h"

#include "tarnelsetup/preparation_engine.h"
#include "tarnelsetup/ubuntu_download.h"

namespace tarnelplatform {

tarnelapp::ProvisioningClientFactory coreProvisioningFactory(tarnelsetup::TransportTrust trust) {
    // The trust is moved into the lambda once and copied into each ProvisioningAPI. Every call
    // returns a new, separate client.
    return [trust = std::move(trust)](const std::string& origin, const std::string& token) {
        return std::make_shared<const CoreProvisioningClient>(
            tarnelsetup::ProvisioningAPI(origin, token, trust));
    };
}

// The default store is the keychain's recovery-secret store under its default service name; the
// other constructor takes any store, for tests.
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

std::filesystem::path CoreUbuntuImageDownload::fetch(const tarnelsetup::UbuntuImage& image,
                                                     const std::filesystem::path& cache,
                                                     const tarnelsetup::Cancellation& cancellation,
                                                     const tarnelsetup::PreparationEventHandler& event) {
    // A new downloader is made for each fetch over the given cache folder and the adapter's trust,
    // so separate fetches share no download state.
    return tarnelsetup::UbuntuDownload(cache, trust_).fetch(image, cancellation, event);
}

void CoreImageEngine::verifySource(const std::filesystem::path& source, const tarnelsetup::UbuntuImage& image,
                                   const tarnelsetup::Cancellation& cancellation,
                                   const tarnelsetup::PreparationEventHandler& event) {
    // Forwards to the core's static check; nothing of this adapter is used.
    tarnelsetup::PreparationEngine::verifySource(source, image, cancellation, event);
}

tarnelsetup::PreparationResult CoreImageEngine::prepare(
    const tarnelsetup::PreparationRequest& request, const std::filesystem::path& jobs,
    const std::vector<tarnelsetup::UbuntuImage>& catalog, const tarnelsetup::Cancellation& cancellation,
    const tarnelsetup::PreparationEventHandler& event,
    const tarnelapp::OutputFolderNote& beforeOutputFolder) {
    // A fresh engine per preparation, running tools from tools_ and putting payload_ on the
    // installer, with jobs and catalog as passed.
    tarnelsetup::PreparationEngine engine{tarnelsetup::ToolRunner{tools_}, payload_, jobs, catalog};
    // The output-folder hook must be set before prepare so it is in place for the whole run.
    engine.beforeOutputFolder = beforeOutputFolder;
    return engine.prepare(request, cancellation, event);
}

}  // namespace tarnelplatform
