/*
 * Gives a freshness state its label, its status value and its display text. The text adds how long
 * ago the state's date was, measured against a supplied moment. ageText sorts that age in seconds
 * into now, seconds, minutes, hours or days. qHash mixes the kind, whether a date is present and
 * its seconds, so states can key Qt hash containers.
 */
#include "corvanedesign/cv_freshness_state.h"

#include <QHashFunctions>
#include <cmath>

#include "whole_number.h"

namespace corvanedesign {

namespace {

QString countAgo(double count, const char* unit) {
    // The count is truncated, not rounded: 150 seconds gives 150 / 60 = 2.5, which reads "2m ago".
    return QString::number(truncatedWholeNumber(count)) + QLatin1StringView(unit) + QLatin1StringView(" ago");
}

}  // namespace

QString CVFreshnessState::label() const {
    switch (kind_) {
        case Kind::live:
            return QStringLiteral("Live");
        case Kind::cached:
            return QStringLiteral("Cached");
        case Kind::offline:
            return QStringLiteral("Offline");
    }
    // Reached only for a kind value outside the enumerators.
    return {};
}

CVStatus::Value CVFreshnessState::status() const {
    switch (kind_) {
        case Kind::live:
            return CVStatus::Working;
        case Kind::cached:
            return CVStatus::Idle;
        case Kind::offline:
            return CVStatus::Blocked;
    }
    return CVStatus::Idle;
}

QString CVFreshnessState::displayText(CVDate now) const {
    if (!date_) {
        return label();
    }
    return label() + QStringLiteral(" \u00B7 ") + ageText(*date_, now);
}

// Each bucket divides the age down to its unit before truncation, so 7200 seconds reads "2h ago"
// and 86399 seconds reads "23h ago". Any age under 5 seconds reads "now", and so does a negative
// age from a date in the future.
QString CVFreshnessState::ageText(CVDate date, CVDate now) {
    const double age = (now - date).count();
    // Also true for not-a-number, which compares false with everything.
    if (!(age >= 5)) {
        return QStringLiteral("now");
    }
    if (age < 60) {
        return countAgo(age, "s");
    }
    if (age < 3600) {
        return countAgo(age / 60, "m");
    }
    if (age < 86400) {
        return countAgo(age / 3600, "h");
    }
    return countAgo(age / 86400, "d");
}

std::size_t qHash(const CVFreshnessState& state, std::size_t seed) noexcept {
    const auto date = state.date();
    // An absent date hashes as 0 seconds, but has_value is also mixed in. That keeps it apart from
    // a date at the epoch.
    const double seconds = date ? date->time_since_epoch().count() : 0.0;
    return qHashMulti(seed, static_cast<int>(state.kind()), date.has_value(), seconds);
}

}  // namespace corvanedesign
