// SettingsStore: the application's small key-value settings (the user defaults). The production one is
// QSettings with fixed organisation and application names. Main thread only; reads and writes are quick and
// never throw. An absent key reads as an invalid QVariant.
#pragma once

#include <QString>
#include <QVariant>

namespace tarnelapp {

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual QVariant value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
};

}  // namespace tarnelapp
