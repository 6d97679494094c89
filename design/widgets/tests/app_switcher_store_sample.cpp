/*
 * Each make call pairs a fresh in-memory store with an app switcher store over it and keeps both
 * in made_. Every write to any of these memories raises the sample's one shared counter and emits
 * its written signal.
 */
#include "app_switcher_store_sample.h"

#include <QtQml/qqml.h>
#include <QQmlEngine>

namespace corvanedesign {

void AppSwitcherStoreSample::MemoryStore::setValue(const QString& key, const QVariant& value) {
    values_.insert(key, value);
    owner_.writes_ += 1;
    emit owner_.written();
}

CVAppSwitcherStore* AppSwitcherStoreSample::make(const QString& prefix) {
    auto memory = std::make_unique<MemoryStore>(*this);
    auto store = std::make_unique<CVAppSwitcherStore>(prefix, *memory);
    // The sample keeps the store: QML must not collect it.
    QQmlEngine::setObjectOwnership(store.get(), QQmlEngine::CppOwnership);
    made_.push_back({std::move(memory), std::move(store)});
    // The pointer stays valid for the sample's lifetime: when made_ grows, it moves the
    // unique_ptrs, while the stores themselves stay where they are.
    return made_.back().store.get();
}

}  // namespace corvanedesign

static void registerAppSwitcherStoreSample() {
    qmlRegisterType<corvanedesign::AppSwitcherStoreSample>("CorvaneDesignSamples", 1, 0,
                                                           "AppSwitcherStoreSample");
}
// Registers the QML type when the binary loads, before any test imports the module.
Q_CONSTRUCTOR_FUNCTION(registerAppSwitcherStoreSample)
