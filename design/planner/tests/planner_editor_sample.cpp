/*
 * Builds planner editor controllers over one fixed sample item for QML tests and the gallery, and
 * writes one-colour icon files. make() turns a spec map into a draft and options with the helpers
 * below, then gives the controller a host callback. That callback records each intent's case name,
 * emits sent(), and either answers at once with success or keeps an unfinished promise in
 * pending_. Controllers are parented to the sample, and the QML type is registered at program
 * start.
 */
#include <QtQml/qqml.h>
#include <QColor>
#include <QImage>
#include <QPromise>

#include "planner_editor_sample.h"

namespace corvanedesign {
namespace {

const char* caseName(const CVPlannerEditorIntent& intent) {
    // The table is indexed by the variant's alternative index, so its order has to follow the
    // order of the alternatives in intent.value.
    static constexpr const char* names[] = {"save",       "delete",     "restore",    "move",
                                            "createTask", "updateTask", "deleteTask", "reorderTasks",
                                            "unlinkPost", "openPost"};
    return names[intent.value.index()];
}

// With `markup`, every host text is wrapped in a bold tag, to show it is never read as markup.
QString hostText(const QVariantMap& spec, const QString& text) {
    // With markup, "2.4" becomes "<b>2.4</b>"; without it the text is returned unchanged.
    return spec.value("markup").toBool() ? QStringLiteral("<b>%1</b>").arg(text) : text;
}

CVPlannerDraft sampleDraft(const QVariantMap& spec) {
    const QTimeZone utc = QTimeZone::utc();
    CVPlannerDraft draft;
    // isNew leaves the id unset; otherwise the id defaults to "item-1".
    if (!spec.value("isNew").toBool()) draft.id = spec.value("id", "item-1").toString();
    // A "title" key wins even when it holds an empty string, because value() only falls back when
    // the key is absent.
    draft.title = spec.value("title", hostText(spec, "Dark mode for the editor")).toString();
    draft.details = hostText(spec, "Follow the system appearance, with a manual override in Settings.");
    draft.notes = hostText(spec, "Check contrast of the status colours.");
    draft.itemType = "feature";
    draft.status = "in_progress";
    draft.visibility = "public";
    draft.productID = "notes";
    draft.releaseVersion = hostText(spec, "2.4");
    // Fixed UTC dates keep every run the same in any time zone.
    draft.targetDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0), utc);
    draft.sortOrder = 3;
    draft.aiWorkStatus = "clarification_needed";
    draft.aiWorkContext = hostText(spec, "Start from the palette tokens.");
    draft.linkedPostID = "post-1";
    draft.origin = "user";
    draft.provenance = {QString("sdk_macos"),
                        1234,
                        QDateTime(QDate(2025, 11, 2), QTime(9, 0), utc),
                        QDateTime(QDate(2026, 1, 15), QTime(9, 0), utc),
                        hostText(spec, "Planned for 2.4."),
                        true,
                        QDateTime(QDate(2026, 1, 16), QTime(9, 0), utc)};
    const QStringList titles = {"Pick the dark palette", "Switch on appearance change", "Test contrast"};
    // taskCount defaults to 3, and 0 or below gives no tasks. With 4, the ids run task-1 to
    // task-4, and task-4 reuses the first title through i % 3. Of the two flags, only task-1 sets
    // the first one, and only task-3 clears the second one.
    const int taskCount = spec.value("taskCount", 3).toInt();
    for (int i = 0; i < taskCount; ++i) {
        draft.tasks.append(
            {QStringLiteral("task-%1").arg(i + 1), hostText(spec, titles.value(i % 3)), i == 0, i, i != 2});
    }
    return draft;
}

CVPlannerEditorOptions sampleOptions(const QVariantMap& spec) {
    CVPlannerEditorOptions options;
    options.products = {
        {"notes", hostText(spec, "Notes"), std::nullopt, {hostText(spec, "2.4"), hostText(spec, "2.5")}},
        {"tasks", hostText(spec, "Tasks"), std::nullopt, {hostText(spec, "1.0")}}};
    // The icon goes only to the first product, "notes", and only when the key is present.
    if (spec.contains("iconURL")) options.products[0].iconURL = spec.value("iconURL").toUrl();
    options.posts = {{"post-1", hostText(spec, "Dark mode is coming")},
                     {"post-2", hostText(spec, "Release notes 2.4")}};
    options.knownReleaseVersions = {hostText(spec, "2.4"), hostText(spec, "3.0")};
    options.isTrashed = spec.value("isTrashed", false).toBool();
    options.canDelete = spec.value("canDelete", true).toBool();
    // Presence decides here, so an empty unavailableReason is still set.
    if (spec.contains("unavailableReason"))
        options.unavailableReason = spec.value("unavailableReason").toString();
    options.unavailableStatus = CVStatus::NeedsYou;
    options.position = CVPlannerPosition{3, 12};
    if (spec.value("embedded").toBool()) options.chrome = CVPlannerEditorChrome::embedded;
    return options;
}

}  // namespace

CVPlannerEditorController* PlannerEditorSample::make(const QVariantMap& spec) {
    const bool answers = spec.value("answers", true).toBool();
    auto perform = [this, answers](const CVPlannerEditorIntent& intent) {
        sentIntents_.append(QString::fromLatin1(caseName(intent)));
        emit sent();
        // A QPromise destroyed before it finishes is cancelled. The unanswered one is therefore
        // moved into pending_, so its future stays running and the editor stays busy.
        QPromise<CVPlannerEditorResult> promise;
        promise.start();
        if (answers) {
            promise.addResult(CVPlannerEditorResult::success());
            promise.finish();
            return promise.future();
        }
        // Never answered: the promise lives as long as this sample.
        pending_.push_back(std::make_shared<QPromise<CVPlannerEditorResult>>(std::move(promise)));
        return pending_.back()->future();
    };
    // A fixed "now" keeps anything the controller derives from it stable.
    const QDateTime now(QDate(2026, 2, 10), QTime(12, 0), QTimeZone::utc());
    // Parenting to this makes the sample own, and later delete, each controller.
    return new CVPlannerEditorController(sampleDraft(spec), sampleOptions(spec), perform, now, this);
}

QUrl PlannerEditorSample::makeIcon(const QString& color) {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(QColor(color));
    // "#E0463A" becomes icon-E0463A.png in the temporary folder. A failed save gives an empty URL.
    const QString file = icons_.filePath(QStringLiteral("icon-%1.png").arg(QString(color).remove(u'#')));
    return image.save(file) ? QUrl::fromLocalFile(file) : QUrl();
}

}  // namespace corvanedesign

static void registerPlannerEditorSample() {
    qmlRegisterType<corvanedesign::PlannerEditorSample>("CorvaneDesignSamples", 1, 0, "PlannerEditorSample");
}
// Registration runs during static initialisation, so the type exists before any QML engine loads.
Q_CONSTRUCTOR_FUNCTION(registerPlannerEditorSample)
