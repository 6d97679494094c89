#include "corvanedesign/cv_key_value_store.h"

#include <QSettings>
#include <QStringList>

namespace corvanedesign {

QVariant CVSettingsKeyValueStore::value(const QString& key) const {
    return settings_.value(key);
}

void CVSettingsKeyValueStore::setValue(const QString& key, const QVariant& value) {
    // An INI file reads a one-entry QStringList back as a plain string; a QVariantList keeps its type.
    if (value.typeId() == QMetaType::QStringList) {
        settings_.setValue(key, value.toList());
        return;
    }
    settings_.setValue(key, value);
}

}  // namespace corvanedesign
