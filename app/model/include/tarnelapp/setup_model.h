// SetupModel: the desktop application's one model object. It holds the whole state of the application and
// carries out every user operation; the screens bind to its properties and call its operations.
//
// Promises:
// - Main thread only. Every field is read and written there; blocking work runs on the model's own pool
//   (AsyncRuntime) and its result comes back to the main thread. No call here blocks the main thread.
// - Every published field is a Q_PROPERTY whose NOTIFY signal fires once per assignment that changes it, with
// a
//   typed C++ getter and setter of the same name (the property's QML form may differ: lists and records are
//   QVariantLists and QVariantMaps, absent values null). Assigning `watched` always stores it (or removes the
//   stored key when absent), even when the value did not change.
// - Signed in exactly when api() is set; `signedIn` follows it.
// - Account generation: accountGeneration() rises by one at each sign-out and at no other time; a refresh or
// a
//   renewal begun under an earlier generation publishes nothing.
// - Busy: at most one user-started operation runs; it sets `busy` first and clears it at its end, whatever
// the
//   outcome. Operations that start user work return at once while `busy` is set.
// - Failures of user-started work become one sentence in `errorMessage` (userMessage); background work fails
//   silently.
// - Destruction cancels the run's Cancellation, so its pool work ends soon; tasks still waiting are never
//   resumed (an application that quits lets the run end first, see quit_guard.h).
//
// How to extend it: one .cpp per concern, all members of this class (src/setup_model_state.cpp: init, reset,
// setters, derived values, watched persistence; setup_model_drives.cpp: drive list; setup_model_account.cpp:
// sign-in, refresh, sign-out; setup_model_messages.cpp: notifications). A new concern (wizard, run, watch,
// USB editing) adds its own src/setup_model_<concern>.cpp and declares its members in the marked section
// below. An async operation returns QCoro::Task<>, starts pool work with runtime_.start(...) in a statement
// of its own and then co_awaits runtime_.wait(...) (see async_runtime.h for why), and re-checks the model's
// state after every await. A new service is a port: an interface header in include/tarnelapp, a member of
// SetupPorts, a production class in app/platform, a fake in tests/support. Tests construct the model from
// FakePorts (tests/support/fake_ports.h) under QCoreApplication.
#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "tarnelapp/async_runtime.h"
#include "tarnelapp/network_row.h"
#include "tarnelapp/run_snapshot.h"
#include "tarnelapp/setup_mode.h"
#include "tarnelapp/setup_ports.h"
#include "tarnelapp/step_list.h"
#include "tarnelapp/watched_install.h"
#include "tarnelapp/wifi_memory.h"
#include "tarnelapp/work_step.h"
#include "tarnelsetup/cancellation.h"
#include "tarnelsetup/preparation_event.h"
#include "tarnelsetup/provisioning_records.h"
#include "tarnelsetup/tarnel_usb.h"
#include "tarnelsetup/usb_drive.h"
#include "tarnelsetup/usb_write.h"

namespace tarnelapp {

// Settings keys.
inline constexpr const char* kWatchedKey = "TarnelSetup.watched";
inline constexpr const char* kOnboardedKey = "TarnelSetup.onboarded";
inline constexpr const char* kSignOutPendingKey = "TarnelSetup.signOutPending";

// A watched install is restored only when it started less than this long ago (seven days).
inline constexpr std::chrono::seconds kWatchRestoreWindow{604800};
// A session is renewed before use when it expires within this window (seven days).
inline constexpr double kSessionRefreshWindow = 604800;
// The watch screen shows its troubleshooting block after this long without the Tarnel listed.
inline constexpr std::chrono::seconds kWatchOverdueAfter{1200};

class RunRecord;

class SetupModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString mode READ modeText WRITE setModeText NOTIFY modeChanged)
    Q_PROPERTY(QVariant wizard READ wizardValue WRITE setWizardValue NOTIFY wizardChanged)
    Q_PROPERTY(QVariantList tarnelUSBs READ tarnelUSBsValue NOTIFY tarnelUSBsChanged)
    Q_PROPERTY(QVariant editingUSB READ editingUSBValue NOTIFY editingUSBChanged)
    Q_PROPERTY(QString editName READ editName WRITE setEditName NOTIFY editNameChanged)
    Q_PROPERTY(qint64 editHours READ editHours WRITE setEditHours NOTIFY editHoursChanged)
    Q_PROPERTY(QVariantList editNetworks READ editNetworksValue NOTIFY editNetworksChanged)
    Q_PROPERTY(bool editSaved READ editSaved WRITE setEditSaved NOTIFY editSavedChanged)
    Q_PROPERTY(QDateTime watchedReadyAt READ watchedReadyAtValue NOTIFY watchedReadyAtChanged)
    Q_PROPERTY(QString tarnelName READ tarnelName WRITE setTarnelName NOTIFY tarnelNameChanged)
    Q_PROPERTY(QVariant reinstallTarnelID READ reinstallTarnelIDValue NOTIFY reinstallTarnelIDChanged)
    Q_PROPERTY(QVariantList tarnels READ tarnelsValue NOTIFY tarnelsChanged)
    Q_PROPERTY(QVariantList drives READ drivesValue NOTIFY drivesChanged)
    Q_PROPERTY(QVariant selectedDrive READ selectedDriveValue NOTIFY selectedDriveChanged)
    Q_PROPERTY(bool saveImageFileInstead READ saveImageFileInstead WRITE setSaveImageFileInstead NOTIFY
                   saveImageFileInsteadChanged)
    Q_PROPERTY(bool showOptions READ showOptions WRITE setShowOptions NOTIFY showOptionsChanged)
    Q_PROPERTY(bool automaticInstallArmed READ automaticInstallArmed WRITE setAutomaticInstallArmed NOTIFY
                   automaticInstallArmedChanged)
    Q_PROPERTY(bool repeatOnInstallerBoot READ repeatOnInstallerBoot WRITE setRepeatOnInstallerBoot NOTIFY
                   repeatOnInstallerBootChanged)
    Q_PROPERTY(QString imageID READ imageID WRITE setImageID NOTIFY imageIDChanged)
    Q_PROPERTY(bool downloadUbuntu READ downloadUbuntu WRITE setDownloadUbuntu NOTIFY downloadUbuntuChanged)
    Q_PROPERTY(QUrl localISO READ localISOValue WRITE setLocalISOValue NOTIFY localISOChanged)
    Q_PROPERTY(QVariantList networks READ networksValue NOTIFY networksChanged)
    Q_PROPERTY(
        qint64 activationHours READ activationHours WRITE setActivationHours NOTIFY activationHoursChanged)
    Q_PROPERTY(QVariantList allowedHours READ allowedHoursValue NOTIFY allowedHoursChanged)
    Q_PROPERTY(QString workspaceName READ workspaceName NOTIFY workspaceNameChanged)
    Q_PROPERTY(QVariantList tickets READ ticketsValue NOTIFY ticketsChanged)
    Q_PROPERTY(bool provisioningReady READ provisioningReady NOTIFY provisioningReadyChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QVariantList steps READ stepsValue NOTIFY stepsChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage WRITE setErrorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QVariant result READ resultValue NOTIFY resultChanged)
    Q_PROPERTY(qint64 ubuntuDownloadBytes READ ubuntuDownloadBytes NOTIFY ubuntuDownloadBytesChanged)
    Q_PROPERTY(bool ubuntuDownloadRemoved READ ubuntuDownloadRemoved NOTIFY ubuntuDownloadRemovedChanged)
    Q_PROPERTY(QVariant writeResult READ writeResultValue NOTIFY writeResultChanged)
    Q_PROPERTY(QVariant watched READ watchedValue NOTIFY watchedChanged)
    Q_PROPERTY(bool showWelcome READ showWelcome WRITE setShowWelcome NOTIFY showWelcomeChanged)
    Q_PROPERTY(bool showWhatsNew READ showWhatsNew WRITE setShowWhatsNew NOTIFY showWhatsNewChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY checksChanged)
    Q_PROPERTY(QString blockingReason READ blockingReasonText NOTIFY checksChanged)
    Q_PROPERTY(QVariant currentWiFiNetwork READ currentWiFiNetworkValue NOTIFY currentWiFiNetworkChanged)

  public:
    // Sets the defaults, restores the watched install and the welcome flag, and starts the start-up task
    // (stored session, then the workspace refresh) on the next event-loop turn.
    explicit SetupModel(SetupPorts ports, QObject* parent = nullptr);
    ~SetupModel() override;

    // ---- Published fields: typed getters and setters
    // -------------------------------------------------------
    SetupMode mode() const { return mode_; }
    void setMode(SetupMode value);
    const std::optional<WizardStep>& wizard() const { return wizard_; }
    void setWizard(std::optional<WizardStep> value);
    const std::vector<tarnelsetup::TarnelUSB>& tarnelUSBs() const { return tarnelUSBs_; }
    void setTarnelUSBs(std::vector<tarnelsetup::TarnelUSB> value);
    const std::optional<tarnelsetup::TarnelUSB>& editingUSB() const { return editingUSB_; }
    void setEditingUSB(std::optional<tarnelsetup::TarnelUSB> value);
    const QString& editName() const { return editName_; }
    void setEditName(const QString& value);
    qint64 editHours() const { return editHours_; }
    void setEditHours(qint64 value);
    const std::vector<NetworkRow>& editNetworks() const { return editNetworks_; }
    void setEditNetworks(std::vector<NetworkRow> value);
    bool editSaved() const { return editSaved_; }
    void setEditSaved(bool value);
    const std::optional<tarnelsetup::Timestamp>& watchedReadyAt() const { return watchedReadyAt_; }
    void setWatchedReadyAt(std::optional<tarnelsetup::Timestamp> value);
    const QString& tarnelName() const { return tarnelName_; }
    void setTarnelName(const QString& value);
    const std::optional<QString>& reinstallTarnelID() const { return reinstallTarnelID_; }
    void setReinstallTarnelID(std::optional<QString> value);
    const std::vector<tarnelsetup::SetupTarnel>& tarnels() const { return tarnels_; }
    void setTarnels(std::vector<tarnelsetup::SetupTarnel> value);
    const std::vector<tarnelsetup::USBDrive>& drives() const { return drives_; }
    void setDrives(std::vector<tarnelsetup::USBDrive> value);
    const std::optional<tarnelsetup::USBDrive>& selectedDrive() const { return selectedDrive_; }
    void setSelectedDrive(std::optional<tarnelsetup::USBDrive> value);
    bool saveImageFileInstead() const { return saveImageFileInstead_; }
    void setSaveImageFileInstead(bool value);
    bool showOptions() const { return showOptions_; }
    void setShowOptions(bool value);
    bool automaticInstallArmed() const { return automaticInstallArmed_; }
    void setAutomaticInstallArmed(bool value);
    bool repeatOnInstallerBoot() const { return repeatOnInstallerBoot_; }
    void setRepeatOnInstallerBoot(bool value);
    const QString& imageID() const { return imageID_; }
    void setImageID(const QString& value);
    bool downloadUbuntu() const { return downloadUbuntu_; }
    void setDownloadUbuntu(bool value);
    const std::optional<std::filesystem::path>& localISO() const { return localISO_; }
    void setLocalISO(std::optional<std::filesystem::path> value);
    const std::vector<NetworkRow>& networks() const { return networks_; }
    void setNetworks(std::vector<NetworkRow> value);
    qint64 activationHours() const { return activationHours_; }
    void setActivationHours(qint64 value);
    const std::vector<std::int64_t>& allowedHours() const { return allowedHours_; }
    void setAllowedHours(std::vector<std::int64_t> value);
    const QString& workspaceName() const { return workspaceName_; }
    void setWorkspaceName(const QString& value);
    const std::vector<tarnelsetup::TicketSummary>& tickets() const { return tickets_; }
    void setTickets(std::vector<tarnelsetup::TicketSummary> value);
    bool provisioningReady() const { return provisioningReady_; }
    void setProvisioningReady(bool value);
    bool busy() const { return busy_; }
    void setBusy(bool value);
    const std::vector<WorkStep>& steps() const { return steps_; }
    void setSteps(std::vector<WorkStep> value);
    const QString& errorMessage() const { return errorMessage_; }
    void setErrorMessage(const QString& value);
    const std::optional<tarnelsetup::PreparationResult>& result() const { return result_; }
    void setResult(std::optional<tarnelsetup::PreparationResult> value);
    qint64 ubuntuDownloadBytes() const { return ubuntuDownloadBytes_; }
    void setUbuntuDownloadBytes(qint64 value);
    bool ubuntuDownloadRemoved() const { return ubuntuDownloadRemoved_; }
    void setUbuntuDownloadRemoved(bool value);
    const std::optional<tarnelsetup::USBWriteResult>& writeResult() const { return writeResult_; }
    void setWriteResult(std::optional<tarnelsetup::USBWriteResult> value);
    const std::optional<WatchedInstall>& watched() const { return watched_; }
    // Also stores the value under "TarnelSetup.watched" (removes the key when absent).
    void setWatched(std::optional<WatchedInstall> value);
    bool showWelcome() const { return showWelcome_; }
    void setShowWelcome(bool value);
    bool showWhatsNew() const { return showWhatsNew_; }
    void setShowWhatsNew(bool value);
    bool signedIn() const { return api_ != nullptr; }

    // ---- Unpublished state
    // -----------------------------------------------------------------------------------
    const std::filesystem::path& workingRoot() const { return workingRoot_; }
    std::int64_t accountGeneration() const { return accountGeneration_; }
    // The provisioning client of the signed-in session; null when signed out.
    const ProvisioningClientPtr& api() const { return api_; }
    // Sets api and publishes `signedIn` when that changes.
    void setAPI(ProvisioningClientPtr client);
    const std::optional<TaskHandle>& task() const { return task_; }
    const std::optional<TaskHandle>& watchTask() const { return watchTask_; }
    const std::shared_ptr<tarnelsetup::Cancellation>& cancellation() const { return cancellation_; }
    const SetupPorts& ports() const { return ports_; }
    AsyncRuntime& runtime() { return runtime_; }

    // ---- Lifecycle and derived values (setup_model_state.cpp)
    // ---------------------------------------------- Back to a clean wizard: cancels the run and the watch,
    // forgets the run's results and the watched install, ends a wizard start still waiting, and refreshes
    // the drive list. Keeps the mode, the Wi-Fi rows, the drive-step options, the USB editor's fields, the
    // account and the lists.
    Q_INVOKABLE void reset();
    // The first running step.
    std::optional<WorkStep> currentStep() const;
    // The reinstall target's name in reinstall mode; else tarnelName without leading and trailing tabs and
    // Unicode space separators (newlines stay).
    QString targetName() const;
    std::optional<tarnelsetup::SetupTarnel> reinstallTarnel() const;
    std::optional<tarnelsetup::SetupTarnel> watchedTarnel() const;
    // Watching, the Tarnel not listed, and more than 1200 s since the install started.
    bool watchIsOverdue() const;
    // The workspace's Tarnels page: on the signed-in origin when it is the service's own domain (or
    // 127.0.0.1), else on the service origin; with the watched Tarnel's id when it is listed.
    QString tarnelsWebURL() const;
    // The stored watched install when it started less than seven days ago; one dated in the future counts as
    // started now.
    std::optional<WatchedInstall> loadWatchedInstall() const;
    void saveWatchedInstall(const std::optional<WatchedInstall>& value);

    // ---- Drive list (setup_model_drives.cpp)
    // ----------------------------------------------------------------- Lists drives and installer USBs off
    // the main thread and publishes both; the last refresh to finish wins.
    QCoro::Task<> refreshDrives();

    // ---- Account and workspace (setup_model_account.cpp)
    // ----------------------------------------------------- Starts the browser sign-in and returns at once;
    // nothing while busy.
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void signOut();
    // The provisioning client with a freshly checked (and if need be renewed) session. Throws notAuthorized
    // when there is none or the account changed meanwhile; sign-in errors unchanged.
    QCoro::Task<ProvisioningClientPtr> authorizedAPI();
    // Workspace name, allowed hours, tickets and Tarnels from the service. Never throws.
    QCoro::Task<> refresh();
    // refresh(), then busy = false.
    QCoro::Task<> retryConnection();
    // Turns an installer ticket off, then refreshes.
    QCoro::Task<> turnOffUSB(QString ticketID);

    // ---- Messages and notifications (setup_model_messages.cpp)
    // ----------------------------------------------- A notification, only while the application is not
    // active.
    void postNotification(const QString& title, const QString& body);

    // ---- Later concerns (wizard, run, watch, USB editing, Wi-Fi memory) declare their members here
    // ----------

    // ---- Wizard navigation and links (setup_model_wizard.cpp)
    // A link's raw text (see setup_link.h); anything else, and every link while busy, is ignored silently.
    Q_INVOKABLE void openURL(const QString& url);
    // Reset, then the wizard at the name step (reinstall: at the network step for `tarnelID`), its Wi-Fi rows
    // the remembered networks. The wizard appears once those are read from the keyring (which may wait for
    // its unlock prompt); a later start, reset, sign-out or refresh that finds the reinstall target gone
    // wins over a start still reading.
    Q_INVOKABLE void startNew();
    Q_INVOKABLE void startReinstall(const QString& tarnelID);
    // One step back; from the first step (name, or network when reinstalling) out of the wizard. Keeps what
    // was typed.
    Q_INVOKABLE void back();
    // One step on; entering the drive step also refreshes the drive list; on the drive step,
    // startPreparation. Does not test canContinue (the screen disables its button).
    Q_INVOKABLE void continueWizard();
    // Appends a row named after this computer's current Wi-Fi network ("" when there is none or it is already
    // listed), unless 8 rows are listed. The row appears once the system has answered, unless a start,
    // reset, sign-out or vanished reinstall target came first.
    Q_INVOKABLE void addNetwork();
    // Fills the row's password with the one this computer keeps for the row's network, when it keeps one and
    // the row still names that network when the answer comes; else nothing, and no message.
    void fillPasswordFromMac(const QUuid& rowID);
    Q_INVOKABLE void fillPasswordFromMac(const QString& rowID);
    // The open panel for the user's own Ubuntu image; a confirmation turns the download off.
    Q_INVOKABLE void chooseUbuntuImage();
    // The name of the Wi-Fi network this computer is on, as last read (none: no Wi-Fi, or not read yet). It
    // is read again each time the wizard shows its network step, each time a row is added, and while the
    // network step shows, each time the rows change, the application becomes active or
    // currentWiFiNetworkMayHaveChanged is called; the rows offer "Use This Computer's Password" against it.
    const std::optional<QString>& currentWiFiNetwork() const { return currentWiFiNetwork_; }
    QVariant currentWiFiNetworkValue() const;
    // The system says its active connection changed: while the network step shows, read the name again.
    // Reads asked for while one is under way make one more read after it, so the last answer is the newest.
    Q_INVOKABLE void currentWiFiNetworkMayHaveChanged();

    // ---- Preparation run (setup_model_run.cpp)
    // The drive step's primary button and Try Again: nothing while busy or blocked; else clears the message
    // and results, settles the output (the save panel for an image file, where a cancel ends here; a
    // temporary image in "Installers" for a USB, nothing without a selected drive), lays out the steps, sets
    // busy and starts the run. The run sweeps leftovers of crashed runs, gets and checks the source image,
    // takes a ticket and its recovery key, builds the image and, for a USB, writes, verifies and ejects it;
    // then it remembers the Wi-Fi rows, stores the watched install and starts the watch. A failure (a cancel
    // included) deletes the temporary image, revokes the run's ticket and waits for that, marks the step and
    // shows the sentence; busy is cleared last either way, and the dock progress is cleared. Meanwhile the
    // run holds a record in the working folder (run_record.h) naming its ticket and its temporary folder
    // beside the output; it goes once the run has cleaned up, and a killed run's is dealt with at the next
    // start.
    Q_INVOKABLE void startPreparation();
    // The work screen's Cancel, and quitting: the run's cancellation and its task are cancelled, and the run
    // ends through its own failure path.
    void cancelRun();
    // A preparation run goes on (from startPreparation until its end, failed or not).
    bool runInProgress() const { return activeRun_.has_value(); }

    // ---- Wizard checks (setup_model_checks.cpp)
    // Whether the wizard's primary button is enabled on the current step.
    bool canContinue() const;
    // The first reason the wizard's final action cannot run, as the sentence the screens show.
    std::optional<QString> blockingReason() const;
    // The same for QML: "" when nothing blocks. Both are notified through checksChanged, which follows every
    // field they read.
    QString blockingReasonText() const { return blockingReason().value_or(QString()); }

    // ---- Wi-Fi memory (setup_model_wifi.cpp)
    // The remembered networks over this model's settings, keyring and Wi-Fi ports.
    WiFiMemory wifiMemory() const;

    // ---- Step list and overall progress (setup_model_steps.cpp)
    // The run's overall fraction 0...1 over the steps present (see step_list.h).
    double overallProgress() const;
    // The first step with `id`: its state, and its progress (none once done); then the dock progress is
    // redrawn. An unknown id changes nothing, the dock included.
    void setStep(const QString& id, StepState state, std::optional<double> progress = std::nullopt);
    // A preparation event: moves its step (download or prepare) only while that step is running.
    void handleStageProgress(std::string_view phase, std::optional<double> progress);
    // A writer event: write, verify and eject follow the writer's phase, whatever state they are in.
    void applyWriterPhase(tarnelsetup::USBWriteEvent::Phase phase, std::optional<double> progress);

    // ---- Kept Ubuntu downloads and leftovers of earlier runs (setup_model_downloads.cpp)
    // Deletes the kept and unfinished Ubuntu images in "Downloads" (not while busy), then says whether
    // nothing with a size is left.
    Q_INVOKABLE void removeUbuntuDownloads();
    // ubuntuDownloadBytes = the size of the regular files in "Downloads" (0 when it cannot be listed).
    Q_INVOKABLE void updateUbuntuDownloadSize();

    // ---- Install watch (setup_model_watch.cpp)
    // Cancels the running watch, then starts a new one when signed in, watching, and not ready more than
    // 900 s ago. The watch polls the Tarnel list (every 5 s while the application is active, else 30 s),
    // notes readiness once (a notification and the dock mark while in the background), and stops 900 s after
    // readiness, 10800 s after the install started, or when `watched` changes to another install.
    Q_INVOKABLE void startWatching();
    // Clears the dock mark, reads the current Wi-Fi network again (on the network step), refreshes the
    // drives, refreshes the workspace when idle and watching, and starts the watch unless one was started and
    // not cancelled (a watch that ended by itself stays ended).
    Q_INVOKABLE void appDidBecomeActive();

    // ---- Installer USB editing and eject (setup_model_usb_edit.cpp)
    // Opens the editor on `usb`: its name and networks, 24 hours when the workspace allows them (else its
    // first allowed value, else 24), nothing saved and no message.
    void beginEditing(const tarnelsetup::TarnelUSB& usb);
    // The same for the listed installer USB on `volume`; nothing when none is listed there.
    Q_INVOKABLE void beginEditing(const QString& volume);
    // Checks the editor's rows and the USB's environment (a message and nothing more when either fails),
    // then sets busy and starts the edit: a fresh ticket for the same target, its recovery key, the new
    // settings written to the USB, the old ticket turned off, the USB read again. A failure after the new
    // ticket exists turns that ticket off, unless the write may already have put it on the USB. Nothing
    // while busy or without an open editor.
    Q_INVOKABLE void saveEditedUSB();
    // Ejects `usb`; on success closes the editor and drops it from tarnelUSBs, else says so. Clears busy.
    QCoro::Task<> eject(tarnelsetup::TarnelUSB usb);
    // The USB settings screen's Eject: nothing while busy; else busy, then eject() of the open editor's USB.
    Q_INVOKABLE void ejectEditingUSB();

    // ---- QML forms of the published fields (setup_model_values.cpp)
    // ------------------------------------------
    QString modeText() const;
    void setModeText(const QString& value);
    QVariant wizardValue() const;
    void setWizardValue(const QVariant& value);
    QVariantList tarnelUSBsValue() const;
    QVariant editingUSBValue() const;
    QVariantList editNetworksValue() const;
    QDateTime watchedReadyAtValue() const;
    QVariant reinstallTarnelIDValue() const;
    QVariantList tarnelsValue() const;
    QVariantList drivesValue() const;
    QVariant selectedDriveValue() const;
    QUrl localISOValue() const;
    void setLocalISOValue(const QUrl& value);
    QVariantList networksValue() const;
    QVariantList allowedHoursValue() const;
    QVariantList ticketsValue() const;
    QVariantList stepsValue() const;
    QVariant resultValue() const;
    QVariant writeResultValue() const;
    QVariant watchedValue() const;

  signals:
    void modeChanged();
    void wizardChanged();
    void tarnelUSBsChanged();
    void editingUSBChanged();
    void editNameChanged();
    void editHoursChanged();
    void editNetworksChanged();
    void editSavedChanged();
    void watchedReadyAtChanged();
    void tarnelNameChanged();
    void reinstallTarnelIDChanged();
    void tarnelsChanged();
    void drivesChanged();
    void selectedDriveChanged();
    void saveImageFileInsteadChanged();
    void showOptionsChanged();
    void automaticInstallArmedChanged();
    void repeatOnInstallerBootChanged();
    void imageIDChanged();
    void downloadUbuntuChanged();
    void localISOChanged();
    void networksChanged();
    void activationHoursChanged();
    void allowedHoursChanged();
    void workspaceNameChanged();
    void ticketsChanged();
    void provisioningReadyChanged();
    void busyChanged();
    void stepsChanged();
    void errorMessageChanged();
    void resultChanged();
    void ubuntuDownloadBytesChanged();
    void ubuntuDownloadRemovedChanged();
    void writeResultChanged();
    void watchedChanged();
    void showWelcomeChanged();
    void showWhatsNewChanged();
    void signedInChanged();
    void checksChanged();
    void currentWiFiNetworkChanged();

  private:
    // Assigns and notifies when the value changed.
    template <class T>
    void assign(T& field, T value, void (SetupModel::*changed)()) {
        if (field == value) return;
        field = std::move(value);
        emit(this->*changed)();
    }
    // For values whose == is identity or missing (rows, tickets): notifies on every assignment.
    template <class T>
    void assignAlways(T& field, T value, void (SetupModel::*changed)()) {
        field = std::move(value);
        emit(this->*changed)();
    }

    // loadWatchedInstall, telling whether a start in the future was moved to now.
    std::optional<WatchedInstall> restoreWatchedInstall(bool& clamped) const;
    // The start-up task: a pending sign-out's delete, the stored session, then the first refresh.
    QCoro::Task<> startUp();
    QCoro::Task<> runSignIn();
    // After sign-out: marks a failed delete of the stored session, then, once a run it cancelled has revoked
    // its ticket and ended, revokes the old client's session.
    QCoro::Task<> finishSignOut(QFuture<Outcome<bool>> deletion, ProvisioningClientPtr previous);
    // Pool work: false when the store refused.
    static bool deleteStoredSession(MemberSignIn& signIn);
    // The current client when it already serves `session`, else a new one.
    ProvisioningClientPtr clientFor(const corvanememberauth::CorvaneMemberSession& session) const;
    void publishWorkspace(const tarnelsetup::ProvisioningIdentity& identity,
                          std::vector<tarnelsetup::TicketSummary> tickets,
                          std::vector<tarnelsetup::SetupTarnel> tarnels);

    // Makes checksChanged follow the fields the checks read (setup_model_checks.cpp; called once, by the
    // constructor).
    void connectChecks();

    // Steps (setup_model_steps.cpp): the first running step, else the first waiting one, becomes failed
    // (its progress stays); no dock redraw.
    void markFailedStep();
    // Removes what a crashed or killed run left in the working folder, after any sweep still going. Skipped
    // while busy, unless the run itself asks before it starts its work.
    QCoro::Task<> sweepLeftovers(bool forRun = false);
    // Revokes the tickets of killed runs that this workspace lists (origin and id), and forgets those that
    // have expired; a revocation that fails is tried again after a later refresh.
    QCoro::Task<> revokeOrphanedTickets();
    // Returns once neither a sweep nor a revocation of killed runs' tickets is in progress: both lock the run
    // records, and a record one of them holds reads to the other as a live run's.
    QCoro::Task<> runRecordsFree();

    // Preparation run (setup_model_run.cpp).
    QCoro::Task<> runPreparation(RunSnapshot run);
    // Deletes a temporary image, revokes the run's ticket (and waits), marks the step and shows the error.
    QCoro::Task<> failPreparation(const RunSnapshot& run, ProvisioningClientPtr client,
                                  std::optional<std::string> ticketID, std::exception_ptr error);
    void endRun();
    // Event handlers for pool work: each event reaches the main thread on its own and changes nothing
    // unless its run is still the active one.
    tarnelsetup::PreparationEventHandler stageEvents(std::uint64_t run);
    std::function<void(const tarnelsetup::USBWriteEvent&)> writerEvents(std::uint64_t run);

    // Wizard (setup_model_wizard.cpp).
    void startWizard(SetupMode mode, std::optional<QString> tarnelID, WizardStep step);
    QCoro::Task<> enterWizard(std::uint64_t start, WizardStep step);
    QCoro::Task<> appendNetworkRow(std::uint64_t generation);
    // Reads this computer's current Wi-Fi network whenever the wizard comes to its network step and, while it
    // is there, whenever the rows change (called once, by the constructor).
    void followNetworkStep();
    QCoro::Task<> readCurrentWiFiNetwork();
    // Pool work; nothing on any failure.
    static std::optional<QString> askCurrentWiFiNetwork(const std::shared_ptr<WiFiInfo>& wifi);
    void publishCurrentWiFiNetwork(std::optional<QString> name);
    QCoro::Task<> fillPassword(QUuid rowID, QString ssid);

    // Install watch (setup_model_watch.cpp).
    QCoro::Task<> watchLoop(TaskHandle handle);
    // Readiness was noted more than 900 s ago.
    bool readyLongAgo() const;
    // Publishes a poll's list and notes readiness the first time the watched Tarnel is ready.
    void publishWatchPoll(std::vector<tarnelsetup::SetupTarnel> tarnels, const WatchedInstall& watching);

    // USB editing (setup_model_usb_edit.cpp).
    struct USBEdit {
        std::string name;
        std::vector<tarnelsetup::WiFiNetwork> networks;
        std::int64_t hours = 24;
        tarnelsetup::TarnelUSB usb;
    };
    QCoro::Task<> runUSBEdit(USBEdit edit);

    SetupPorts ports_;
    AsyncRuntime runtime_;

    SetupMode mode_ = SetupMode::new_;
    std::optional<WizardStep> wizard_;
    std::vector<tarnelsetup::TarnelUSB> tarnelUSBs_;
    std::optional<tarnelsetup::TarnelUSB> editingUSB_;
    QString editName_;
    qint64 editHours_ = 24;
    std::vector<NetworkRow> editNetworks_;
    bool editSaved_ = false;
    std::optional<tarnelsetup::Timestamp> watchedReadyAt_;
    QString tarnelName_;
    std::optional<QString> reinstallTarnelID_;
    std::vector<tarnelsetup::SetupTarnel> tarnels_;
    std::vector<tarnelsetup::USBDrive> drives_;
    std::optional<tarnelsetup::USBDrive> selectedDrive_;
    bool saveImageFileInstead_ = false;
    bool showOptions_ = false;
    bool automaticInstallArmed_ = true;
    bool repeatOnInstallerBoot_ = false;
    QString imageID_;
    bool downloadUbuntu_ = true;
    std::optional<std::filesystem::path> localISO_;
    std::vector<NetworkRow> networks_;
    std::optional<QString> currentWiFiNetwork_;
    qint64 activationHours_ = 24;
    std::vector<std::int64_t> allowedHours_{1, 24, 72, 168};
    QString workspaceName_;
    std::vector<tarnelsetup::TicketSummary> tickets_;
    bool provisioningReady_ = false;
    bool busy_ = false;
    std::vector<WorkStep> steps_;
    QString errorMessage_;
    std::optional<tarnelsetup::PreparationResult> result_;
    qint64 ubuntuDownloadBytes_ = 0;
    bool ubuntuDownloadRemoved_ = false;
    std::optional<tarnelsetup::USBWriteResult> writeResult_;
    std::optional<WatchedInstall> watched_;
    bool showWelcome_ = false;
    bool showWhatsNew_ = false;

    std::filesystem::path workingRoot_;
    std::int64_t accountGeneration_ = 0;
    ProvisioningClientPtr api_;
    std::optional<TaskHandle> task_;
    std::optional<TaskHandle> watchTask_;
    std::shared_ptr<tarnelsetup::Cancellation> cancellation_;
    // The last sign-out's delete of the stored session, which a sign-in waits for.
    std::optional<QFuture<Outcome<bool>>> signOutDelete_;
    // Runs started so far, and the one going (none between runs).
    std::uint64_t runs_ = 0;
    std::optional<std::uint64_t> activeRun_;
    // Finished when the active run ends (endRun), for work that must come after it.
    std::shared_ptr<QPromise<Outcome<void>>> runEnded_;
    // The last sweep of leftovers and the last revocation of killed runs' tickets (see runRecordsFree).
    std::optional<QFuture<Outcome<int>>> sweep_;
    std::optional<QFuture<Outcome<void>>> orphanRevocation_;
    // The running run's record in the working folder (none between runs, or when it could not be made).
    std::shared_ptr<RunRecord> runRecord_;
    // Tickets of killed runs are being revoked.
    bool revokingOrphans_ = false;
    // Raised by every wizard start, reset, sign-out and refresh that finds the reinstall target gone: a start
    // or an added row still waiting for the system publishes nothing once it has moved on.
    std::uint64_t wizardGeneration_ = 0;
    // A read of the current Wi-Fi network is under way; another was asked for since it began.
    bool readingWiFiNetwork_ = false;
    bool wifiNetworkReadAsked_ = false;
};

}  // namespace tarnelapp
