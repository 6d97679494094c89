/*
 * Holds the planner editor's working state around a draft. seeded() copies a loaded draft and
 * records the committed tasks, post, product and release. Each setter then updates a UI-facing
 * value and the matching draft field together. Release version and target date keep UI values
 * (choice, custom text, picked date and a has-date flag) that survive toggling, while the draft
 * holds only what would be saved. The file also formats positions and short dates for display.
 */
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include "corvanedesign/cv_planner_editor_state.h"

namespace corvanedesign {

std::optional<QString> plannerTrimmedOrAbsent(const QString& text) {
    QString trimmed = text.trimmed();
    // Whitespace-only text counts as absent.
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

CVPlannerEditorState CVPlannerEditorState::seeded(const CVPlannerDraft& draft,
                                                  const CVPlannerEditorOptions& options,
                                                  const QDateTime& now) {
    CVPlannerEditorState state;
    state.draft = draft;
    state.committedTasks = draft.tasks;
    state.committedPostID = draft.linkedPostID;
    state.originalProductID = draft.productID;
    state.originalReleaseVersion = draft.releaseVersion;
    const std::optional<QString>& release = draft.releaseVersion;
    // Worked example: with "2.1" in the known versions, "2.1" becomes of("2.1"). "2.1-beta"
    // becomes custom and keeps its text. An absent or empty version becomes none.
    if (!release || release->isEmpty()) {
        state.releaseChoice = CVPlannerReleaseChoice::none();
    } else if (options.knownReleaseVersions.contains(*release)) {
        state.releaseChoice = CVPlannerReleaseChoice::of(*release);
    } else {
        state.releaseChoice = CVPlannerReleaseChoice::custom();
        state.customRelease = *release;
    }
    state.hasTargetDate = draft.targetDate.has_value();
    // With no target date, the picker starts at now, so switching dates on has a default;
    // draft.targetDate stays absent.
    state.targetDate = draft.targetDate.value_or(now);
    return state;
}

void CVPlannerEditorState::setProductID(std::optional<QString> productID) {
    draft.productID = std::move(productID);
}

void CVPlannerEditorState::setReleaseChoice(CVPlannerReleaseChoice choice) {
    releaseChoice = std::move(choice);
    switch (releaseChoice.kind) {
        case CVPlannerReleaseChoice::Kind::none:
            draft.releaseVersion = std::nullopt;
            break;
        case CVPlannerReleaseChoice::Kind::version:
            draft.releaseVersion = releaseChoice.version;
            break;
        case CVPlannerReleaseChoice::Kind::custom:
            // Switching back to custom restores the last typed text, trimmed; blank text leaves
            // the version absent.
            draft.releaseVersion = plannerTrimmedOrAbsent(customRelease);
            break;
    }
}

void CVPlannerEditorState::setCustomRelease(QString text) {
    customRelease = std::move(text);
    draft.releaseVersion = plannerTrimmedOrAbsent(customRelease);
}

void CVPlannerEditorState::setNoTargetDate(bool noTargetDate) {
    hasTargetDate = !noTargetDate;
    if (noTargetDate) {
        draft.targetDate = std::nullopt;
    } else {
        // Switching dates back on reuses the remembered picker date, passed through utcDayStart.
        draft.targetDate = CVPlannerDraft::utcDayStart(targetDate);
    }
}

void CVPlannerEditorState::setTargetDate(const QDateTime& date) {
    targetDate = date;
    draft.targetDate = CVPlannerDraft::utcDayStart(date);
}

void CVPlannerEditorState::setDeveloperResponse(const QString& text) {
    draft.provenance.developerResponse = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    // Empty text clears the response. Whitespace-only text is still stored but forces publishing
    // off: "  " is kept but is not public.
    if (text.trimmed().isEmpty()) draft.provenance.developerResponsePublic = false;
}

void CVPlannerEditorState::setDeveloperResponsePublic(bool isPublic) {
    // Publishing can only turn on while hasResponseText() holds.
    draft.provenance.developerResponsePublic = isPublic && hasResponseText();
}

bool CVPlannerEditorState::developerResponsePublic() const {
    // Reading checks the text again, so a flag left on with no response text reads false.
    return draft.provenance.developerResponsePublic && hasResponseText();
}

QStringList CVPlannerEditorState::releaseVersionOptions(const CVPlannerEditorOptions& options) const {
    QStringList list;
    QSet<QString> seen;
    const auto appendIfNew = [&](const QString& candidate) {
        const QString text = candidate.trimmed();
        // Entries are trimmed, and blank or repeated entries are dropped; the first occurrence
        // keeps its place.
        if (text.isEmpty() || seen.contains(text)) return;
        seen.insert(text);
        list.append(text);
    };
    // The order is the selected product's versions, then the known versions, then the draft's own
    // version, so an unusual value is still offered. Worked example: product ["1.0","1.1"], known
    // ["1.1","2.0"] and draft "3.0 " give ["1.0","1.1","2.0","3.0"].
    if (draft.productID) {
        for (const CVPlannerProductOption& product : options.products) {
            if (product.id == *draft.productID) {
                for (const QString& version : product.versions) appendIfNew(version);
                break;
            }
        }
    }
    for (const QString& version : options.knownReleaseVersions) appendIfNew(version);
    if (draft.releaseVersion) appendIfNew(*draft.releaseVersion);
    return list;
}

QString plannerPositionText(const std::optional<CVPlannerPosition>& position,
                            const std::optional<qint64>& sortOrder) {
    // A position wins over sortOrder, and having neither gives "Automatic". Index 3 of count 7
    // reads "3 of 7".
    if (position) return QStringLiteral("%1 of %2").arg(position->index).arg(position->count);
    if (sortOrder) return QString::number(*sortOrder);
    return QStringLiteral("Automatic");
}

QString plannerPositionAccessibilityLabel(const std::optional<CVPlannerPosition>& position,
                                          const std::optional<qint64>& sortOrder) {
    return QStringLiteral("Position ") + plannerPositionText(position, sortOrder);
}

QString plannerShortDateText(const QDateTime& date, const QLocale& locale) {
    // The time is converted to local time before the day is taken, so the shown day follows the
    // user's time zone.
    return plannerShortDayText(date.toLocalTime().date(), locale);
}

QString plannerShortDayText(const QDate& day, const QLocale& locale) {
    // The locale's long date without its weekday and with the month abbreviated keeps the locale's order
    // and punctuation.
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    // Worked example: "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy" and then "MMM d, yyyy".
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(day, format.trimmed());
}

}  // namespace corvanedesign
