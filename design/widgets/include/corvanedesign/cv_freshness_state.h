// CVFreshnessState: how current the data on screen is (live, cached or offline) and the texts that say so.
// A pure value; any thread. Nothing here reads the clock: the age is always measured against the `now` the
// caller passes, so the text moves on only when the caller passes a new moment.
#pragma once

#include <QString>
#include <cstddef>
#include <optional>

#include "corvanedesign/cv_date.h"
#include "corvanedesign/cv_status.h"

namespace corvanedesign {

class CVFreshnessState {
  public:
    enum class Kind { live, cached, offline };

    static CVFreshnessState live(CVDate date) { return {Kind::live, date}; }
    static CVFreshnessState cached(CVDate date) { return {Kind::cached, date}; }
    static CVFreshnessState offline(std::optional<CVDate> date) { return {Kind::offline, date}; }

    Kind kind() const { return kind_; }
    // Always present for live and cached.
    std::optional<CVDate> date() const { return date_; }

    // "Live", "Cached" or "Offline".
    QString label() const;
    // working, idle or blocked.
    CVStatus::Value status() const;

    // The label alone without a date, else the label, " · " and the age of the date at `now`.
    QString displayText(CVDate now) const;

    // "now" for ages under 5 seconds, in the future or not a number; else the age cut down to whole
    // seconds, minutes, hours or days ("59s ago", "1m ago", "30d ago"), plain digits. A count beyond 64 bits
    // (an infinite age) saturates at the largest 64-bit number of days.
    static QString ageText(CVDate date, CVDate now);

    bool operator==(const CVFreshnessState&) const = default;

  private:
    CVFreshnessState(Kind kind, std::optional<CVDate> date) : kind_(kind), date_(date) {}

    Kind kind_;
    std::optional<CVDate> date_;
};

// The case's position, then for offline whether a date is present, then the date.
std::size_t qHash(const CVFreshnessState& state, std::size_t seed = 0) noexcept;

}  // namespace corvanedesign
