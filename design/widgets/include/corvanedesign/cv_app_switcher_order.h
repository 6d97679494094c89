// The app switcher's ordering rules: sort, search, recent apps and stepping to a neighbour.
//
// Pure functions, callable from any thread; nothing fails. Names compare with the current locale's collation,
// ignoring case, with the plain id order as the tie-break, so a sort is the same on every run.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "corvanedesign/cv_app_switcher_app.h"

namespace corvanedesign::CVAppSwitcherOrder {

// The "All apps" entry, stored wherever an app id could be.
inline const QString allAppsID = QStringLiteral("__all_apps__");

QList<CVAppSwitcherApp> sortedApps(QList<CVAppSwitcherApp> apps, CVAppSwitcherSort sort);
// Apps whose name, reason line or working version holds the trimmed query, ignoring case, in input order; a
// blank query keeps every app. The id and the status word are not searched.
QList<CVAppSwitcherApp> filteredApps(const QList<CVAppSwitcherApp>& apps, const QString& query);
// The listed apps of the recent ids in recent order, each once, without the excluded id and "All apps"; at
// most `limit` of them, where a limit of 0 or below sets no cap.
QList<CVAppSwitcherApp> recentApps(const QStringList& recentIDs, const QList<CVAppSwitcherApp>& apps,
                                   const std::optional<QString>& excludedID, qint64 limit);
// The sorted ids, behind "All apps" when it is included.
QStringList orderedIDs(const QList<CVAppSwitcherApp>& apps, CVAppSwitcherSort sort, bool includeAll);
// The id `offset` steps from the current one in orderedIDs, with no wrap-around: none past either end or when
// the step leaves the integer range; the first id when the current one is not listed.
std::optional<QString> neighbourID(const std::optional<QString>& currentID,
                                   const QList<CVAppSwitcherApp>& apps, CVAppSwitcherSort sort,
                                   bool includeAll, qint64 offset);

}  // namespace corvanedesign::CVAppSwitcherOrder
