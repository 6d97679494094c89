/*
 * Feeds a CVUsageGlanceRow from QML properties. Each setter stores the raw QML value where one
 * exists, converts it into the row's field, and calls refresh. refresh also takes the current
 * judgement from a linked CVUsagePaceModel, and emits changed. The pace model's paceChanged and
 * destroyed signals both trigger refresh.
 */
#include "corvanedesign/cv_usage_glance_row_model.h"

#include <limits>

#include "corvanedesign/qml_optional.h"
#include "variant_number.h"

namespace corvanedesign {

void CVUsageGlanceRowModel::setProviderName(const QString& name) {
    row_.providerName = name;
    refresh();
}

void CVUsageGlanceRowModel::setPlanLabel(const QVariant& label) {
    // The raw variant is kept alongside the parsed optional label.
    planLabel_ = label;
    row_.planLabel = optionalString(label);
    refresh();
}

void CVUsageGlanceRowModel::setUsedFraction(double fraction) {
    row_.usedFraction = fraction;
    refresh();
}

void CVUsageGlanceRowModel::setWindowMinutes(const QVariant& minutes) {
    windowMinutes_ = minutes;
    // The window length reaches the row only as the whole number that variantWholeNumber reads
    // from the variant.
    row_.windowMinutes = variantWholeNumber(minutes);
    refresh();
}

void CVUsageGlanceRowModel::setResetsAt(const QDateTime& resetsAt) {
    resetsAt_ = resetsAt;
    row_.resetsAt = cvDateFromQDateTime(resetsAt);
    refresh();
}

void CVUsageGlanceRowModel::setNow(const QDateTime& now) {
    now_ = now;
    // Without a moment to measure against, a reset cannot be placed: "resets any moment".
    row_.now = cvDateFromQDateTime(now).value_or(cvDateFromSeconds(std::numeric_limits<double>::quiet_NaN()));
    refresh();
}

void CVUsageGlanceRowModel::setPace(CVUsagePaceModel* pace) {
    if (pace_ != nullptr) {
        // Drops every connection from the old pace model to this object before linking the new
        // one, so the old model can no longer refresh this row.
        disconnect(pace_, nullptr, this, nullptr);
    }
    pace_ = pace;
    if (pace_ != nullptr) {
        connect(pace_, &CVUsagePaceModel::paceChanged, this, &CVUsageGlanceRowModel::refresh);
        connect(pace_, &QObject::destroyed, this, &CVUsageGlanceRowModel::refresh);
    }
    refresh();
}

void CVUsageGlanceRowModel::setAction(const QJSValue& action) {
    action_ = action;
    refresh();
}

void CVUsageGlanceRowModel::activate() {
    // The action runs only when hasAction allows it.
    if (hasAction()) {
        action_.call();
    }
}

void CVUsageGlanceRowModel::refresh() {
    // Without a pace model, the row uses a default CVUsagePace.
    row_.pace = pace_ != nullptr ? pace_->pace() : CVUsagePace();
    emit changed();
}

}  // namespace corvanedesign
