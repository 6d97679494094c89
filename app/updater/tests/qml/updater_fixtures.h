// UpdaterFixtures: updaters in every state the views show, for the Quick tests. The started ones check one of
// two local HTTPS feeds: one offering a newer version signed with the build's key, one that never answers (so
// a check stays running). Owns everything it makes; main thread only.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "tarnelupdater/tarnel_updater.h"

namespace tarnelupdater {

class UpdaterFixtures : public QObject {
    Q_OBJECT

  public:
    UpdaterFixtures();
    ~UpdaterFixtures() override;

    // `state`: "notStarted", "testSession", "noKey", "newerFeed" (started) or "silentFeed" (started).
    Q_INVOKABLE tarnelupdater::TarnelUpdater* updater(const QString& state);
    // The release page the newer feed offers.
    Q_INVOKABLE QString releasePage() const;

  private:
    struct Servers;
    std::unique_ptr<Servers> servers_;
};

}  // namespace tarnelupdater
