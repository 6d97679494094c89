// SetupModel: the preparation run, from the wizard's last button to a written USB or a saved image file.
#include <system_error>
#include <utility>

#include "tarnelapp/outside_text.h"
#include "tarnelapp/run_record.h"
#include "tarnelapp/setup_model.h"
#include "tarnelapp/user_message.h"
#include "tarnelapp/user_texts.h"
#include "tarnelapp/working_folder.h"
#include "tarnelsetup/preparation_request.h"
#include "tarnelsetup/setup_failure.h"

namespace tarnelapp {

namespace {

// Keys of the steps that the run marks through setStep.
const QString kDownloadStep = QStringLiteral("download");
const QString kPrepareStep = QStringLiteral("prepare");
const QString kEjectStep = QStringLiteral("eject");

// Errors are swallowed, so a file that was never made or is already gone is not a failure.
void removeQuietly(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

}  // namespace

void SetupModel::startPreparation() {
    // Checked again because state may have changed since the button was enabled.
    if (blockingReason() || busy_) return;
    setErrorMessage(QString());
    setResult(std::nullopt);
    setWriteResult(std::nullopt);
    // When no catalog row matches imageID_, the method returns with the earlier results already
    // cleared.
    const auto image = tarnelsetup::findImage(ports_.catalog, imageID_.toStdString());
    if (!image) return;  // the wizard offers catalog rows only
    RunSnapshot run;
    if (saveImageFileInstead_) {
        auto chosen = ports_.savePanel->chooseSaveFile(suggestedImageFileName(image->architecture),
                                                       texts::kSaveImageMessage);
        // The panel is modal but the event loop ran: another start may have won meanwhile.
        if (!chosen || busy_) return;
        run.output = std::move(*chosen);
    } else {
        if (!selectedDrive_) return;
        std::error_code ignored;
        // Errors are ignored: the start goes on whether or not the folder could be made.
        std::filesystem::create_directories(workingRoot_ / kInstallersFolder, ignored);
        run.output = temporaryInstallerPath(workingRoot_);
        // A drive is set only for a USB run; runPreparation writes and ejects only when run.drive
        // is present.
        run.drive = selectedDrive_;
    }
    for (const auto& row : networks_) run.networks.push_back(wifiNetwork(row));
    run.image = *image;
    run.name = targetName().toStdString();
    // A leftover ID from reinstall mode is not sent in new mode.
    if (mode_ == SetupMode::reinstall && reinstallTarnelID_)
        run.reinstallTarget = reinstallTarnelID_->toStdString();
    run.activationHours = activationHours_;
    run.ownImage = localISO_;
    run.download = downloadUbuntu_;
    run.installation = installationPolicy(automaticInstallArmed_, repeatOnInstallerBoot_);
    run.workingRoot = workingRoot_;
    // Each run gets a fresh Cancellation. Reusing a token cancelled by the last run or by reset()
    // would stop the new run at its first check.
    cancellation_ = std::make_shared<tarnelsetup::Cancellation>();
    run.cancellation = cancellation_;
    // activeRun_ is the filter that stageEvents and writerEvents apply, so late progress from an
    // earlier run cannot move this run's steps.
    run.run = ++runs_;
    activeRun_ = run.run;
    // endRun fulfils this promise on both the success path and the failure path.
    runEnded_ = std::make_shared<QPromise<Outcome<void>>>();
    runEnded_->start();
    setSteps(makeStepList(run.download, !run.savesImageFile()));
    setBusy(true);
    // The snapshot is moved into the task, so wizard edits made during the run do not change what
    // is built.
    task_ = runtime_.spawn([this, run = std::move(run)](TaskHandle) { return runPreparation(run); });
}

void SetupModel::cancelRun() {
    // Both the token that pool work checks and the coroutine task itself are cancelled.
    if (cancellation_) cancellation_->cancel();
    if (task_) task_->cancel();
}

QCoro::Task<> SetupModel::runPreparation(RunSnapshot run) {
    const auto stop = runtime_.stopToken();
    const auto cancellation = run.cancellation;
    const auto engine = ports_.engine;
    const auto stage = stageEvents(run.run);
    // These are declared outside the try so that the failure path knows whether a ticket exists to
    // revoke.
    ProvisioningClientPtr client;
    std::optional<tarnelsetup::EnrollmentTicket> ticket;
    std::exception_ptr failure;
    try {
        // forRun is true because busy_ was set before this task was spawned; without it the sweep
        // would return at once.
        co_await sweepLeftovers(true);
        // Held until the run has cleaned up after itself, so that a killed run is cleaned up at the next
        // start.
        auto beginning = runtime_.start([root = run.workingRoot]() -> std::shared_ptr<RunRecord> {
            try {
                return std::make_shared<RunRecord>(RunRecord::begin(root));
            } catch (const std::system_error&) {
                return nullptr;  // the engine cannot work in that working folder either
            }
        });
        // This can be null when the working folder is unusable, so every use below checks it.
        runRecord_ = co_await runtime_.wait(beginning);
        const auto record = runRecord_;
        // Unlike canContinue's name-only check, this validates the networks too; a problem throws
        // into the failure path.
        tarnelsetup::PreparationRequest::validateTarnelSettings(run.name, run.networks);
        setStep(kDownloadStep, StepState::running);
        std::filesystem::path source;
        if (run.download) {
            auto fetching = runtime_.start([download = ports_.ubuntuDownload, image = run.image,
                                            cache = run.workingRoot / kDownloadsFolder, cancellation, stage] {
                return download->fetch(image, cache, *cancellation, stage);
            });
            source = co_await runtime_.wait(fetching);
        } else {
            // Without a download, a missing local image fails the run.
            if (!run.ownImage) tarnelsetup::fail(tarnelsetup::SetupFailure::unsupportedImage);
            source = *run.ownImage;
        }
        auto checking = runtime_.start([engine, source, image = run.image, cancellation, stage] {
            engine->verifySource(source, image, *cancellation, stage);
        });
        co_await runtime_.wait(checking);
        setStep(kDownloadStep, StepState::done);
        setStep(kPrepareStep, StepState::running);
        cancellation->check();

        // A Cancel pressed during verification has already ended the run at the check above,
        // before any session work.
        client = co_await authorizedAPI();
        // A Cancel during the session check must not make a ticket only to revoke it.
        cancellation->check();
        // Each attempt gets a new request ID.
        auto creating = runtime_.start([client, run, stop, requestId = newUUIDString()] {
            return client->createTicket(run.name, run.activationHours, requestId, run.allowsReinstall(),
                                        run.reinstallTarget, stop);
        });
        ticket = co_await runtime_.wait(creating);
        // Only now is a cancel that came while the ticket was made honoured, so the new ticket is revoked.
        cancellation->check();
        auto keying =
            runtime_.start([keys = ports_.recoveryKeys, ticket = *ticket, record, origin = client->origin()] {
                // The ticket is noted before key creation. A run killed after this point leaves
                // the ID, origin and expiry that revokeOrphanedTickets needs.
                if (record) record->noteTicket(ticket.id, origin, ticket.expiresAt);
                return keys->loadOrCreatePublicKey(ticket.id);
            });
        const auto publicKey = co_await runtime_.wait(keying);

        // A name returned on the ticket takes precedence over the typed name.
        const tarnelsetup::PreparationRequest request(
            run.image.id, source.string(), run.output.string(), ticket->tarnelName.value_or(run.name),
            *ticket, run.networks, false, run.installation, std::nullopt, publicKey, std::nullopt);
        auto preparing = runtime_.start([engine, request, jobs = run.workingRoot / kJobsFolder,
                                         catalog = ports_.catalog, cancellation, stage, record] {
            return engine->prepare(request, jobs, catalog, *cancellation, stage,
                                   [record](const std::filesystem::path& folder) {
                                       if (record) record->noteOutputFolder(folder);
                                   });
        });
        const auto prepared = co_await runtime_.wait(preparing);
        setResult(prepared);
        // The Wi-Fi rows are remembered only after a successful build, so a failed run stores no
        // passwords.
        const auto memory = wifiMemory();
        co_await memory.save(runtime_, networks_);
        setStep(kPrepareStep, StepState::done);

        if (run.drive) {
            auto writing = runtime_.start([drives = ports_.drives, prepared, drive = *run.drive, cancellation,
                                           events = writerEvents(run.run)] {
                return drives->write(prepared.path, drive, prepared.sha256, *cancellation, events);
            });
            const auto written = co_await runtime_.wait(writing);
            setWriteResult(written);
            // A drive that was written but not ejected is marked for attention, not treated as a
            // failure.
            setStep(kEjectStep, written.ejected ? StepState::done : StepState::attention);
            // Only the temporary installer image is removed. A saved image file never reaches this
            // point, because run.drive is empty then.
            removeQuietly(prepared.path);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure handling runs outside the catch block because C++ forbids co_await inside a
    // handler.
    if (failure) {
        std::optional<std::string> ticketID;
        if (ticket) ticketID = ticket->id;
        co_await failPreparation(run, client, ticketID, failure);
        co_return;
    }

    if (runRecord_) runRecord_->finish();
    setNetworks({});
    setWatchedReadyAt(std::nullopt);
    // On this path ticket is always set, because createTicket returned before the run could get
    // here.
    setWatched(WatchedInstall{ticket->id, ticket->tarnelName.value_or(run.name), run.reinstallTarget,
                              ports_.clock->now(), writeResult_, automaticInstallArmed_});
    ports_.dockTile->updateDockTileProgress(0, true);
    if (run.savesImageFile()) {
        postNotification(QString::fromUtf8(texts::kImageReadyTitle),
                         QString::fromUtf8(texts::kImageReadyBody));
    } else {
        postNotification(QString::fromUtf8(texts::kUSBReadyTitlePrefix) +
                             oneLineName(QString::fromStdString(run.name)) +
                             QString::fromUtf8(texts::kUSBReadyTitleSuffix),
                         QString::fromUtf8(texts::kUSBReadyBody));
    }
    // busy_ stays true until endRun, so no second run can start while refresh and watching begin.
    co_await refresh();
    startWatching();
    endRun();
}

QCoro::Task<> SetupModel::failPreparation(const RunSnapshot& run, ProvisioningClientPtr client,
                                          std::optional<std::string> ticketID, std::exception_ptr error) {
    // The temporary image holds the Wi-Fi passwords and a live pairing code: it goes before the revocation,
    // which may outlast a quit's wait (a file the user chose is never deleted; the engine refuses to replace
    // one that exists).
    if (!run.savesImageFile()) removeQuietly(run.output);
    bool ticketLeft = false;
    // A failure before createTicket returned leaves no ticket, so no revocation is attempted. For
    // example, a checksum failure in verifySource revokes nothing.
    if (client && ticketID) {
        auto revoking = runtime_.start([client, id = *ticketID, stop = runtime_.stopToken()] {
            try {
                client->revokeTicket(id, stop);
                return false;
            } catch (...) {
                return true;
            }
        });
        // The result is true when revocation threw, meaning the ticket is still live.
        ticketLeft = co_await runtime_.wait(revoking);
    }
    // A ticket that could not be revoked keeps its record, so that a later start revokes it; so does one
    // whose revocation the end of the process cut short, since this is then never reached.
    if (runRecord_ && !ticketLeft) runRecord_->finish();
    setResult(std::nullopt);
    markFailedStep();
    setErrorMessage(userMessage(error));
    ports_.dockTile->updateDockTileProgress(0, true);
    endRun();
}

// Clearing activeRun_ first makes any queued progress events for this run be dropped.
void SetupModel::endRun() {
    runRecord_.reset();
    activeRun_.reset();
    setBusy(false);
    task_.reset();
    // std::exchange makes the promise finish at most once; a second endRun finds it already null.
    if (const auto ended = std::exchange(runEnded_, nullptr)) {
        ended->addResult(Outcome<void>::ofValue());
        ended->finish();
    }
}

tarnelsetup::PreparationEventHandler SetupModel::stageEvents(std::uint64_t run) {
    // Events come from pool work. They are posted back through the runtime and compared with
    // activeRun_ only on delivery, so a run that ended in between is ignored.
    return [this, runtime = &runtime_, run](const tarnelsetup::PreparationEvent& event) {
        runtime->post([this, run, phase = event.phase, progress = event.progress] {
            if (activeRun_ == run) handleStageProgress(phase, progress);
        });
    };
}

std::function<void(const tarnelsetup::USBWriteEvent&)> SetupModel::writerEvents(std::uint64_t run) {
    // The same filtering applies to drive write events.
    return [this, runtime = &runtime_, run](const tarnelsetup::USBWriteEvent& event) {
        runtime->post([this, run, event] {
            if (activeRun_ == run) applyWriterPhase(event.phase, event.progress);
        });
    };
}

}  // namespace tarnelapp
