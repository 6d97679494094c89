/*
 * Builds the list of fixture states that the screens program renders, each from small builders
 * that either fill the fake ports or put the started model into a page. Builders that take only
 * FakePorts run before the model exists. They seed settings, the fake service's workspace,
 * Tarnels, tickets, drives, installer USBs or files under the working root. The apply lambdas then
 * call SetupModel setters directly. Most prepares start from signedInPrepare and add to it or
 * replace parts of it, so the same ids and tickets recur: tarnel_1 for the Studio PC, ticket_attic
 * for the Attic PC install.
 */
#include "screen_states.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tarnelscreens {
namespace {

using tarnelapp::SetupModel;
using tarnelapp::StepState;
using tarnelapp::WizardStep;
using tarnelapp::WorkStep;
using tarnelapp::testing::FakePorts;

// Marks the first run as done in the fake settings. The "welcome" state is the only one whose
// prepare leaves this key unset; every other prepare calls this directly or through
// signedInPrepare.
void onboarded(FakePorts& fakes) {
    fakes.settings->values.insert(QString::fromUtf8(tarnelapp::kOnboardedKey), true);
}

// The Tarnel every signed-in workspace starts with, online and with its runtime ready. Its
// ticketId equals the ticketID that watchedInstall uses, so the "ready" states watch an install
// whose ticket this listed Tarnel carries. The memory is 16 × 1024³ = 17179869184 bytes.
tarnelsetup::SetupTarnel studioTarnel() {
    tarnelsetup::SetupTarnel tarnel;
    tarnel.id = "tarnel_1";
    tarnel.name = "Studio PC";
    tarnel.ticketId = "ticket_watched";
    tarnel.online = true;
    tarnel.runtimeReady = true;
    tarnel.lastSeenAt = "2025-06-01T11:58:00Z";
    tarnel.createdAt = "2025-06-01T11:20:00Z";
    tarnel.hardware.memoryBytes = 17179869184.0;
    return tarnel;
}

// The base of most prepares. It sets the onboarded flag, a named workspace with allowed hours of
// 1, 24, 72 and 168, and the one Studio PC Tarnel. It also stores a session made for the fake
// service's own origin. Prepares that need another Tarnel list call setTarnels after this, as
// homeEmpty does with an empty one.
void signedInPrepare(FakePorts& fakes) {
    onboarded(fakes);
    tarnelsetup::ProvisioningIdentity identity;
    identity.workspaceName = "Northwind Studio";
    identity.allowedHours = {1, 24, 72, 168};
    fakes.service->setWorkspace(identity);
    fakes.service->setTarnels({studioTarnel()});
    fakes.signIn->setStored(tarnelapp::testing::makeSession(fakes.serviceOrigin));
}

// An install watched since 12 minutes before the fake clock's now, with automatic install on and
// no USB write result; the "ready" states pair it with a ready time.
tarnelapp::WatchedInstall watchedInstall(FakePorts& fakes) {
    tarnelapp::WatchedInstall watched;
    watched.ticketID = "ticket_watched";
    watched.tarnelName = "Studio PC";
    watched.startedAt = fakes.clock->now() - std::chrono::minutes(12);
    watched.automaticInstall = true;
    return watched;
}

// Five steps in a fixed order. Only download and prepare vary; write, verify and eject always
// wait. Only the download row takes a progress, so runSteps(running, 0.42, waiting) pictures the
// download under way.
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

// The apply of a state that shows the model just as its start-up left it.
void none(FakePorts&, SetupModel&) {}

// The drive step over the three fixture drives, the second one selected.
void driveStep(SetupModel& model) {
    // Sets the model's own drive rows; withDrives fills the fake drive service with the same three
    // drives, while this call gives the model the rows it shows.
    model.setTarnelName("Studio PC");
    model.setDrives({{"sdb", "SanDisk Cruzer Media", 32'000'000'000, "USB", 11},
                     {"sdc", "Samsung BAR Plus", 64'000'000'000, "USB", 12},
                     {"sdd", "WD Elements", 1'000'000'000'000, "External", 13}});
    // drives()[1] needs at least two drives, which the line above has just set.
    model.setSelectedDrive(model.drives()[1]);
    model.setWizard(WizardStep::drive);
}

// Home and watch fixtures: the workspace of signedInPrepare with more in it.
tarnelsetup::SetupTarnel listedTarnel(const char* id, const char* name, bool online) {
    // A plain listed Tarnel with no ticket and no hardware facts; callers fill in what their page
    // needs.
    tarnelsetup::SetupTarnel tarnel;
    tarnel.id = id;
    tarnel.name = name;
    tarnel.online = online;
    tarnel.runtimeReady = true;
    tarnel.lastSeenAt = "2025-06-01T09:00:00Z";
    tarnel.createdAt = "2025-05-20T10:00:00Z";
    return tarnel;
}

// The ticket id is "ticket_" followed by the name, e.g. "ticket_Attic PC". A report exists only
// when a phase is given, and its folder sits under the volume: "/media/user/TARNEL1" gives
// "/media/user/TARNEL1/tarnel-report".
tarnelsetup::TarnelUSB installerUSB(const char* volume, const char* name, std::optional<std::string> phase) {
    tarnelsetup::TarnelUSB usb;
    usb.volume = volume;
    usb.driveName = "SanDisk Ultra";
    usb.settings.origin = "https://www.gocorvane.app";
    usb.settings.tarnelName = name;
    usb.settings.ticketID = std::string("ticket_") + name;
    usb.settings.pairingExpiresAt = "2025-06-02T12:00:00Z";
    if (phase) {
        tarnelsetup::TarnelUSB::Report report;
        report.folder = std::string(volume) + "/tarnel-report";
        report.phase = *phase;
        usb.report = report;
    }
    return usb;
}

// Fills the home page with one online and one offline Tarnel, three tickets in the "pending",
// "reinstall-allowed" and "used" states, and two installer sticks. Only the second stick carries a
// report, in the "installing" phase. The online Tarnel takes the place of signedInPrepare's and
// adds a system, an architecture and 32 × 1024³ bytes of memory.
void homeWithEverything(FakePorts& fakes) {
    signedInPrepare(fakes);
    auto studio = listedTarnel("tarnel_1", "Studio PC", true);
    studio.hardware.os = "Ubuntu 24.04.2 LTS";
    studio.hardware.architecture = "x86_64";
    studio.hardware.memoryBytes = 34359738368.0;
    fakes.service->setTarnels({studio, listedTarnel("tarnel_2", "Lab Mini", false)});
    fakes.service->setTickets(
        {{"ticket_a", "Attic PC", "2025-06-02T09:30:00Z", "pending", std::nullopt},
         {"ticket_b", "Lab Mini", "2025-06-05T18:00:00Z", "reinstall-allowed", std::nullopt},
         {"ticket_c", "Studio PC", "2025-06-01T08:00:00Z", "used", std::nullopt}});
    fakes.installerUSBs->setSticks({installerUSB("/media/user/TARNEL", "Attic PC", std::nullopt),
                                    installerUSB("/media/user/TARNEL1", "Lab Mini", "installing")});
}

// One installer stick whose report is in the "install-failed" phase, over the signed-in workspace.
void homeWithFailedInstall(FakePorts& fakes) {
    signedInPrepare(fakes);
    fakes.installerUSBs->setSticks({installerUSB("/media/user/TARNEL", "Attic PC", "install-failed")});
}

// Replaces the workspace's single Tarnel with an empty list.
void homeEmpty(FakePorts& fakes) {
    signedInPrepare(fakes);
    fakes.service->setTarnels({});
}

// Every call to the fake service's session endpoint fails with a runtime_error, even though a
// session is stored.
void homeUnreachable(FakePorts& fakes) {
    signedInPrepare(fakes);
    fakes.service->failWith(tarnelapp::testing::FakeProvisioningService::Endpoint::session,
                            std::make_exception_ptr(std::runtime_error("unreachable")));
}

// An install of "Attic PC" from a USB written in `elapsedSeconds`, started `minutesAgo` minutes ago.
tarnelapp::WatchedInstall atticInstall(FakePorts& fakes, int minutesAgo, bool withUSB, bool ejected) {
    // Its ticket "ticket_attic" is the ticketId that atticListed and atticRuntimeUnavailable give
    // their listed Attic PC. Without a USB, automaticInstall is false and no write result is set,
    // so `ejected` is then ignored. The write took 179 seconds, that is 2 minutes 59 seconds.
    tarnelapp::WatchedInstall watched;
    watched.ticketID = "ticket_attic";
    watched.tarnelName = "Attic PC";
    watched.startedAt = fakes.clock->now() - std::chrono::minutes(minutesAgo);
    watched.automaticInstall = withUSB;
    if (withUSB) {
        tarnelsetup::USBWriteResult write;
        write.drive = "SanDisk Cruzer Media";
        write.verified = true;
        write.ejected = ejected;
        write.elapsedSeconds = 179;
        watched.usbWrite = write;
    }
    return watched;
}

// A kept Ubuntu download of 2.1 GB (a sparse file: its size, not its blocks).
void keptDownload(FakePorts& fakes) {
    const auto downloads = fakes.workingRoot / "Downloads";
    std::filesystem::create_directories(downloads);
    // The empty file must exist before resize_file, which fails on a missing path. Resizing it to
    // 2,100,000,000 bytes then gives it its size without writing any data.
    std::ofstream(downloads / "ubuntu-24.04.2-live-server-amd64.iso").close();
    std::filesystem::resize_file(downloads / "ubuntu-24.04.2-live-server-amd64.iso", 2'100'000'000);
}

// The Attic PC listed online but not set up: its runtime is not ready, one setup is pending and
// its tailscale field reads "needs-approval". "watch-tailscale" pairs it with an unejected USB
// install of the same ticket.
void atticListed(FakePorts& fakes) {
    signedInPrepare(fakes);
    auto attic = listedTarnel("tarnel_3", "Attic PC", true);
    attic.ticketId = "ticket_attic";
    attic.runtimeReady = false;
    attic.setupPending = 1;
    attic.tailscale = "needs-approval";
    fakes.service->setTarnels({attic});
}

// Attic PC listed online, its model runtime out of order: the install's fourth row turns red.
void atticRuntimeUnavailable(FakePorts& fakes) {
    signedInPrepare(fakes);
    auto attic = listedTarnel("tarnel_3", "Attic PC", true);
    attic.ticketId = "ticket_attic";
    attic.runtimeReady = false;
    attic.modelRuntimeState = "unavailable";
    fakes.service->setTarnels({attic});
}

// Fills the fake drive service with the three fixture drives of driveStep, over the signed-in
// workspace; the work states then narrow the model's own list to the first drive.
void withDrives(FakePorts& fakes) {
    signedInPrepare(fakes);
    fakes.drives->setDrives({{"sdb", "SanDisk Cruzer Media", 32'000'000'000, "USB", 11},
                             {"sdc", "Samsung BAR Plus", 64'000'000'000, "USB", 12},
                             {"sdd", "WD Elements", 1'000'000'000'000, "External", 13}});
}

// A USB run of "Studio PC" to the first fixture drive, each step in the given state.
void usbRun(SetupModel& model, std::vector<WorkStep> steps, bool busy) {
    // Selects the first drive only when the model has any; with an empty list the run shows no
    // selected drive. A `busy` of false pictures a run that has stopped, as "work-eject-attention"
    // does.
    model.setTarnelName("Studio PC");
    if (!model.drives().empty()) model.setSelectedDrive(model.drives().front());
    model.setBusy(busy);
    model.setSteps(std::move(steps));
}

// Like runSteps, but every step's state is chosen and the write step takes a progress as well as
// the download.
std::vector<WorkStep> stepsAt(StepState download, std::optional<double> downloadProgress, StepState prepare,
                              StepState write, std::optional<double> writeProgress, StepState verify,
                              StepState eject) {
    return {
        {"download", "Download Ubuntu", download, downloadProgress},
        {"prepare", "Prepare the installer", prepare, std::nullopt},
        {"write", "Write the USB", write, writeProgress},
        {"verify", "Verify the USB", verify, std::nullopt},
        {"eject", "Eject the USB", eject, std::nullopt},
    };
}

// The installer USB of "Studio PC" on a SanDisk drive, with a report of its first start when `used`.
tarnelsetup::TarnelUSB installerUSB(std::vector<tarnelsetup::WiFiNetwork> networks, bool used) {
    // No report when `used` is false. When it is true, the report's fields are filled by position,
    // in the order TarnelUSB::Report declares them. Its ticket "ticket_usb" differs from the other
    // fixtures' tickets.
    tarnelsetup::TarnelUSB usb;
    usb.volume = "/media/user/TARNEL";
    usb.driveName = "SanDisk Ultra";
    usb.settings.origin = "https://www.gocorvane.app";
    usb.settings.tarnelName = "Studio PC";
    usb.settings.ticketID = "ticket_usb";
    usb.settings.pairingExpiresAt = "2025-06-02T12:00:00Z";
    usb.settings.wifiNetworks = std::move(networks);
    if (used)
        usb.report = tarnelsetup::TarnelUSB::Report{"/media/user/TARNEL/reports/latest", "boot-complete",
                                                    std::nullopt, "credentials-present", "running"};
    return usb;
}

// The watched Tarnel reports all its facts: architecture, memory, system and a running Tailscale.
void readyTarnelPrepare(FakePorts& fakes) {
    // The same Studio PC as signedInPrepare's, so its ticket still matches watchedInstall, plus an
    // architecture, a system and tailscale "running".
    signedInPrepare(fakes);
    auto tarnel = studioTarnel();
    tarnel.hardware.architecture = "x86_64";
    tarnel.hardware.os = "Ubuntu 24.04.2 LTS";
    tarnel.tailscale = "running";
    fakes.service->setTarnels({tarnel});
}

}  // namespace

// Each brace list fills ScreenState in member order: name, prepare and apply, then optionally
// windowHeight (0 keeps the application's own), clickOn and pictured. The screens program renders
// the states in this order, and with --only it skips every state whose name differs.
std::vector<ScreenState> screenStates() {
    return {
        {"sign-in", onboarded, none},
        {"sign-in-error", onboarded,
         [](FakePorts&, SetupModel& model) {
             // The sign-in page with an error already showing, over an onboarded state with no
             // stored session.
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
             model.setTarnelName("Studio PC");
             model.setBusy(true);
             // The download is done at full progress and the installer is being prepared, with the
             // model busy.
             model.setSteps(runSteps(StepState::done, 1.0, StepState::running));
         }},
        {"work-running-download", signedInPrepare,
         [](FakePorts&, SetupModel& model) {
             model.setTarnelName("Studio PC");
             model.setBusy(true);
             model.setSteps(runSteps(StepState::running, 0.42, StepState::waiting));
         }},
        {"work-failed", signedInPrepare,
         [](FakePorts&, SetupModel& model) {
             model.setTarnelName("Studio PC");
             model.setSteps(runSteps(StepState::done, 1.0, StepState::failed));
             // Not busy: the run has stopped at the failed prepare step, and the message goes with
             // it.
             model.setErrorMessage("Something went wrong. Check your connection and try again.");
         }},
        {"wizard-name-hints", signedInPrepare,
         [](FakePorts&, SetupModel& model) {
             tarnelsetup::SetupTarnel garage;
             garage.id = "tarnel_garage";
             garage.name = "Garage";
             model.setTarnels({garage});
             // The name holds a line break. The model's Tarnel list holds one other Tarnel named
             // "Garage", set on the model itself and not on the fake service.
             model.setTarnelName("Office\nPC");
             model.setWizard(WizardStep::name);
         }},
        {"wizard-network-wifi", signedInPrepare,
         [](FakePorts&, SetupModel& model) {
             model.setTarnelName("Studio PC");
             tarnelapp::NetworkRow home;
             home.ssid = "Northwind Guest";
             home.password = "correct horse battery";
             tarnelapp::NetworkRow hidden;
             // A second network row with no SSID, marked hidden and WPA3.
             hidden.hidden = true;
             hidden.wpa3 = true;
             model.setNetworks({home, hidden});
             model.setWizard(WizardStep::network);
         }},
        {"wizard-network-reinstall", signedInPrepare,
         [](FakePorts&, SetupModel& model) {
             // A reinstall of tarnel_1, the id of signedInPrepare's Studio PC; no Tarnel name is
             // set here.
             model.setMode(tarnelapp::SetupMode::reinstall);
             model.setReinstallTarnelID(QString("tarnel_1"));
             model.setWizard(WizardStep::network);
         }},
        {"wizard-drive-list", withDrives, [](FakePorts&, SetupModel& model) { driveStep(model); }},
        {"wizard-drive-busy", withDrives,
         [](FakePorts&, SetupModel& model) {
             // The drive page as in "wizard-drive-list", with the model busy.
             driveStep(model);
             model.setBusy(true);
         }},
        // Opened as the user opens it, so the pickers measure their texts in the shown window.
        {"wizard-drive-options", withDrives, [](FakePorts&, SetupModel& model) { driveStep(model); }, 1180,
         "optionsDisclosure"},
        // A blocking reason naming a long network: the footer note wraps in the free width.
        {"wizard-drive-blocked", withDrives,
         [](FakePorts&, SetupModel& model) {
             tarnelapp::NetworkRow upstairs;
             upstairs.ssid = "Northwind Upstairs Guest 5 GHz";
             // The password holds non-ASCII letters.
             upstairs.password = "pässwörd-upstairs";
             model.setNetworks({upstairs});
             driveStep(model);
         }},
        {"wizard-drive-image-file", signedInPrepare,
         [](FakePorts&, SetupModel& model) {
             model.setTarnelName("Studio PC");
             // Saves an image file instead, with the options shown and both the download and the
             // automatic install turned off; no drive list is set.
             model.setSaveImageFileInstead(true);
             model.setShowOptions(true);
             model.setDownloadUbuntu(false);
             model.setAutomaticInstallArmed(false);
             model.setWizard(WizardStep::drive);
         }},
        {"work-running-prepare", withDrives,
         [](FakePorts&, SetupModel& model) {
             // Narrows the model's list to the first fixture drive, which usbRun then selects.
             model.setDrives({{"sdb", "SanDisk Cruzer Media", 32'000'000'000, "USB", 11}});
             usbRun(model,
                    stepsAt(StepState::done, 1.0, StepState::running, StepState::waiting, std::nullopt,
                            StepState::waiting, StepState::waiting),
                    true);
         }},
        {"work-running-write", withDrives,
         [](FakePorts&, SetupModel& model) {
             model.setDrives({{"sdb", "SanDisk Cruzer Media", 32'000'000'000, "USB", 11}});
             usbRun(model,
                    stepsAt(StepState::done, 1.0, StepState::done, StepState::running, 0.63,
                            StepState::waiting, StepState::waiting),
                    true);
         }},
        {"work-eject-attention", withDrives,
         [](FakePorts&, SetupModel& model) {
             model.setDrives({{"sdb", "SanDisk Cruzer Media", 32'000'000'000, "USB", 11}});
             // Every step is done except eject, which needs attention, and the model is not busy.
             usbRun(model,
                    stepsAt(StepState::done, 1.0, StepState::done, StepState::done, 1.0, StepState::done,
                            StepState::attention),
                    false);
         }},
        {"watch",
         [](FakePorts& fakes) {
             signedInPrepare(fakes);
             // The kept download exists before the model starts.
             keptDownload(fakes);
         },
         [](FakePorts& fakes, SetupModel& model) { model.setWatched(atticInstall(fakes, 3, true, true)); }},
        {"watch-boot-keys",
         [](FakePorts& fakes) {
             signedInPrepare(fakes);
             keptDownload(fakes);
         },
         [](FakePorts& fakes, SetupModel& model) { model.setWatched(atticInstall(fakes, 3, true, true)); }, 0,
         "otherPCsLink"},
        {"watch-runtime-unavailable", atticRuntimeUnavailable,
         [](FakePorts& fakes, SetupModel& model) { model.setWatched(atticInstall(fakes, 14, true, true)); }},
        {"watch-overdue", signedInPrepare,
         [](FakePorts& fakes, SetupModel& model) {
             // An install started 25 minutes ago without a USB, with a saved image path and the
             // download marked as removed; the window is 800 high.
             model.setWatched(atticInstall(fakes, 25, false, false));
             tarnelsetup::PreparationResult saved;
             saved.path = "/home/user/Corvane-Tarnel-amd64.iso";
             model.setResult(saved);
             model.setUbuntuDownloadRemoved(true);
         },
         800},
        {"watch-tailscale", atticListed,
         [](FakePorts& fakes, SetupModel& model) { model.setWatched(atticInstall(fakes, 14, true, false)); }},
        {"home-empty", homeEmpty, none},
        {"home-tickets", homeWithEverything, none},
        {"home-failed-report", homeWithFailedInstall, none},
        {"home-unreachable", homeUnreachable, none},
        {"ready", signedInPrepare,
         [](FakePorts& fakes, SetupModel& model) {
             // Ready at the fake clock's now, 12 minutes after watchedInstall's start.
             model.setWatched(watchedInstall(fakes));
             model.setWatchedReadyAt(fakes.clock->now());
         }},
        {"usb-settings", signedInPrepare,
         [](FakePorts&, SetupModel& model) { model.beginEditing(installerUSB({}, false)); }},
        {"usb-settings-saved", signedInPrepare,
         [](FakePorts&, SetupModel& model) {
             // One network with "sae" security and a report of the stick's first start, shown as
             // just saved.
             model.beginEditing(
                 installerUSB({{"Northwind Guest", "correct horse battery", false, 0, "sae"}}, true));
             model.setEditSaved(true);
         }},
        {"usb-settings-too-many", signedInPrepare,
         [](FakePorts&, SetupModel& model) {
             std::vector<tarnelsetup::WiFiNetwork> networks;
             // Eight networks, "Floor 1" to "Floor 8". `auto` makes rows a copy, so the
             // five-letter password "short" on the last edit row reaches the model only through
             // setEditNetworks. The window is 1640 high.
             for (int index = 1; index <= 8; ++index) {
                 networks.push_back(
                     {"Floor " + std::to_string(index), "correct horse battery", false, 0, "wpa-psk"});
             }
             model.beginEditing(installerUSB(networks, true));
             auto rows = model.editNetworks();
             rows.back().password = "short";
             model.setEditNetworks(rows);
         },
         1640},
        {"settings", signedInPrepare, none, 0, {}, "settingsWindow"},
        {"ready-facts", readyTarnelPrepare,
         [](FakePorts& fakes, SetupModel& model) {
             model.setWatched(watchedInstall(fakes));
             // Ready 4 minutes before now after starting 12 minutes before now, so the install
             // took 8 minutes.
             model.setWatchedReadyAt(fakes.clock->now() - std::chrono::minutes(4));
         }},
    };
}

}  // namespace tarnelscreens
