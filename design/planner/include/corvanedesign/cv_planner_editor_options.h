// What a host hands to the planner editor besides the draft: the products and posts it may choose from, the
// known releases, trash and delete flags, the lock, the item's place in the host's list, and the frame.
// Plain values; every field takes part in equality. Threads: any (no shared state).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtGlobal>

#include <optional>

#include "corvanedesign/cv_status.h"

namespace corvanedesign {

// A product the item may belong to; lists identify it by `id`.
struct CVPlannerProductOption {
    QString id{};
    QString name{};
    std::optional<QUrl> iconURL{};  // absent stays distinct from every present address
    QStringList versions{};         // the product's release versions, in order

    friend bool operator==(const CVPlannerProductOption&, const CVPlannerProductOption&) = default;
};

// A post the item may be linked to; lists identify it by `id`.
struct CVPlannerPostOption {
    QString id{};
    QString title{};

    friend bool operator==(const CVPlannerPostOption&, const CVPlannerPostOption&) = default;
};

// The item's place in the host's ordered list.
struct CVPlannerPosition {
    qint64 index = 0;  // 1-based
    qint64 count = 0;

    friend bool operator==(const CVPlannerPosition&, const CVPlannerPosition&) = default;

    // The first place of `identifier` in `orderedIdentifiers`; absent for an absent identifier, an empty list
    // or an identifier not in the list.
    static std::optional<CVPlannerPosition> positionOf(const std::optional<QString>& identifier,
                                                       const QStringList& orderedIdentifiers);
};

enum class CVPlannerEditorChrome { standalone, embedded };

struct CVPlannerEditorOptions {
    QList<CVPlannerProductOption> products{};
    QList<CVPlannerPostOption> posts{};
    QStringList knownReleaseVersions{};  // offered after the chosen product's own versions
    bool isTrashed = false;
    bool canDelete = false;
    std::optional<QString>
        unavailableReason{};  // present (even empty) locks editing; non-empty text says why
    CVStatus::Value unavailableStatus = CVStatus::Idle;
    std::optional<CVPlannerPosition> position{};
    CVPlannerEditorChrome chrome = CVPlannerEditorChrome::standalone;

    friend bool operator==(const CVPlannerEditorOptions&, const CVPlannerEditorOptions&) = default;
};

}  // namespace corvanedesign
