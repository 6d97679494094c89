// CVAppSwitcherStore: the state a host gives the app switcher views (apps, sort, recent ids and the selected
// app per context key), persisted under three keys that share a prefix: ".sort", ".recents", ".selections".
//
// Guarantees: a value is written only when the operation says so (setting the same sort or the same apps
// writes nothing); unreadable stored values fall back to empty or default values at start; no operation
// fails. Each property change is announced by willChange() before and its NOTIFY signal after.
// Thread: the thread that owns the object, one call at a time; no work leaves it.
// QML: the operations whose C++ form takes or gives an optional id have their own names there (`selectApp`,
// `selectAppAcross`, `selectedAppID`, `recentAppList`, `neighbourAppID`), where `undefined` or `null` is no
// id; `selectIfUnset` keeps its name.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

#include "corvanedesign/cv_app_switcher_app.h"
#include "corvanedesign/cv_key_value_store.h"

namespace corvanedesign {

class CVAppSwitcherStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The host creates the store with its key prefix and settings.")
    Q_PROPERTY(QVariantList apps READ appsVariant NOTIFY appsChanged)
    Q_PROPERTY(int sort READ sortValue WRITE setSortValue NOTIFY sortChanged)
    Q_PROPERTY(QStringList recentIDs READ recentIDs WRITE setRecentIDs NOTIFY recentIDsChanged)
    Q_PROPERTY(QVariantMap selections READ selectionsVariant NOTIFY selectionsChanged)

  public:
    static inline const QString allAppsID = QStringLiteral("__all_apps__");
    static constexpr qint64 recentLimit = 5;

    // Reads the three keys; `defaults` must outlive the store.
    CVAppSwitcherStore(QString prefix, CVKeyValueStore& defaults, QObject* parent = nullptr);

    const QList<CVAppSwitcherApp>& apps() const { return apps_; }
    CVAppSwitcherSort sort() const { return sort_; }
    const QStringList& recentIDs() const { return recentIDs_; }
    const QMap<QString, QString>& selections() const { return selections_; }

    // Changing the sort writes its raw value; the same sort writes nothing.
    void setSort(CVAppSwitcherSort sort);
    // Direct assignments: they prune nothing and write nothing.
    void assignApps(const QList<CVAppSwitcherApp>& apps);
    void setRecentIDs(const QStringList& recentIDs);
    void setSelections(const QMap<QString, QString>& selections);

    // Takes the host's apps and drops the selections and recent ids of apps no longer listed ("All apps"
    // selections stay), writing only what changed.
    void setApps(const QList<CVAppSwitcherApp>& apps);
    // The same from QML objects (see CVAppSwitcherApp::fromVariant).
    Q_INVOKABLE void setAppList(const QVariantList& apps);

    std::optional<QString> selectedID(const QString& key) const;
    bool isAllAppsSelected(const QString& key) const;
    std::optional<CVAppSwitcherApp> selectedApp(const QString& key) const;
    // No id clears the key; an id no app has (other than "All apps") is ignored; a real app also moves to the
    // front of the recents, which keep five.
    void select(const std::optional<QString>& id, const QString& key);
    void selectAcross(const std::optional<QString>& id, const QStringList& keys, const QString& primaryKey);
    Q_INVOKABLE void selectIfUnset(const QString& id, const QString& key);
    QList<CVAppSwitcherApp> recentApps(const std::optional<QString>& excludedID) const;
    std::optional<QString> neighbourID(const QString& key, bool includeAll, qint64 offset) const;
    QList<CVAppSwitcherApp> sortedApps() const;

    // The same operations for QML: an absent id is `undefined`, and so is an id that is none. An offset
    // that is no whole number inside 64 bits gives none.
    Q_INVOKABLE void selectApp(const QVariant& id, const QString& key);
    Q_INVOKABLE void selectAppAcross(const QVariant& id, const QStringList& keys, const QString& primaryKey);
    Q_INVOKABLE QVariant selectedAppID(const QString& key) const;
    Q_INVOKABLE QVariantList recentAppList(const QVariant& excludedID) const;
    Q_INVOKABLE QVariant neighbourAppID(const QString& key, bool includeAll, const QVariant& offset) const;

  signals:
    void willChange();
    void appsChanged();
    void sortChanged();
    void recentIDsChanged();
    void selectionsChanged();

  private:
    QString key(const char* suffix) const { return prefix_ + QLatin1String(suffix); }
    bool hasApp(const QString& id) const;
    void assignSelections(const QMap<QString, QString>& selections);
    void writeSelections();
    void writeRecents();

    QVariantList appsVariant() const;
    int sortValue() const { return static_cast<int>(sort_); }
    void setSortValue(int sort);
    QVariantMap selectionsVariant() const;

    QList<CVAppSwitcherApp> apps_;
    CVAppSwitcherSort sort_ = CVAppSwitcherSort::needsUpdate;
    QStringList recentIDs_;
    QMap<QString, QString> selections_;
    CVKeyValueStore& defaults_;
    QString prefix_;
};

}  // namespace corvanedesign
