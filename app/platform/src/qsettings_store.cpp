/*
 * Keeps settings in an INI file through QSettings, either at the app's user-scope location or in a
 * given file, and writes each change to disk at once.
 */
#include "tarnelplatform/qsettings_store.h"

namespace tarnelplatform {

QSettingsStore::QSettingsStore()
    : settings_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvane"),
                QStringLiteral("CorvaneTarnelSetup")) {}

QSettingsStore::QSettingsStore(const QString& file) : settings_(file, QSettings::IniFormat) {}

void QSettingsStore::setValue(const QString& key, const QVariant& value) {
    settings_.setValue(key, value);
    // Syncing after every change puts it on disk without waiting for the store to be destroyed.
    settings_.sync();
}

void QSettingsStore::remove(const QString& key) {
    settings_.remove(key);
    settings_.sync();
}

}  // namespace tarnelplatform
