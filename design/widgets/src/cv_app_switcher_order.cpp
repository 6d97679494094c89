/*
 * Orders, filters and steps through app switcher lists. sortedApps stable-sorts by the chosen key,
 * then by collated name, then by id; orderedIDs puts the optional all-apps entry first and then
 * those ids, and neighbourID moves a given offset through that list without wrapping. filteredApps
 * matches a trimmed query case-insensitively in name, reason and version; recentApps maps a list
 * of recent ids onto apps, skipping duplicates, unknown ids, the excluded id and the all-apps id.
 */
#include "corvanedesign/cv_app_switcher_order.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

#include "name_collator.h"

namespace corvanedesign::CVAppSwitcherOrder {

namespace {

// -1 when a comes first, 1 when b does, 0 when neither.
int compareByName(const NameCollator& collator, const CVAppSwitcherApp& a, const CVAppSwitcherApp& b) {
    // Only the sign of the collator's result is used, so any magnitude it returns maps to -1 or 1.
    const int byName = collator.compare(a.name, b.name);
    if (byName != 0) {
        return byName < 0 ? -1 : 1;
    }
    // Plain code-unit order: the same on every machine, whatever the locale.
    const int byID = QString::compare(a.id, b.id, Qt::CaseSensitive);
    return byID < 0 ? -1 : (byID > 0 ? 1 : 0);
}

int compareForSort(const NameCollator& collator, CVAppSwitcherSort sort, const CVAppSwitcherApp& a,
                   const CVAppSwitcherApp& b) {
    switch (sort) {
        case CVAppSwitcherSort::needsUpdate: {
            // Unranked apps take the largest value so they follow every ranked app; e.g. ranks 2,
            // none, 1 sort as 1, 2, none, and equal ranks put needsUpdate apps first before
            // falling to name.
            constexpr qint64 unranked = std::numeric_limits<qint64>::max();
            const qint64 rankA = a.rank.value_or(unranked);
            const qint64 rankB = b.rank.value_or(unranked);
            if (rankA != rankB) {
                return rankA < rankB ? -1 : 1;
            }
            if (a.needsUpdate != b.needsUpdate) {
                return a.needsUpdate ? -1 : 1;
            }
            break;
        }
        case CVAppSwitcherSort::name:
            break;
        case CVAppSwitcherSort::recentlyActive:
            // Newer dates come first, and an app with a date precedes one without; when both dates
            // are absent or equal, the name decides.
            if (a.lastActiveAt && b.lastActiveAt) {
                if (*a.lastActiveAt != *b.lastActiveAt) {
                    return *a.lastActiveAt > *b.lastActiveAt ? -1 : 1;
                }
            } else if (a.lastActiveAt || b.lastActiveAt) {
                return a.lastActiveAt ? -1 : 1;
            }
            break;
    }
    return compareByName(collator, a, b);
}

}  // namespace

QList<CVAppSwitcherApp> sortedApps(QList<CVAppSwitcherApp> apps, CVAppSwitcherSort sort) {
    const NameCollator collator;
    // A stable sort keeps the input order wherever compareForSort gives 0, which happens only for
    // equal names and identical ids.
    std::stable_sort(apps.begin(), apps.end(), [&](const CVAppSwitcherApp& a, const CVAppSwitcherApp& b) {
        return compareForSort(collator, sort, a, b) < 0;
    });
    return apps;
}

QList<CVAppSwitcherApp> filteredApps(const QList<CVAppSwitcherApp>& apps, const QString& query) {
    // A blank or whitespace-only query returns the list unchanged rather than matching everything
    // by an empty needle.
    const QString needle = query.trimmed();
    if (needle.isEmpty()) {
        return apps;
    }
    const auto holds = [&](const std::optional<QString>& field) {
        return field && field->contains(needle, Qt::CaseInsensitive);
    };
    QList<CVAppSwitcherApp> kept;
    for (const CVAppSwitcherApp& app : apps) {
        if (app.name.contains(needle, Qt::CaseInsensitive) || holds(app.reasonLine) ||
            holds(app.workingVersion)) {
            kept.append(app);
        }
    }
    return kept;
}

QList<CVAppSwitcherApp> recentApps(const QStringList& recentIDs, const QList<CVAppSwitcherApp>& apps,
                                   const std::optional<QString>& excludedID, qint64 limit) {
    QHash<QString, const CVAppSwitcherApp*> byID;
    for (const CVAppSwitcherApp& app : apps) {
        // For duplicate ids the first app wins. The pointers stay valid because apps is not
        // modified during the call.
        if (!byID.contains(app.id)) {
            byID.insert(app.id, &app);
        }
    }
    QList<CVAppSwitcherApp> result;
    QSet<QString> met;
    for (const QString& id : recentIDs) {
        if ((excludedID && id == *excludedID) || id == allAppsID) {
            continue;
        }
        if (met.contains(id)) {
            continue;
        }
        met.insert(id);
        const auto found = byID.constFind(id);
        if (found == byID.constEnd()) {
            continue;
        }
        result.append(**found);
        // Checked only after an append, so a limit of 0 or below never matches and every
        // qualifying app is returned.
        if (result.size() == limit) {
            break;
        }
    }
    return result;
}

QStringList orderedIDs(const QList<CVAppSwitcherApp>& apps, CVAppSwitcherSort sort, bool includeAll) {
    QStringList ids;
    if (includeAll) {
        ids.append(allAppsID);
    }
    for (const CVAppSwitcherApp& app : sortedApps(apps, sort)) {
        ids.append(app.id);
    }
    return ids;
}

std::optional<QString> neighbourID(const std::optional<QString>& currentID,
                                   const QList<CVAppSwitcherApp>& apps, CVAppSwitcherSort sort,
                                   bool includeAll, qint64 offset) {
    const QStringList ids = orderedIDs(apps, sort, includeAll);
    if (ids.isEmpty()) {
        return std::nullopt;
    }
    // With no current id the walk starts at the all-apps entry, or at the first app when that
    // entry is left out.
    const QString current = currentID.value_or(includeAll ? allAppsID : ids.first());
    const qsizetype position = ids.indexOf(current);
    // An id missing from the list jumps to the first entry instead of giving none.
    if (position < 0) {
        return ids.first();
    }
    qint64 target = 0;
    // Overflow or a target outside the list gives none, with no wrapping; e.g. position 0 with
    // offset -1 gives -1, and position 2 of three ids with offset 1 gives 3, both none.
    if (__builtin_add_overflow(static_cast<qint64>(position), offset, &target) || target < 0 ||
        target >= ids.size()) {
        return std::nullopt;
    }
    return ids.at(static_cast<qsizetype>(target));
}

}  // namespace corvanedesign::CVAppSwitcherOrder
