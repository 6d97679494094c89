// AppSwitcherStoreSample: app switcher stores for the Quick tests, each over its own in-memory key-value
// store that counts writes. QML: `import CorvaneDesignSamples`, `AppSwitcherStoreSample { id: sample }`, then
// `sample.make("prefix")`; `sample.writes` counts the writes of every store it made. The sample owns the
// stores. Main thread.
#pragma once

#include <QHash>
#include <QObject>

#include <memory>
#include <vector>

#include "corvanedesign/cv_app_switcher_store.h"

namespace corvanedesign {

class AppSwitcherStoreSample : public QObject {
    Q_OBJECT
    Q_PROPERTY(int writes READ writes NOTIFY written)
  public:
    using QObject::QObject;

    Q_INVOKABLE corvanedesign::CVAppSwitcherStore* make(const QString& prefix);
    int writes() const { return writes_; }

  signals:
    void written();

  private:
    class MemoryStore : public CVKeyValueStore {
      public:
        explicit MemoryStore(AppSwitcherStoreSample& owner) : owner_(owner) {}
        QVariant value(const QString& key) const override { return values_.value(key); }
        void setValue(const QString& key, const QVariant& value) override;

      private:
        AppSwitcherStoreSample& owner_;
        QHash<QString, QVariant> values_;
    };

    // Each store is destroyed before the memory it reads.
    struct Made {
        std::unique_ptr<MemoryStore> memory;
        std::unique_ptr<CVAppSwitcherStore> store;
    };
    std::vector<Made> made_;
    int writes_ = 0;
};

}  // namespace corvanedesign
