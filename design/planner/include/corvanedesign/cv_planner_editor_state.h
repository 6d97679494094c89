// CVPlannerEditorState: what the planner editor holds besides its inputs, how it is seeded from a draft and
// options, the bindings through which the form writes into the draft, and the editor's display texts.
//
// Guarantees: plain values and pure functions; nothing fails. `draft` is the only place where edits live; the
// release and date controls keep their own values and every binding copies the effective value into the
// draft at once. Dates written into the draft are the start of their UTC day. Threads: any (no shared state).
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "corvanedesign/cv_planner_draft.h"
#include "corvanedesign/cv_planner_editor_options.h"
#include "corvanedesign/cv_planner_editor_result.h"
#include "corvanedesign/cv_planner_task.h"

namespace corvanedesign {

// The selection of the release picker: no release, one offered version by its text, or the custom field.
struct CVPlannerReleaseChoice {
    enum class Kind { none, version, custom };
    Kind kind = Kind::none;
    QString version{};  // only for `version`

    static CVPlannerReleaseChoice none() { return {}; }
    static CVPlannerReleaseChoice custom() { return {Kind::custom, {}}; }
    static CVPlannerReleaseChoice of(QString text) { return {Kind::version, std::move(text)}; }

    friend bool operator==(const CVPlannerReleaseChoice& a, const CVPlannerReleaseChoice& b) {
        return a.kind == b.kind && (a.kind != Kind::version || a.version == b.version);
    }
};

struct CVPlannerEditorState {
    CVPlannerDraft draft{};
    QList<CVPlannerTask> committedTasks{};       // the task list as the host last confirmed it
    std::optional<QString> committedPostID{};    // the linked post as the host last confirmed it
    std::optional<QString> originalProductID{};  // the product as last saved
    std::optional<QString> originalReleaseVersion{};
    std::optional<CVPlannerEditorResult> result{};  // the answer to the most recently finished request
    QString newTaskTitle{};
    CVPlannerReleaseChoice releaseChoice{};
    QString customRelease{};
    bool hasTargetDate = false;
    QDateTime targetDate{};  // the picker's value, kept while the item has no target date
    bool confirmingDelete = false;
    bool confirmingRestore = false;

    // Every field from the draft; the release choice from its release (exact, untrimmed comparison with the
    // known versions); the picker at `now` when the draft has no target date. Nothing is moved to a day.
    static CVPlannerEditorState seeded(const CVPlannerDraft& draft, const CVPlannerEditorOptions& options,
                                       const QDateTime& now);

    // The bindings' set operations.
    void setProductID(std::optional<QString> productID);  // the release is left alone
    void setReleaseChoice(CVPlannerReleaseChoice choice);
    void setCustomRelease(QString text);  // writes the trimmed text into the draft, whatever the choice
    void setNoTargetDate(bool noTargetDate);
    void setTargetDate(const QDateTime& date);       // the draft gets its UTC day, whatever `hasTargetDate`
    void setDeveloperResponse(const QString& text);  // blanking it switches publication off
    void setDeveloperResponsePublic(bool isPublic);  // stays off while the response is blank

    QString developerResponse() const { return draft.provenance.developerResponse.value_or(QString()); }
    bool developerResponsePublic() const;
    bool hasResponseText() const { return !draft.provenance.trimmedDeveloperResponse().isEmpty(); }

    // The versions the release picker offers: the chosen product's, then the known ones, then the draft's
    // own; each trimmed, blanks left out, each text once at its first place.
    QStringList releaseVersionOptions(const CVPlannerEditorOptions& options) const;
};

// "3 of 12" with a position, the sort order alone without one, else "Automatic"; plain decimal numbers.
QString plannerPositionText(const std::optional<CVPlannerPosition>& position,
                            const std::optional<qint64>& sortOrder);
// "Position " and the position text.
QString plannerPositionAccessibilityLabel(const std::optional<CVPlannerPosition>& position,
                                          const std::optional<qint64>& sortOrder);
// Day, abbreviated month and year of the date in local time, in the given locale's order.
QString plannerShortDateText(const QDateTime& date, const QLocale& locale);
// The same for a calendar day.
QString plannerShortDayText(const QDate& day, const QLocale& locale);

// Trimmed of white space and line breaks; absent when nothing is left.
std::optional<QString> plannerTrimmedOrAbsent(const QString& text);

}  // namespace corvanedesign
