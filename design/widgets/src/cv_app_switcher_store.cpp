/*
 * Keeps the switcher's apps, its sort order, the recently picked app ids and one selection per
 * key. All but the apps are persisted in a CVKeyValueStore under keys built from a prefix. The
 * constructor reads back the stored sort, recents and selections, and setApps later prunes the
 * selections and recents that name apps no longer present. Each change to sort, apps, recents or
 * selections emits willChange before the field changes and a specific signal after it. The
 * QVariant-taking methods wrap the typed ones for QML, with a null QVariant standing for no id.
 */
#include "corvanedesign/cv_app_switcher_store.h"

#include <QSet>

#include "corvanedesign/cv_app_switcher_order.h"
#include "corvanedesign/qml_optional.h"
#include "variant_number.h"

namespace corvanedesign {

namespace {

QVariant optionalVariant(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant();
}

QVariantList appList(const QList<CVAppSwitcherApp>& apps) {
    QVariantList list;
    for (const CVAppSwitcherApp& app : apps) {
        list.append(QVariant::fromValue(app));
    }
    return list;
}

// Accepts a QStringList or a QVariantList of strings. Any other type, or a single element that is
// not a string, gives an empty list.
QStringList readStringList(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList();
    }
    if (value.typeId() != QMetaType::QVariantList) {
        return {};
    }
    QStringList strings;
    for (const QVariant& entry : value.toList()) {
        if (entry.typeId() != QMetaType::QString) {
            return {};
        }
        strings.append(entry.toString());
    }
    return strings;
}

// The whole map or nothing: one value that is not a string makes the stored selections unusable.
QMap<QString, QString> readStringMap(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantMap) {
        return {};
    }
    QMap<QString, QString> strings;
    const QVariantMap map = value.toMap();
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        if (entry.value().typeId() != QMetaType::QString) {
            return {};
        }
        strings.insert(entry.key(), entry.value().toString());
    }
    return strings;
}

}  // namespace

CVAppSwitcherStore::CVAppSwitcherStore(QString prefix, CVKeyValueStore& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults), prefix_(std::move(prefix)) {
    // A stored sort that is not a string leaves sort_ at its initial value. A string that names no
    // known sort falls back to needsUpdate.
    const QVariant storedSort = defaults_.value(key(".sort"));
    if (storedSort.typeId() == QMetaType::QString) {
        const auto sort = appSwitcherSortFromRaw(storedSort.toString());
        sort_ = sort.value_or(CVAppSwitcherSort::needsUpdate);
    }
    recentIDs_ = readStringList(defaults_.value(key(".recents")));
    selections_ = readStringMap(defaults_.value(key(".selections")));
}

void CVAppSwitcherStore::setSort(CVAppSwitcherSort sort) {
    if (sort == sort_) {
        return;
    }
    // willChange is emitted while sort_ still holds the old value, so listeners see the state both
    // before and after.
    emit willChange();
    sort_ = sort;
    defaults_.setValue(key(".sort"), rawValue(sort_));
    emit sortChanged();
}

void CVAppSwitcherStore::assignApps(const QList<CVAppSwitcherApp>& apps) {
    emit willChange();
    apps_ = apps;
    emit appsChanged();
}

void CVAppSwitcherStore::setRecentIDs(const QStringList& recentIDs) {
    // Changes memory only; callers persist the list with writeRecents when the stored copy must
    // follow.
    emit willChange();
    recentIDs_ = recentIDs;
    emit recentIDsChanged();
}

void CVAppSwitcherStore::setSelections(const QMap<QString, QString>& selections) {
    // Replaces the selections in memory without writing them to defaults_.
    assignSelections(selections);
}

void CVAppSwitcherStore::assignSelections(const QMap<QString, QString>& selections) {
    emit willChange();
    selections_ = selections;
    emit selectionsChanged();
}

void CVAppSwitcherStore::setApps(const QList<CVAppSwitcherApp>& apps) {
    // Drops the selections and recents that name apps missing from the new list. A selection of
    // allAppsID is kept whatever the apps are.
    assignApps(apps);
    QSet<QString> ids;
    for (const CVAppSwitcherApp& app : apps_) {
        ids.insert(app.id);
    }
    QMap<QString, QString> kept;
    for (auto entry = selections_.cbegin(); entry != selections_.cend(); ++entry) {
        if (entry.value() == allAppsID || ids.contains(entry.value())) {
            kept.insert(entry.key(), entry.value());
        }
    }
    // Entries are only ever removed here, so a size difference means something was pruned.
    const bool removedSelection = kept.size() != selections_.size();
    if (removedSelection) {
        assignSelections(kept);
    }
    QStringList recents;
    // Filtering keeps the order of recentIDs_: recents [b, a, c] with apps a and b become [b, a].
    for (const QString& id : recentIDs_) {
        if (ids.contains(id)) {
            recents.append(id);
        }
    }
    if (recents != recentIDs_) {
        setRecentIDs(recents);
        writeRecents();
    }
    if (removedSelection) {
        writeSelections();
    }
}

void CVAppSwitcherStore::setAppList(const QVariantList& apps) {
    QList<CVAppSwitcherApp> converted;
    for (const QVariant& app : apps) {
        converted.append(CVAppSwitcherApp::fromVariant(app));
    }
    setApps(converted);
}

std::optional<QString> CVAppSwitcherStore::selectedID(const QString& key) const {
    // A key with no entry gives nullopt. Otherwise the stored id is returned as it is, and it may
    // be allAppsID.
    const auto found = selections_.constFind(key);
    if (found == selections_.cend()) {
        return std::nullopt;
    }
    return *found;
}

bool CVAppSwitcherStore::isAllAppsSelected(const QString& key) const {
    return selectedID(key) == allAppsID;
}

std::optional<CVAppSwitcherApp> CVAppSwitcherStore::selectedApp(const QString& key) const {
    const auto id = selectedID(key);
    // Returns nullopt when nothing is selected, when All apps is selected, and when the stored id
    // matches no current app.
    if (!id || *id == allAppsID) {
        return std::nullopt;
    }
    for (const CVAppSwitcherApp& app : apps_) {
        if (app.id == *id) {
            return app;
        }
    }
    return std::nullopt;
}

bool CVAppSwitcherStore::hasApp(const QString& id) const {
    return std::any_of(apps_.cbegin(), apps_.cend(),
                       [&](const CVAppSwitcherApp& app) { return app.id == id; });
}

void CVAppSwitcherStore::select(const std::optional<QString>& id, const QString& key) {
    // A missing id clears this key's selection and persists the change.
    if (!id) {
        auto selections = selections_;
        selections.remove(key);
        assignSelections(selections);
        writeSelections();
        return;
    }
    // An id that is neither allAppsID nor a current app is ignored, leaving selections and recents
    // untouched.
    if (*id != allAppsID && !hasApp(*id)) {
        return;
    }
    auto selections = selections_;
    selections.insert(key, *id);
    assignSelections(selections);
    writeSelections();
    // Picking All apps is stored but never enters the recents list.
    if (*id == allAppsID) {
        return;
    }
    // Moves the picked id to the front without duplicating it, then keeps only the first
    // recentLimit. Recents [b, a, c] with a picked become [a, b, c].
    QStringList recents{*id};
    for (const QString& recent : recentIDs_) {
        if (recent != *id) {
            recents.append(recent);
        }
    }
    setRecentIDs(recents.mid(0, recentLimit));
    writeRecents();
}

void CVAppSwitcherStore::selectAcross(const std::optional<QString>& id, const QStringList& keys,
                                      const QString& primaryKey) {
    // Applies the id to every key except primaryKey without persisting. select then handles
    // primaryKey, which writes the selections and updates the recents once.
    auto selections = selections_;
    for (const QString& key : keys) {
        if (key == primaryKey) {
            continue;
        }
        if (!id) {
            selections.remove(key);
        } else if (*id == allAppsID || hasApp(*id)) {
            selections.insert(key, *id);
        }
    }
    if (selections != selections_) {
        assignSelections(selections);
    }
    select(id, primaryKey);
}

void CVAppSwitcherStore::selectIfUnset(const QString& id, const QString& key) {
    // Fills only a key that has no entry yet. It neither checks that id names an app nor touches
    // the recents.
    if (selections_.contains(key)) {
        return;
    }
    auto selections = selections_;
    selections.insert(key, id);
    assignSelections(selections);
    writeSelections();
}

QList<CVAppSwitcherApp> CVAppSwitcherStore::recentApps(const std::optional<QString>& excludedID) const {
    return CVAppSwitcherOrder::recentApps(recentIDs_, apps_, excludedID, recentLimit);
}

std::optional<QString> CVAppSwitcherStore::neighbourID(const QString& key, bool includeAll,
                                                       qint64 offset) const {
    return CVAppSwitcherOrder::neighbourID(selectedID(key), apps_, sort_, includeAll, offset);
}

QList<CVAppSwitcherApp> CVAppSwitcherStore::sortedApps() const {
    return CVAppSwitcherOrder::sortedApps(apps_, sort_);
}

void CVAppSwitcherStore::selectApp(const QVariant& id, const QString& key) {
    select(optionalString(id), key);
}

void CVAppSwitcherStore::selectAppAcross(const QVariant& id, const QStringList& keys,
                                         const QString& primaryKey) {
    selectAcross(optionalString(id), keys, primaryKey);
}

QVariant CVAppSwitcherStore::selectedAppID(const QString& key) const {
    return optionalVariant(selectedID(key));
}

QVariantList CVAppSwitcherStore::recentAppList(const QVariant& excludedID) const {
    return appList(recentApps(optionalString(excludedID)));
}

QVariant CVAppSwitcherStore::neighbourAppID(const QString& key, bool includeAll,
                                            const QVariant& offset) const {
    // An offset that variantWholeNumber cannot turn into a whole number gives a null QVariant.
    const auto steps = variantWholeNumber(offset);
    if (!steps) {
        return {};
    }
    return optionalVariant(neighbourID(key, includeAll, *steps));
}

void CVAppSwitcherStore::writeSelections() {
    defaults_.setValue(key(".selections"), selectionsVariant());
}

void CVAppSwitcherStore::writeRecents() {
    defaults_.setValue(key(".recents"), recentIDs_);
}

QVariantList CVAppSwitcherStore::appsVariant() const {
    return appList(apps_);
}

void CVAppSwitcherStore::setSortValue(int sort) {
    // An int that matches no sort is ignored.
    for (const CVAppSwitcherSort candidate : allAppSwitcherSorts) {
        if (static_cast<int>(candidate) == sort) {
            setSort(candidate);
        }
    }
}

// Converted to a QVariantMap because defaults_ stores variants; readStringMap reads this shape
// back in the constructor.
QVariantMap CVAppSwitcherStore::selectionsVariant() const {
    QVariantMap map;
    for (auto entry = selections_.cbegin(); entry != selections_.cend(); ++entry) {
        map.insert(entry.key(), entry.value());
    }
    return map;
}

}  // namespace corvanedesign
