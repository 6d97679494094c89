/*
 * Backs the app switcher chip in QML: it holds the chip's texts and three host actions, builds the
 * spoken label and hint, and turns a finished swipe into a call of the next or previous action.
 * Text setters signal only when the value really changes; action setters always signal, since the
 * QJSValue is stored without comparison. Every perform method and a swipe go through run, which
 * ignores anything not callable.
 */
#include "corvanedesign/cv_app_switcher_chip_model.h"

#include "corvanedesign/cv_app_switcher_announcement.h"

namespace corvanedesign {

CVAppSwitcherChipModel::CVAppSwitcherChipModel(QObject* parent) : QObject(parent) {}

void CVAppSwitcherChipModel::setTitle(const QString& title) {
    if (title_ != title) {
        title_ = title;
        emit textsChanged();
    }
}

void CVAppSwitcherChipModel::setSubtitle(const QString& subtitle) {
    if (subtitle_ != subtitle) {
        subtitle_ = subtitle;
        emit textsChanged();
    }
}

void CVAppSwitcherChipModel::setStatusWord(const QString& statusWord) {
    if (statusWord_ != statusWord) {
        statusWord_ = statusWord;
        emit textsChanged();
    }
}

void CVAppSwitcherChipModel::setOpen(const QJSValue& action) {
    open_ = action;
    emit actionsChanged();
}

void CVAppSwitcherChipModel::setPrevious(const QJSValue& action) {
    previous_ = action;
    emit actionsChanged();
}

void CVAppSwitcherChipModel::setNext(const QJSValue& action) {
    next_ = action;
    emit actionsChanged();
}

QString CVAppSwitcherChipModel::accessibilityLabel() const {
    return CVAppSwitcherAnnouncement::currentAppLabel(title_, statusWord_);
}

QString CVAppSwitcherChipModel::accessibilityHint() const {
    return CVAppSwitcherAnnouncement::switchHint();
}

double CVAppSwitcherChipModel::swipeThreshold() const {
    return CVAppSwitcherSwipe::swipeThreshold;
}

void CVAppSwitcherChipModel::handleSwipeEnd(double dx, double dy) {
    using CVAppSwitcherSwipe::Direction;
    const Direction direction = CVAppSwitcherSwipe::direction(dx, dy);
    if (direction == Direction::none) {
        return;
    }
    const QJSValue action = direction == Direction::next ? next_ : previous_;
    // A swipe towards a direction with no callable action gives neither feedback nor call.
    if (!action.isCallable()) {
        return;
    }
    // A counter the view can watch for haptic or visual feedback; only its change matters, and it
    // is bumped before the action runs.
    ++swipeFeedback_;
    emit swipeFeedbackChanged();
    run(action);
}

void CVAppSwitcherChipModel::performOpen() {
    run(open_);
}

void CVAppSwitcherChipModel::performPrevious() {
    run(previous_);
}

void CVAppSwitcherChipModel::performNext() {
    run(next_);
}

// Undefined, null and other non-callable values do nothing; the call's return value, including any
// error value, is discarded.
void CVAppSwitcherChipModel::run(QJSValue action) {
    if (action.isCallable()) {
        action.call();
    }
}

}  // namespace corvanedesign
