// CVPlannerVocabulary: the fixed words of a planner item's coded fields (status, type, visibility, origin, AI
// work status, source channel) with their labels, defaults, help sentences and status colours.
//
// Guarantees: everything here is pure and never fails; an unusable value falls back to itself (labels) or to
// the field's default (normaliser, help). The tables are constant data: reading them allocates nothing. Each
// value list is built once per process on first use, safely when several threads get there together, and
// every later call returns the same list.
// Threads: any.
#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>
#include <span>

#include "corvanedesign/cv_status.h"

namespace corvanedesign::CVPlannerVocabulary {

// One row of a table: the stored word and the text people see. Lists key their rows by `value`.
struct Option {
    QStringView value;
    QStringView label;

    friend bool operator==(const Option& a, const Option& b) {
        return a.value == b.value && a.label == b.label;
    }
};

inline size_t qHash(const Option& option, size_t seed = 0) {
    return qHashMulti(seed, option.value, option.label);
}

// The tables, in display order.
inline constexpr std::array<Option, 8> statuses{{
    {u"waiting_review", u"Pending Requests"},
    {u"open", u"Open"},
    {u"planned", u"Planned"},
    {u"in_progress", u"In Progress"},
    {u"shipped", u"Shipped"},
    {u"answered", u"Answered"},
    {u"closed", u"Closed"},
    {u"archived", u"Archived"},
}};

inline constexpr std::array<Option, 7> itemTypes{{
    {u"idea", u"Idea"},
    {u"update", u"Update"},
    {u"bugfix", u"Bug Fix"},
    {u"tweak", u"Tweak"},
    {u"polish", u"Polish"},
    {u"feature", u"Feature"},
    {u"launch", u"Launch"},
}};

// Serves `visibilityLabel`.
inline constexpr std::array<Option, 2> visibilities{{{u"private", u"Private"}, {u"public", u"Public"}}};
// The same rows, public first: the order of the editor's visibility picker.
inline constexpr std::array<Option, 2> visibilityChoices{{{u"public", u"Public"}, {u"private", u"Private"}}};

inline constexpr std::array<Option, 2> origins{{{u"user", u"User request"}, {u"internal", u"Internal"}}};

inline constexpr std::array<Option, 6> aiWorkStatuses{{
    {u"do_not_touch", u"No AI Action"},
    {u"clarification_needed", u"Clarification Needed"},
    {u"ready", u"Ready for AI"},
    {u"in_progress", u"In Progress"},
    {u"testing_needed", u"Testing Needed"},
    {u"blocked", u"Blocked"},
}};

inline constexpr QStringView defaultItemType = u"feature";
inline constexpr QStringView defaultStatus = u"open";
inline constexpr QStringView defaultVisibility = u"private";
inline constexpr QStringView defaultAIWorkStatus = u"do_not_touch";
inline constexpr QStringView defaultOrigin = u"internal";
inline constexpr QStringView unlinkedLabel = u"Unlinked";
inline constexpr QStringView backlogLabel = u"No release \u00b7 Backlog";

// Each table's values alone, in table order; built once, then shared.
const QStringList& statusValues();
const QStringList& itemTypeValues();
const QStringList& visibilityValues();
const QStringList& originValues();
const QStringList& aiWorkStatusValues();

// The label of the first row whose value equals `value` trimmed; with no such row, the trimmed text itself.
QString optionLabel(QStringView value, std::span<const Option> table);
QString statusLabel(QStringView value);
QString itemTypeLabel(QStringView value);
QString visibilityLabel(QStringView value);
QString originLabel(QStringView value);
// Not normalised: a legacy value shows as itself.
QString aiWorkStatusLabel(QStringView value);

// Trimmed; the legacy "needs_context" becomes "clarification_needed"; anything unknown, absent or empty
// becomes "do_not_touch".
QString normalizedAIWorkStatus(const std::optional<QString>& value);

// Compared untrimmed: only exactly "public" gives the public sentence.
QString visibilityHelp(QStringView value);
// Normalised first, so every unknown value gets the "No AI Action" sentence.
QString aiWorkStatusHelp(QStringView value);

// Both compared untrimmed and unnormalised; anything unknown is idle.
CVStatus::Value statusIndicator(QStringView value);
CVStatus::Value aiWorkIndicator(QStringView value);

// Trimmed; an unknown channel shows as the trimmed text.
QString sourceChannelLabel(QStringView value);

}  // namespace corvanedesign::CVPlannerVocabulary
