// The per-user key-value store the app switcher store persists to, and its QSettings implementation.
//
// A key holds a string, a list of strings or a map of strings to values; value() gives back what setValue()
// wrote (a list may come back as a QStringList or a QVariantList) and an invalid QVariant for a key never
// written. Writes are not checked for success. Call from one thread at a time.
#pragma once

#include <QString>
#include <QVariant>

class QSettings;

namespace corvanedesign {

class CVKeyValueStore {
  public:
    virtual ~CVKeyValueStore() = default;
    virtual QVariant value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
};

class CVSettingsKeyValueStore : public CVKeyValueStore {
  public:
    // `settings` must outlive this store.
    explicit CVSettingsKeyValueStore(QSettings& settings) : settings_(settings) {}

    QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;

  private:
    QSettings& settings_;
};

}  // namespace corvanedesign
