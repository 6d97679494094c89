// CVAppSwitcherSheetModel: the app switcher sheet's list, one row per entry of CVAppSwitcherSheetContent,
// for a lazily built ListView, plus the sheet's built texts. The only state of its own is the search query.
//
// Main (GUI) thread only. Apps come from QML as objects (CVAppSwitcherApp::fromVariant) or as apps; the
// selection is absent when undefined or null. Every input change rebuilds the list; nothing fails.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariant>

#include "corvanedesign/cv_app_switcher_sheet_content.h"

namespace corvanedesign {

class CVAppSwitcherSheetModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList apps READ appsVariant WRITE setAppsVariant NOTIFY inputChanged)
    Q_PROPERTY(QVariant selection READ selectionVariant WRITE setSelectionVariant NOTIFY inputChanged)
    Q_PROPERTY(bool includesAllApps READ includesAllApps WRITE setIncludesAllApps NOTIFY inputChanged)
    Q_PROPERTY(QVariantList recents READ recentsVariant WRITE setRecentsVariant NOTIFY inputChanged)
    Q_PROPERTY(int sort READ sortValue WRITE setSortValue NOTIFY inputChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY inputChanged)

    Q_PROPERTY(bool isSearching READ isSearching NOTIFY inputChanged)
    Q_PROPERTY(QString updateSummary READ updateSummary NOTIFY inputChanged)
    Q_PROPERTY(QString allAppsAccessibilityLabel READ allAppsAccessibilityLabel NOTIFY inputChanged)
    Q_PROPERTY(QString sortMenuLabel READ sortMenuLabel NOTIFY inputChanged)
    Q_PROPERTY(QVariantList sortOptions READ sortOptions NOTIFY inputChanged)
    Q_PROPERTY(QString emptyResultDetail READ emptyResultDetail CONSTANT)
    Q_PROPERTY(QString allAppsID READ allAppsID CONSTANT)

  public:
    enum Role {
        EntryIDRole = Qt::UserRole + 1,
        IsAllAppsRole,
        IsHeaderRole,
        IsRowRole,
        IsEmptyResultRole,
        TitleRole,
        CountRole,
        AppRole,
        AppIDRole,
        IsSelectedRole,
        ShowsSeparatorRole,
    };

    explicit CVAppSwitcherSheetModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const CVAppSwitcherSheetInput& input() const { return input_; }
    const QList<CVAppSwitcherSheetEntry>& entries() const { return entries_; }
    void setInput(const CVAppSwitcherSheetInput& input);

    bool includesAllApps() const { return input_.includesAllApps; }
    void setIncludesAllApps(bool includesAllApps);
    QString query() const { return input_.query; }
    void setQuery(const QString& query);

    bool isSearching() const { return CVAppSwitcherSheetContent::isSearching(input_.query); }
    QString updateSummary() const { return CVAppSwitcherSheetContent::updateSummary(input_.apps); }
    QString allAppsAccessibilityLabel() const;
    QString sortMenuLabel() const { return CVAppSwitcherSheetContent::sortMenuLabel(input_.sort); }
    // value, title, symbolName and isCurrent of each sort, in their declared order.
    QVariantList sortOptions() const;
    QString emptyResultDetail() const { return CVAppSwitcherSheetContent::emptyResultDetail; }
    QString allAppsID() const;

  signals:
    void inputChanged();

  private:
    QVariantList appsVariant() const;
    void setAppsVariant(const QVariantList& apps);
    QVariant selectionVariant() const;
    void setSelectionVariant(const QVariant& selection);
    QVariantList recentsVariant() const;
    void setRecentsVariant(const QVariantList& recents);
    int sortValue() const { return static_cast<int>(input_.sort); }
    void setSortValue(int sort);

    CVAppSwitcherSheetInput input_;
    QList<CVAppSwitcherSheetEntry> entries_;
};

}  // namespace corvanedesign
