// What the app switcher sheet lists, entry by entry, and its built texts: the search results or the empty
// search state, else the "All apps" entry, the recent section and the apps section.
//
// Pure functions, safe on any thread; nothing fails.
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "corvanedesign/cv_app_switcher_app.h"

namespace corvanedesign {

struct CVAppSwitcherSheetInput {
    QList<CVAppSwitcherApp> apps;
    std::optional<QString> selection;
    bool includesAllApps = false;
    QList<CVAppSwitcherApp> recents;
    CVAppSwitcherSort sort = CVAppSwitcherSort::needsUpdate;
    QString query;
};

struct CVAppSwitcherSheetEntry {
    enum class Kind { allApps, header, row, emptyResult };

    Kind kind = Kind::row;
    // Unique in the list: a row's scope + "/" + app id, else the entry's own name.
    QString id;
    // A header's or the empty result's title.
    QString title;
    // A header's count; none for the recent section.
    std::optional<qsizetype> count;
    CVAppSwitcherApp app;
    bool isSelected = false;
    bool showsSeparator = false;
};

namespace CVAppSwitcherSheetContent {

inline const QString emptyResultDetail =
    QStringLiteral("Search runs over the app's name, its working version and the reason it needs an update.");

// Searching when the query holds more than white space.
bool isSearching(const QString& query);
QList<CVAppSwitcherSheetEntry> entries(const CVAppSwitcherSheetInput& input);
// "N app(s) need(s) an update", or "N app(s), nothing overdue" when none does.
QString updateSummary(const QList<CVAppSwitcherApp>& apps);
QString allAppsAccessibilityLabel(const QList<CVAppSwitcherApp>& apps);
// The query exactly as typed, between curly double quotes.
QString emptyResultTitle(const QString& query);
QString sortMenuLabel(CVAppSwitcherSort sort);

}  // namespace CVAppSwitcherSheetContent

}  // namespace corvanedesign
