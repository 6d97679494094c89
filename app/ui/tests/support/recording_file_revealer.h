// RecordingFileRevealer: the file revealer of the screens' tests and the screens program; it only records
// each path it is asked to reveal, in order. Main thread.
#pragma once

#include <QStringList>

#include "tarnelsetupui/file_revealer.h"

namespace tarnelsetup::ui::testing {

class RecordingFileRevealer : public FileRevealer {
    Q_OBJECT
    Q_PROPERTY(QStringList revealed READ revealed NOTIFY revealedChanged)

  public:
    using FileRevealer::FileRevealer;
    const QStringList& revealed() const { return revealed_; }

  signals:
    void revealedChanged();

  protected:
    void revealItem(const QString& path) override;

  private:
    QStringList revealed_;
};

}  // namespace tarnelsetup::ui::testing
