/*
 * Holds a freshness kind, a recorded date and a current moment as QDateTime values, and turns them
 * into the text a freshness badge shows. Each setter stores its value and emits changed every
 * time, even when the value is unchanged. displayText converts both moments to CVDate and leaves
 * the wording to CVFreshnessState.
 */
#include "corvanedesign/cv_freshness_model.h"

#include <limits>

namespace corvanedesign {

void CVFreshnessModel::setKind(Kind kind) {
    kind_ = kind;
    emit changed();
}

void CVFreshnessModel::setDate(const QDateTime& date) {
    date_ = date;
    emit changed();
}

void CVFreshnessModel::setNow(const QDateTime& now) {
    now_ = now;
    emit changed();
}

CVFreshnessState CVFreshnessModel::state(std::optional<CVDate> date) const {
    switch (kind_) {
        case Live:
            // Live and Cached take a plain date, so an absent one becomes a default CVDate. Only
            // Offline carries the optional through.
            return CVFreshnessState::live(date.value_or(CVDate{}));
        case Cached:
            return CVFreshnessState::cached(date.value_or(CVDate{}));
        case Offline:
            break;
    }
    return CVFreshnessState::offline(date);
}

QString CVFreshnessModel::displayText() const {
    const std::optional<CVDate> date = cvDateFromQDateTime(date_);
    // With no valid recorded date there is no age to show, so only the kind's label is returned.
    if (!date) {
        return state(date).label();
    }
    // Without a moment to measure against nothing has aged.
    const CVDate now =
        cvDateFromQDateTime(now_).value_or(cvDateFromSeconds(std::numeric_limits<double>::quiet_NaN()));
    return state(date).displayText(now);
}

}  // namespace corvanedesign
