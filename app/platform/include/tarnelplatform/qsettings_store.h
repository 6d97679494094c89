// QSettingsStore: the settings port over QSettings, in the INI file of the organisation "Corvane" and the
// application "CorvaneTarnelSetup" under $XDG_CONFIG_HOME (or a given file, for tests). Each write is synced
// at once, so a crash right after cannot lose it. Main thread only.
#pragma once

#include <QSettings>
#include <QString>

#include "tarnelapp/settings_store.h"

namespace tarnelplatform {

class QSettingsStore : public tarnelapp::SettingsStore {
  public:
    QSettingsStore();
    explicit QSettingsStore(const QString& file);

    QVariant value(const QString& key) const override { return settings_.value(key); }
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;

  private:
    mutable QSettings settings_;
};

}  // namespace tarnelplatform
