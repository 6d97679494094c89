// The model's ports over the core library, one thin adapter each: the USB writer, the installer USB store,
// the provisioning client, the recovery keys, the Ubuntu download and the image engine. They add nothing to
// the core's behaviour, threads or failures (see each core header); they only let the model hold an
// interface.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "tarnelapp/drive_service.h"
#include "tarnelapp/image_source.h"
#include "tarnelapp/installer_usb_store.h"
#include "tarnelapp/provisioning_client.h"
#include "tarnelapp/recovery_keys.h"
#include "tarnelsetup/provisioning_api.h"
#include "tarnelsetup/recovery_key_manager.h"
#include "tarnelsetup/tarnel_usb_store.h"
#include "tarnelsetup/transport_trust.h"
#include "tarnelsetup/usb_writer.h"

namespace tarnelplatform {

class CoreDriveService : public tarnelapp::DriveService {
  public:
    CoreDriveService() = default;
    // Over a writer with its own drive rules (tests).
    explicit CoreDriveService(tarnelsetup::USBWriter writer) : writer_(std::move(writer)) {}
    std::vector<tarnelsetup::USBDrive> drives() override { return writer_.drives(); }
    tarnelsetup::USBWriteResult write(
        const std::filesystem::path& image, const tarnelsetup::USBDrive& drive,
        const std::optional<std::string>& expectedSHA256, const tarnelsetup::Cancellation& cancellation,
        const std::function<void(const tarnelsetup::USBWriteEvent&)>& onEvent) override {
        return writer_.write(image, drive, expectedSHA256, cancellation, onEvent);
    }

  private:
    tarnelsetup::USBWriter writer_;
};

class CoreInstallerUSBStore : public tarnelapp::InstallerUSBStore {
  public:
    CoreInstallerUSBStore() = default;
    // Over a store with its own volumes, drive listing or flush (tests).
    explicit CoreInstallerUSBStore(tarnelsetup::TarnelUSBStore store) : store_(std::move(store)) {}
    std::vector<tarnelsetup::TarnelUSB> scan() override { return store_.scan(); }
    std::optional<tarnelsetup::TarnelUSB> open(const std::filesystem::path& volume) override {
        return store_.open(volume);
    }
    void checkQuickEditAllowed(const tarnelsetup::TarnelUSB& usb) override {
        store_.checkQuickEditAllowed(usb);
    }
    void writeSettings(const tarnelsetup::TarnelUSB& usb, std::string_view data) override {
        store_.writeSettings(usb, data);
    }
    bool eject(const tarnelsetup::TarnelUSB& usb) override { return store_.eject(usb); }

  private:
    tarnelsetup::TarnelUSBStore store_;
};

class CoreProvisioningClient : public tarnelapp::ProvisioningClient {
  public:
    explicit CoreProvisioningClient(tarnelsetup::ProvisioningAPI api) : api_(std::move(api)) {}

    const std::string& origin() const override { return api_.origin(); }
    const std::string& token() const override { return api_.token(); }
    tarnelsetup::ProvisioningIdentity session(std::stop_token stop) const override {
        return api_.session(stop);
    }
    std::vector<tarnelsetup::TicketSummary> listTickets(std::stop_token stop) const override {
        return api_.listTickets(stop);
    }
    std::vector<tarnelsetup::SetupTarnel> listTarnels(std::stop_token stop) const override {
        return api_.listTarnels(stop);
    }
    tarnelsetup::EnrollmentTicket createTicket(const std::string& tarnelName, std::int64_t activationHours,
                                               const std::string& requestId, bool allowReinstall,
                                               const std::optional<std::string>& tarnelId,
                                               std::stop_token stop) const override {
        return api_.createTicket(tarnelName, activationHours, requestId, allowReinstall, tarnelId, stop);
    }
    std::optional<std::string> ticketTarget(const std::string& ticketId,
                                            std::stop_token stop) const override {
        return api_.ticketTarget(ticketId, stop);
    }
    bool revokeTicket(const std::string& ticketId, std::stop_token stop) const override {
        return api_.revokeTicket(ticketId, stop);
    }
    bool revokeSession(std::stop_token stop) const override { return api_.revokeSession(stop); }

  private:
    tarnelsetup::ProvisioningAPI api_;
};

// Clients over `trust` (the system's CA store in production; a test CA in tests).
tarnelapp::ProvisioningClientFactory coreProvisioningFactory(tarnelsetup::TransportTrust trust);

class CoreRecoveryKeys : public tarnelapp::RecoveryKeys {
  public:
    // Keys in the keyring under the application's recovery service; generation folders under `scratch`.
    explicit CoreRecoveryKeys(std::filesystem::path scratch);
    CoreRecoveryKeys(std::unique_ptr<tarnelsetup::RecoverySecretStore> store, std::filesystem::path scratch);
    std::string loadOrCreatePublicKey(const std::string& account) override;

  private:
    std::mutex lock_;
    tarnelsetup::RecoveryKeyManager manager_;
};

// The core's download over `trust` (the system's CA store in production).
class CoreUbuntuImageDownload : public tarnelapp::UbuntuImageDownload {
  public:
    explicit CoreUbuntuImageDownload(tarnelsetup::TransportTrust trust = {}) : trust_(std::move(trust)) {}
    std::filesystem::path fetch(const tarnelsetup::UbuntuImage& image, const std::filesystem::path& cache,
                                const tarnelsetup::Cancellation& cancellation,
                                const tarnelsetup::PreparationEventHandler& event) override;

  private:
    tarnelsetup::TransportTrust trust_;
};

// The core's engine with the image tools from `tools` ("/usr/bin") and the Tarnel payload from `payload`.
class CoreImageEngine : public tarnelapp::ImageEngine {
  public:
    CoreImageEngine(std::filesystem::path tools, std::filesystem::path payload)
        : tools_(std::move(tools)), payload_(std::move(payload)) {}
    void verifySource(const std::filesystem::path& source, const tarnelsetup::UbuntuImage& image,
                      const tarnelsetup::Cancellation& cancellation,
                      const tarnelsetup::PreparationEventHandler& event) override;
    tarnelsetup::PreparationResult prepare(const tarnelsetup::PreparationRequest& request,
                                           const std::filesystem::path& jobs,
                                           const std::vector<tarnelsetup::UbuntuImage>& catalog,
                                           const tarnelsetup::Cancellation& cancellation,
                                           const tarnelsetup::PreparationEventHandler& event,
                                           const tarnelapp::OutputFolderNote& beforeOutputFolder) override;

  private:
    std::filesystem::path tools_;
    std::filesystem::path payload_;
};

}  // namespace tarnelplatform
