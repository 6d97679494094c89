/*
 * Decides how the row for a downloaded Ubuntu image appears. downloadRowForm classifies the
 * model's byte count and removed flag as kept, removed or none, and each shows* property compares
 * against that one form. shown asks the model to measure the download again, and remove asks it to
 * delete the download.
 */
#include "tarnelsetupui/ubuntu_download_row_state.h"

#include "tarnelsetupui/formatting.h"

namespace tarnelsetup::ui {

using tarnelapp::SetupModel;

DownloadRowForm downloadRowForm(qint64 bytes, bool removed) {
    // Any positive size wins over the removed flag. If bytes is 0 or negative, removed true gives
    // removed and removed false gives none.
    if (bytes >= 1) return DownloadRowForm::kept;
    return removed ? DownloadRowForm::removed : DownloadRowForm::none;
}

QString downloadSizeLine(qint64 bytes) {
    return QStringLiteral("Ubuntu download · ") + fileByteCountText(bytes);
}

UbuntuDownloadRowState::UbuntuDownloadRowState(QObject* parent) : ModelViewState(parent) {}

DownloadRowForm UbuntuDownloadRowState::form() const {
    return model_ ? downloadRowForm(model_->ubuntuDownloadBytes(), model_->ubuntuDownloadRemoved())
                  : DownloadRowForm::none;
}

bool UbuntuDownloadRowState::showsRow() const {
    return form() != DownloadRowForm::none;
}

bool UbuntuDownloadRowState::showsKept() const {
    return form() == DownloadRowForm::kept;
}

bool UbuntuDownloadRowState::showsRemoved() const {
    return form() == DownloadRowForm::removed;
}

QString UbuntuDownloadRowState::sizeLine() const {
    return model_ ? downloadSizeLine(model_->ubuntuDownloadBytes()) : QString();
}

bool UbuntuDownloadRowState::removeEnabled() const {
    return model_ && !model_->busy();
}

void UbuntuDownloadRowState::shown() {
    if (model_) model_->updateUbuntuDownloadSize();
}

void UbuntuDownloadRowState::remove() {
    if (model_) model_->removeUbuntuDownloads();
}

}  // namespace tarnelsetup::ui
