#include "screen_states.h"

#include <chrono>

namespace tarnelscreens {
namespace {

using tarnelapp::SetupModel;
using tarnelapp::StepState;
using tarnelapp::WizardStep;
using tarnelapp::WorkStep;
using tarnelapp::testing::FakePorts;

void onboarded(FakePorts& fakes) {
    fakes.settings->values.insert(QString::fromUtf8(tarnelapp::kOnboardedKey), true);
}

void signedInPrepare(FakePorts& fakes) {
    onboarded(fakes);
    tarnelsetup::ProvisioningIdentity identity;
    identity.workspaceName = "Northwind Studio";
    identity.allowedHours = {1, 24, 72, 168};
    fakes.service->setWorkspace(identity);
    tarnelsetup::SetupTarnel tarnel;
    tarnel.id = "tarnel_1";
    tarnel.name = "Studio PC";
    tarnel.ticketId = "ticket_watched";
    tarnel.online = true;
    tarnel.runtimeReady = true;
    tarnel.lastSeenAt = "2025-06-01T11:58:00Z";
    tarnel.createdAt = "2025-06-01T11:20:00Z";
    tarnel.hardware.memoryBytes = 17179869184.0;
    fakes.service->setTarnels({tarnel});
    fakes.signIn->setStored(tarnelapp::testing::makeSession(fakes.serviceOrigin));
}

tarnelapp::WatchedInstall watchedInstall(FakePorts& fakes) {
    tarnelapp::WatchedInstall watched;
    watched.ticketID = "ticket_watched";
    watched.tarnelName = "Studio PC";
    watched.startedAt = fakes.clock->now() - std::chrono::minutes(12);
    watched.automaticInstall = true;
    return watched;
}

std::vector<WorkStep> runSteps(StepState download, std::optional<double> downloadProgress,
                               StepState prepare) {
    return {
        {"download", "Download Ubuntu", download, downloadProgress},
        {"prepare", "Prepare the installer", prepare, std::nullopt},
        {"write", "Write the USB", StepState::waiting, std::nullopt},
        {"verify", "Verify the USB", StepState::waiting, std::nullopt},
        {"eject", "Eject the USB", StepState::waiting, std::nullopt},
    };
}

void none(FakePorts&, SetupModel&) {}

}  // namespace

std::vector<ScreenState> screenStates() {
    return {
        {"sign-in", onboarded, none},
        {"sign-in-error", onboarded,
         [](FakePorts&, SetupModel& model) {
             model.setErrorMessage(
                 "Sign-in is unavailable. Something went wrong. Check your connection and try again.");
         }},
        {"welcome", [](FakePorts&) {}, none},
        {"whats-new", onboarded, [](FakePorts&, SetupModel& model) { model.setShowWhatsNew(true); }},
        {"home", signedInPrepare, none},
        {"wizard-name", signedInPrepare,
         [](FakePorts&, SetupModel& model) { model.setWizard(WizardStep::name); }},
        {"wizard-network", signedInPrepare,
         [](FakePorts&, SetupModel& model) {
             model.setTarnelName("Studio PC");
             model.setWizard(WizardStep::network);
         }},
        {"wizard-drive", signedInPrepare,
         [](FakePorts&, SetupModel& model) {
             model.setTarnelName("Studio PC");
             model.setWizard(WizardStep::drive);
         }},
        {"work-running", signedInPrepare,
         [](FakePorts&, SetupModel& model) {
             model.setBusy(true);
             model.setSteps(runSteps(StepState::done, 1.0, StepState::running));
         }},
        {"work-running-download", signedInPrepare,
         [](FakePorts&, SetupModel& model) {
             model.setBusy(true);
             model.setSteps(runSteps(StepState::running, 0.42, StepState::waiting));
         }},
        {"work-failed", signedInPrepare,
         [](FakePorts&, SetupModel& model) {
             model.setSteps(runSteps(StepState::done, 1.0, StepState::failed));
             model.setErrorMessage("Something went wrong. Check your connection and try again.");
         }},
        {"watch", signedInPrepare,
         [](FakePorts& fakes, SetupModel& model) { model.setWatched(watchedInstall(fakes)); }},
        {"ready", signedInPrepare,
         [](FakePorts& fakes, SetupModel& model) {
             model.setWatched(watchedInstall(fakes));
             model.setWatchedReadyAt(fakes.clock->now());
         }},
        {"usb-settings", signedInPrepare,
         [](FakePorts&, SetupModel& model) {
             tarnelsetup::TarnelUSB usb;
             usb.volume = "/media/user/TARNEL";
             usb.driveName = "SanDisk Ultra";
             usb.settings.origin = "https://www.gocorvane.app";
             usb.settings.tarnelName = "Studio PC";
             usb.settings.ticketID = "ticket_usb";
             usb.settings.pairingExpiresAt = "2025-06-02T12:00:00Z";
             model.setEditingUSB(usb);
         }},
    };
}

}  // namespace tarnelscreens
