/*
 * Serves as the QML face of the planner editor. It reads everything from the controller's state
 * and options, and it writes through the controller's `edit`, which refreshes the views and emits
 * `changed`; this object forwards that signal. Without a controller, it reads shared empty
 * defaults and drops every write. The pickers work by index: coded fields map straight onto the
 * vocabulary tables, and the product, post and release pickers put a "none" entry at index 0 ahead
 * of the options. The release picker also adds "Custom…" after its versions.
 */
#include <QLocale>

#include <span>

#include "corvanedesign/cv_planner_editor_form.h"
#include "corvanedesign/cv_planner_vocabulary.h"

namespace corvanedesign {
namespace {

namespace vocabulary = CVPlannerVocabulary;

// Labels come in table order, so a label's index is the index of its row.
QStringList labelsOf(std::span<const vocabulary::Option> table) {
    QStringList labels;
    for (const vocabulary::Option& option : table) labels.append(option.label.toString());
    return labels;
}

// The comparison is exact and untrimmed. A stored value that is not in the table, such as the
// legacy AI status "needs_context", gives -1.
int indexOf(std::span<const vocabulary::Option> table, const QString& value) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].value == value) return static_cast<int>(i);
    }
    return -1;
}

// An index outside the table gives no value, so the setters that use it ignore that index.
std::optional<QString> valueAt(std::span<const vocabulary::Option> table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return std::nullopt;
    return table[static_cast<std::size_t>(index)].value.toString();
}

// These defaults are built once and shared, so the getters can return references even while no
// controller is set.
const CVPlannerEditorState& emptyState() {
    static const CVPlannerEditorState state;
    return state;
}

const CVPlannerEditorOptions& emptyOptions() {
    static const CVPlannerEditorOptions options;
    return options;
}

}  // namespace

// Only valid https, file and qrc URLs are passed on. Any other scheme, such as http, gives the
// empty URL, and so does an absent or invalid URL.
QUrl plannerIconSource(const std::optional<QUrl>& iconURL) {
    if (!iconURL || !iconURL->isValid()) return {};
    const QString scheme = iconURL->scheme();
    const bool allowed =
        scheme == QLatin1String("https") || scheme == QLatin1String("file") || scheme == QLatin1String("qrc");
    return allowed ? *iconURL : QUrl();
}

CVPlannerEditorForm::CVPlannerEditorForm(QObject* parent) : QObject(parent) {}

// Only the connection to the old controller is cut. `changed` is emitted so that every binding
// reads from the new source.
void CVPlannerEditorForm::setController(CVPlannerEditorController* controller) {
    if (controller_ == controller) return;
    disconnect(connection_);
    controller_ = controller;
    if (controller_) {
        connection_ =
            connect(controller_, &CVPlannerEditorController::changed, this, &CVPlannerEditorForm::changed);
    }
    emit changed();
}

const CVPlannerEditorState& CVPlannerEditorForm::state() const {
    return controller_ ? controller_->state() : emptyState();
}

const CVPlannerEditorOptions& CVPlannerEditorForm::options() const {
    return controller_ ? controller_->options() : emptyOptions();
}

void CVPlannerEditorForm::edit(const std::function<void(CVPlannerEditorState&)>& change) {
    if (controller_) controller_->edit(change);
}

QString CVPlannerEditorForm::navigationTitle() const {
    return draft().id ? QStringLiteral("Edit item") : QStringLiteral("New item");
}

bool CVPlannerEditorForm::showsCancel() const {
    return options().chrome == CVPlannerEditorChrome::standalone;
}

// This also needs a controller, because without one nothing could be saved.
bool CVPlannerEditorForm::canSave() const {
    return controller_ && !isLocked() && !draft().title.trimmed().isEmpty();
}

bool CVPlannerEditorForm::isLocked() const {
    return controller_ && controller_->isLocked();
}

bool CVPlannerEditorForm::showsUnavailableNote() const {
    return !options().unavailableReason.value_or(QString()).isEmpty();
}

QString CVPlannerEditorForm::unavailableText() const {
    return options().unavailableReason.value_or(QString());
}

int CVPlannerEditorForm::unavailableStatus() const {
    return options().unavailableStatus;
}

bool CVPlannerEditorForm::showsResultNote() const {
    return !resultText().isEmpty();
}

// Only a result that carries a message shows a note. A message-less result gives the empty text.
QString CVPlannerEditorForm::resultText() const {
    return state().result ? state().result->message.value_or(QString()) : QString();
}

// With no result yet, the status is idle.
int CVPlannerEditorForm::resultStatus() const {
    return state().result ? state().result->displayStatus() : CVStatus::Idle;
}

// Titles and texts are stored untrimmed. `save` trims the title only in the copy it sends.
void CVPlannerEditorForm::setTitle(const QString& v) {
    edit([&](CVPlannerEditorState& s) { s.draft.title = v; });
}

void CVPlannerEditorForm::setDetails(const QString& v) {
    edit([&](CVPlannerEditorState& s) { s.draft.details = v; });
}

void CVPlannerEditorForm::setNotes(const QString& v) {
    edit([&](CVPlannerEditorState& s) { s.draft.notes = v; });
}

QStringList CVPlannerEditorForm::itemTypeLabels() const {
    return labelsOf(vocabulary::itemTypes);
}
int CVPlannerEditorForm::itemTypeIndex() const {
    return indexOf(vocabulary::itemTypes, draft().itemType);
}
// An out-of-range index leaves the draft unchanged. The same holds for the status, visibility and
// AI pickers.
void CVPlannerEditorForm::setItemTypeIndex(int index) {
    if (auto value = valueAt(vocabulary::itemTypes, index)) {
        edit([&](CVPlannerEditorState& s) { s.draft.itemType = *value; });
    }
}

QStringList CVPlannerEditorForm::statusLabels() const {
    return labelsOf(vocabulary::statuses);
}
int CVPlannerEditorForm::statusIndex() const {
    return indexOf(vocabulary::statuses, draft().status);
}
void CVPlannerEditorForm::setStatusIndex(int index) {
    if (auto value = valueAt(vocabulary::statuses, index)) {
        edit([&](CVPlannerEditorState& s) { s.draft.status = *value; });
    }
}
int CVPlannerEditorForm::statusIndicator() const {
    return vocabulary::statusIndicator(draft().status);
}

QStringList CVPlannerEditorForm::visibilityLabels() const {
    return labelsOf(vocabulary::visibilityChoices);
}
int CVPlannerEditorForm::visibilityIndex() const {
    // The order used here is `visibilityChoices`, with public first, so index 0 is "public".
    return indexOf(vocabulary::visibilityChoices, draft().visibility);
}
void CVPlannerEditorForm::setVisibilityIndex(int index) {
    if (auto value = valueAt(vocabulary::visibilityChoices, index)) {
        edit([&](CVPlannerEditorState& s) { s.draft.visibility = *value; });
    }
}
QString CVPlannerEditorForm::classificationFooter() const {
    return vocabulary::visibilityHelp(draft().visibility);
}

QStringList CVPlannerEditorForm::productLabels() const {
    QStringList labels{vocabulary::unlinkedLabel.toString()};
    for (const CVPlannerProductOption& product : options().products) labels.append(product.name);
    return labels;
}

// Index 0 is "Unlinked", so product i sits at i + 1. A product id that the options do not offer
// gives -1.
int CVPlannerEditorForm::productIndex() const {
    if (!draft().productID) return 0;
    const auto& products = options().products;
    for (qsizetype i = 0; i < products.size(); ++i) {
        if (products[i].id == *draft().productID) return static_cast<int>(i) + 1;
    }
    return -1;
}

void CVPlannerEditorForm::setProductIndex(int index) {
    const auto& products = options().products;
    // Index 0 unlinks the item. The release is kept, because `setProductID` leaves it unchanged.
    if (index < 0 || index > products.size()) return;
    std::optional<QString> id = index == 0 ? std::nullopt : std::optional<QString>(products[index - 1].id);
    edit([&](CVPlannerEditorState& s) { s.setProductID(id); });
}

QUrl CVPlannerEditorForm::productIconSource() const {
    const int index = productIndex();
    // Both -1 and 0 give no icon, which also guards the lookup into the product list.
    return index > 0 ? plannerIconSource(options().products[index - 1].iconURL) : QUrl();
}

// The text is present only while `showsProductName` is true.
QString CVPlannerEditorForm::productFooter() const {
    return showsProductName()
               ? QStringLiteral(
                     "Unlinked items keep a typed name so they still read as something. Leave it "
                     "blank to keep the name this item already has.")
               : QString();
}

void CVPlannerEditorForm::setProductNameOverride(const QString& v) {
    edit([&](CVPlannerEditorState& s) { s.draft.productNameOverride = v; });
}

// The layout is: 0 for the backlog, 1…n for the versions, and n + 1 for "Custom…". Example: the
// versions "1.0" and "1.1" give four labels, with custom at index 3.
QStringList CVPlannerEditorForm::releaseLabels() const {
    return QStringList{vocabulary::backlogLabel.toString()} + state().releaseVersionOptions(options()) +
           QStringList{QStringLiteral("Custom\u2026")};
}

int CVPlannerEditorForm::releaseIndex() const {
    const CVPlannerReleaseChoice& choice = state().releaseChoice;
    const QStringList versions = state().releaseVersionOptions(options());
    switch (choice.kind) {
        case CVPlannerReleaseChoice::Kind::none:
            return 0;
        case CVPlannerReleaseChoice::Kind::custom:
            return static_cast<int>(versions.size()) + 1;
        case CVPlannerReleaseChoice::Kind::version: {
            // A chosen version that is not in the current list gives -1.
            const qsizetype at = versions.indexOf(choice.version);
            return at < 0 ? -1 : static_cast<int>(at) + 1;
        }
    }
    return -1;
}

void CVPlannerEditorForm::setReleaseIndex(int index) {
    // The versions are recomputed at call time, so the index has to come from the labels as they
    // stand.
    const QStringList versions = state().releaseVersionOptions(options());
    if (index < 0 || index > versions.size() + 1) return;
    const CVPlannerReleaseChoice choice = index == 0 ? CVPlannerReleaseChoice::none()
                                          : index > versions.size()
                                              ? CVPlannerReleaseChoice::custom()
                                              : CVPlannerReleaseChoice::of(versions[index - 1]);
    edit([&](CVPlannerEditorState& s) { s.setReleaseChoice(choice); });
}

bool CVPlannerEditorForm::showsCustomVersion() const {
    return state().releaseChoice.kind == CVPlannerReleaseChoice::Kind::custom;
}

void CVPlannerEditorForm::setCustomRelease(const QString& v) {
    edit([&](CVPlannerEditorState& s) { s.setCustomRelease(v); });
}

void CVPlannerEditorForm::setNoTargetDate(bool v) {
    edit([&](CVPlannerEditorState& s) { s.setNoTargetDate(v); });
}

QDate CVPlannerEditorForm::targetDay() const {
    // The day is the picker value's UTC day, which is the same day the draft stores.
    return state().targetDate.toTimeZone(CVPlannerDraft::utcCalendar()).date();
}

QString CVPlannerEditorForm::targetDayText() const {
    return plannerShortDayText(targetDay(), QLocale());
}

// An impossible day, such as February 30, is ignored. The picker keeps its UTC time of day, so
// only the day changes, and `setTargetDate` writes that UTC day into the draft.
void CVPlannerEditorForm::chooseTargetDay(int year, int month, int day) {
    const QDate chosen(year, month, day);
    if (!chosen.isValid()) return;
    const QTimeZone utc = CVPlannerDraft::utcCalendar();
    const QDateTime date(chosen, state().targetDate.toTimeZone(utc).time(), utc);
    edit([&](CVPlannerEditorState& s) { s.setTargetDate(date); });
}

QString CVPlannerEditorForm::positionText() const {
    return plannerPositionText(options().position, draft().sortOrder);
}

QString CVPlannerEditorForm::positionAccessibilityLabel() const {
    return plannerPositionAccessibilityLabel(options().position, draft().sortOrder);
}

// The brighter token is used when a real position or sort order is shown, and the dimmer one for
// "Automatic".
QString CVPlannerEditorForm::positionColor() const {
    return options().position || draft().sortOrder ? QStringLiteral("text2") : QStringLiteral("text3");
}

QStringList CVPlannerEditorForm::aiWorkLabels() const {
    return labelsOf(vocabulary::aiWorkStatuses);
}
int CVPlannerEditorForm::aiWorkIndex() const {
    // This is compared unnormalised, so a legacy value gives -1 while the footer still normalises
    // it.
    return indexOf(vocabulary::aiWorkStatuses, draft().aiWorkStatus);
}
void CVPlannerEditorForm::setAIWorkIndex(int index) {
    if (auto value = valueAt(vocabulary::aiWorkStatuses, index)) {
        edit([&](CVPlannerEditorState& s) { s.draft.aiWorkStatus = *value; });
    }
}
int CVPlannerEditorForm::aiWorkIndicator() const {
    return vocabulary::aiWorkIndicator(draft().aiWorkStatus);
}
void CVPlannerEditorForm::setAIWorkContext(const QString& v) {
    edit([&](CVPlannerEditorState& s) { s.draft.aiWorkContext = v; });
}
QString CVPlannerEditorForm::aiWorkFooter() const {
    return vocabulary::aiWorkStatusHelp(draft().aiWorkStatus);
}

QStringList CVPlannerEditorForm::postLabels() const {
    QStringList labels{QStringLiteral("None")};
    for (const CVPlannerPostOption& post : options().posts) labels.append(post.title);
    return labels;
}

// Index 0 is "None", and post i sits at i + 1. A linked id that is not among the options gives -1.
int CVPlannerEditorForm::postIndex() const {
    if (!draft().linkedPostID) return 0;
    const auto& posts = options().posts;
    for (qsizetype i = 0; i < posts.size(); ++i) {
        if (posts[i].id == *draft().linkedPostID) return static_cast<int>(i) + 1;
    }
    return -1;
}

void CVPlannerEditorForm::setPostIndex(int index) {
    const auto& posts = options().posts;
    if (index < 0 || index > posts.size()) return;
    std::optional<QString> id = index == 0 ? std::nullopt : std::optional<QString>(posts[index - 1].id);
    // This changes only the draft, with no request. Unlinking through the host is done by
    // `removePostLink`.
    edit([&](CVPlannerEditorState& s) { s.draft.linkedPostID = id; });
}

bool CVPlannerEditorForm::showsPostButtons() const {
    // The buttons appear only when the linked post id is not empty.
    return !draft().linkedPostID.value_or(QString()).isEmpty();
}

}  // namespace corvanedesign
