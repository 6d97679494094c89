/*
 * Exposes the sheet entries to QML as a flat list model. All state lives in input_, and entries_
 * is rebuilt from it by CVAppSwitcherSheetContent::entries. Each setter copies input_, changes one
 * field and hands the copy to setInput, which resets the whole model and emits inputChanged. The
 * app lists travel as QVariantList and are converted to and from CVAppSwitcherApp here. The
 * selection travels as a QVariant that is null when nothing is selected.
 */
#include "corvanedesign/cv_app_switcher_sheet_model.h"

#include "corvanedesign/cv_app_switcher_order.h"
#include "corvanedesign/qml_optional.h"

namespace corvanedesign {

namespace {

using Kind = CVAppSwitcherSheetEntry::Kind;

// Each variant goes through CVAppSwitcherApp::fromVariant, so order and count are kept.
QList<CVAppSwitcherApp> appsFrom(const QVariantList& values) {
    QList<CVAppSwitcherApp> apps;
    for (const QVariant& value : values) {
        apps.append(CVAppSwitcherApp::fromVariant(value));
    }
    return apps;
}

QVariantList variantsOf(const QList<CVAppSwitcherApp>& apps) {
    QVariantList values;
    for (const CVAppSwitcherApp& app : apps) {
        values.append(QVariant::fromValue(app));
    }
    return values;
}

}  // namespace

CVAppSwitcherSheetModel::CVAppSwitcherSheetModel(QObject* parent) : QAbstractListModel(parent) {
    // Fills entries_ from the default input, so the model has rows before any property is set.
    entries_ = CVAppSwitcherSheetContent::entries(input_);
}

int CVAppSwitcherSheetModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant CVAppSwitcherSheetModel::data(const QModelIndex& index, int role) const {
    // Invalid or out-of-range indexes yield a null QVariant instead of reading past entries_.
    if (!index.isValid() || index.row() < 0 || index.row() >= entries_.size()) {
        return {};
    }
    const CVAppSwitcherSheetEntry& entry = entries_.at(index.row());
    switch (role) {
        case EntryIDRole:
            return entry.id;
        case IsAllAppsRole:
            return entry.kind == Kind::allApps;
        case IsHeaderRole:
            return entry.kind == Kind::header;
        case IsRowRole:
            return entry.kind == Kind::row;
        case IsEmptyResultRole:
            return entry.kind == Kind::emptyResult;
        case TitleRole:
            return entry.title;
        case CountRole:
            // Entries without a count, such as the Recent header, give a null QVariant, so QML can
            // tell them apart from a count of zero.
            return entry.count ? QVariant(static_cast<qint64>(*entry.count)) : QVariant();
        case AppRole:
            // Entries that are not rows return their default-constructed app.
            return QVariant::fromValue(entry.app);
        case AppIDRole:
            return entry.app.id;
        case IsSelectedRole:
            return entry.isSelected;
        case ShowsSeparatorRole:
            return entry.showsSeparator;
        default:
            return {};
    }
}

QHash<int, QByteArray> CVAppSwitcherSheetModel::roleNames() const {
    return {{EntryIDRole, "entryID"},
            {IsAllAppsRole, "isAllApps"},
            {IsHeaderRole, "isHeader"},
            {IsRowRole, "isRow"},
            {IsEmptyResultRole, "isEmptyResult"},
            {TitleRole, "title"},
            {CountRole, "count"},
            {AppRole, "app"},
            {AppIDRole, "appID"},
            {IsSelectedRole, "isSelected"},
            {ShowsSeparatorRole, "showsSeparator"}};
}

// Uses a full reset rather than row inserts and removes, because one input change can reorder,
// rescope or replace every entry.
void CVAppSwitcherSheetModel::setInput(const CVAppSwitcherSheetInput& input) {
    beginResetModel();
    input_ = input;
    entries_ = CVAppSwitcherSheetContent::entries(input_);
    endResetModel();
    emit inputChanged();
}

// Unlike setQuery this does not compare first, so setting the same value still resets the model.
void CVAppSwitcherSheetModel::setIncludesAllApps(bool includesAllApps) {
    auto input = input_;
    input.includesAllApps = includesAllApps;
    setInput(input);
}

void CVAppSwitcherSheetModel::setQuery(const QString& query) {
    // Skipping an unchanged query avoids a reset that would rebuild every delegate.
    if (query == input_.query) {
        return;
    }
    auto input = input_;
    input.query = query;
    setInput(input);
}

QString CVAppSwitcherSheetModel::allAppsAccessibilityLabel() const {
    return CVAppSwitcherSheetContent::allAppsAccessibilityLabel(input_.apps);
}

// Adds one map per sort in allAppSwitcherSorts, in that order. value is the enum as an int, which
// setSortValue accepts back, and isCurrent marks the sort now in use.
QVariantList CVAppSwitcherSheetModel::sortOptions() const {
    QVariantList options;
    for (const CVAppSwitcherSort sort : allAppSwitcherSorts) {
        options.append(QVariantMap{{QStringLiteral("value"), static_cast<int>(sort)},
                                   {QStringLiteral("title"), title(sort)},
                                   {QStringLiteral("symbolName"), symbolName(sort)},
                                   {QStringLiteral("isCurrent"), sort == input_.sort}});
    }
    return options;
}

QString CVAppSwitcherSheetModel::allAppsID() const {
    return CVAppSwitcherOrder::allAppsID;
}

QVariantList CVAppSwitcherSheetModel::appsVariant() const {
    return variantsOf(input_.apps);
}

void CVAppSwitcherSheetModel::setAppsVariant(const QVariantList& apps) {
    auto input = input_;
    input.apps = appsFrom(apps);
    setInput(input);
}

QVariant CVAppSwitcherSheetModel::selectionVariant() const {
    return input_.selection ? QVariant(*input_.selection) : QVariant();
}

void CVAppSwitcherSheetModel::setSelectionVariant(const QVariant& selection) {
    auto input = input_;
    // optionalString turns the QVariant into the optional id that entries compares with each app
    // id.
    input.selection = optionalString(selection);
    setInput(input);
}

QVariantList CVAppSwitcherSheetModel::recentsVariant() const {
    return variantsOf(input_.recents);
}

void CVAppSwitcherSheetModel::setRecentsVariant(const QVariantList& recents) {
    auto input = input_;
    input.recents = appsFrom(recents);
    setInput(input);
}

void CVAppSwitcherSheetModel::setSortValue(int sort) {
    for (const CVAppSwitcherSort candidate : allAppSwitcherSorts) {
        // An int that matches no sort, or the sort already in use, leaves the model untouched.
        if (static_cast<int>(candidate) == sort && candidate != input_.sort) {
            auto input = input_;
            input.sort = candidate;
            setInput(input);
        }
    }
}

}  // namespace corvanedesign
