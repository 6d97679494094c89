// SetupModel: the kept Ubuntu downloads, and the sweep of what earlier runs left behind.
#include "tarnelapp/setup_model.h"
#include "tarnelapp/working_folder.h"

namespace tarnelapp {

void SetupModel::removeUbuntuDownloads() {
    if (busy_) return;
    removeUbuntuDownloadFiles(workingRoot_);
    updateUbuntuDownloadSize();
    setUbuntuDownloadRemoved(ubuntuDownloadBytes_ == 0);
}

void SetupModel::updateUbuntuDownloadSize() {
    setUbuntuDownloadBytes(ubuntuDownloadSize(workingRoot_));
}

QCoro::Task<> SetupModel::sweepLeftovers(bool forRun) {
    // Outside a run, busy work may own those folders (a USB edit makes a recovery key).
    if (busy_ && !forRun) co_return;
    co_await runRecordsFree();
    const auto root = workingRoot_;
    auto sweeping = runtime_.start([root] { return sweepRunLeftovers(root); });
    sweep_ = sweeping;
    co_await runtime_.wait(sweeping);
}

QCoro::Task<> SetupModel::runRecordsFree() {
    // Each wait lets other work start: look again until both are idle at the same time. Their own failures
    // are not this caller's.
    for (;;) {
        try {
            if (sweep_ && !sweep_->isFinished()) {
                auto sweeping = *sweep_;
                co_await runtime_.wait(sweeping);
            } else if (orphanRevocation_ && !orphanRevocation_->isFinished()) {
                auto revoking = *orphanRevocation_;
                co_await runtime_.wait(revoking);
            } else {
                co_return;
            }
        } catch (...) {
        }
    }
}

}  // namespace tarnelapp
