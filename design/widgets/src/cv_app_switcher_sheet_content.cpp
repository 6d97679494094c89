/*
 * Builds the flat list of entries that a sheet for picking an app shows, plus the strings for its
 * summary, accessibility and sort labels. entries picks one of two layouts. With a non-blank query
 * it shows only the matching apps, or a single empty-result entry. Otherwise it shows an optional
 * All apps entry, a Recent section and an Apps section. appendRows makes every row entry and
 * header makes every section title, and none of the functions keeps state.
 */
#include "corvanedesign/cv_app_switcher_sheet_content.h"

#include <algorithm>

#include "corvanedesign/cv_app_switcher_order.h"

namespace corvanedesign::CVAppSwitcherSheetContent {

namespace {

using Kind = CVAppSwitcherSheetEntry::Kind;

// Each app becomes one row whose id comes from scopedID with this section's scope. A nullopt
// selection matches no app, so no row is selected.
void appendRows(QList<CVAppSwitcherSheetEntry>& entries, const QList<CVAppSwitcherApp>& apps,
                const QString& scope, const std::optional<QString>& selection) {
    for (qsizetype index = 0; index < apps.size(); ++index) {
        const CVAppSwitcherApp& app = apps.at(index);
        CVAppSwitcherSheetEntry row;
        row.kind = Kind::row;
        row.id = app.scopedID(scope);
        row.app = app;
        row.isSelected = selection == app.id;
        // Only the last row of the run drops its separator: three apps give true, true, false.
        row.showsSeparator = index < apps.size() - 1;
        entries.append(row);
    }
}

CVAppSwitcherSheetEntry header(const QString& id, const QString& title, std::optional<qsizetype> count) {
    CVAppSwitcherSheetEntry entry;
    entry.kind = Kind::header;
    entry.id = id;
    entry.title = title;
    entry.count = count;
    return entry;
}

QString countOfApps(qsizetype count) {
    // A count of 1 gives "1 app"; 0 and 2 give "0 apps" and "2 apps".
    return QString::number(count) + (count == 1 ? QStringLiteral(" app") : QStringLiteral(" apps"));
}

}  // namespace

bool isSearching(const QString& query) {
    // A query of only whitespace counts as not searching, so "  " shows the full sheet.
    return !query.trimmed().isEmpty();
}

QList<CVAppSwitcherSheetEntry> entries(const CVAppSwitcherSheetInput& input) {
    QList<CVAppSwitcherSheetEntry> list;
    if (isSearching(input.query)) {
        const auto results = CVAppSwitcherOrder::sortedApps(
            CVAppSwitcherOrder::filteredApps(input.apps, input.query), input.sort);
        // The empty-result entry goes in first; appendRows then adds nothing because results is
        // empty.
        if (results.isEmpty()) {
            CVAppSwitcherSheetEntry empty;
            empty.kind = Kind::emptyResult;
            empty.id = QStringLiteral("empty");
            empty.title = emptyResultTitle(input.query);
            list.append(empty);
        }
        appendRows(list, results, QStringLiteral("search"), input.selection);
        return list;
    }
    if (input.includesAllApps) {
        CVAppSwitcherSheetEntry all;
        all.kind = Kind::allApps;
        all.id = CVAppSwitcherOrder::allAppsID;
        all.title = QStringLiteral("All apps");
        all.isSelected = input.selection == CVAppSwitcherOrder::allAppsID;
        all.showsSeparator = true;
        list.append(all);
    }
    if (!input.recents.isEmpty()) {
        list.append(header(QStringLiteral("header/recent"), QStringLiteral("Recent"), std::nullopt));
        appendRows(list, input.recents, QStringLiteral("recent"), input.selection);
    }
    // The Apps header counts every app in input.apps, while the Recent header above carries no
    // count.
    const qsizetype count = input.apps.size();
    list.append(header(QStringLiteral("header/apps"),
                       count == 1 ? QStringLiteral("App") : QStringLiteral("Apps"), count));
    appendRows(list, CVAppSwitcherOrder::sortedApps(input.apps, input.sort), QStringLiteral("apps"),
               input.selection);
    return list;
}

QString updateSummary(const QList<CVAppSwitcherApp>& apps) {
    const auto needing = std::count_if(apps.cbegin(), apps.cend(),
                                       [](const CVAppSwitcherApp& app) { return app.needsUpdate; });
    // Two apps needing updates give "2 apps need an update"; with none, five apps give "5 apps,
    // nothing overdue".
    if (needing > 0) {
        return countOfApps(needing) + (needing == 1 ? QStringLiteral(" needs") : QStringLiteral(" need")) +
               QStringLiteral(" an update");
    }
    return countOfApps(apps.size()) + QStringLiteral(", nothing overdue");
}

QString allAppsAccessibilityLabel(const QList<CVAppSwitcherApp>& apps) {
    return QStringLiteral("All apps, ") + updateSummary(apps);
}

QString emptyResultTitle(const QString& query) {
    return QStringLiteral("No app matches \u201C") + query + QStringLiteral("\u201D");
}

QString sortMenuLabel(CVAppSwitcherSort sort) {
    return QStringLiteral("Sort by ") + title(sort);
}

}  // namespace corvanedesign::CVAppSwitcherSheetContent
