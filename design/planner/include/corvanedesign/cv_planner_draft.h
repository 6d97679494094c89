// CVPlannerDraft: one planner item as the editor holds it, and its second form, the service's field
// dictionary, with the UTC day helpers that hold a target date to a whole day.
//
// Guarantees: plain values and pure functions; nothing here fails or does I/O. The field dictionary keeps
// text, whole numbers (qint64), booleans and an explicit null (`nullMarker`) apart, and a key holding null is
// distinct from a missing key. `payload` always sets the same 15 keys, plus "productName" and "sortOrder"
// when they have something to say. `fromPayload` never rejects a dictionary: a missing key, a null or a value
// of the wrong kind gives the field's default (empty text, the vocabulary's default word, false, or absent);
// values are taken unchanged, neither trimmed nor checked against the vocabulary. Days: the Gregorian
// calendar (proleptic, as QDate counts) in UTC; a date is always written by its UTC day, never by a local
// one. Threads: any (no shared state).
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QVariant>
#include <QVariantMap>

#include <optional>

#include "corvanedesign/cv_planner_provenance.h"
#include "corvanedesign/cv_planner_task.h"

namespace corvanedesign {

struct CVPlannerDraft {
    std::optional<QString> id{};  // absent until the service has created the item
    QString title{};
    QString details{};  // the description readers of the roadmap see
    QString notes{};    // internal, never on the roadmap
    QString itemType{};
    QString status{};
    QString visibility{};
    std::optional<QString> productID{};
    QString productNameOverride{};  // a typed product name; empty for none
    std::optional<QString> releaseVersion{};
    std::optional<QDateTime>
        targetDate{};  // the start of a UTC day when it comes from the editor or the reader
    std::optional<qint64> sortOrder{};
    QString aiWorkStatus{};
    QString aiWorkContext{};
    std::optional<QString> linkedPostID{};
    QString origin{};
    CVPlannerProvenance provenance{};
    QList<CVPlannerTask> tasks{};

    // Every field takes part; texts compare code unit by code unit (no normalisation), dates as instants.
    friend bool operator==(const CVPlannerDraft&, const CVPlannerDraft&) = default;

    // True when `id` is absent (an empty id is an existing item).
    bool isNew() const { return !id.has_value(); }

    // The service's field dictionary of this draft. Leaves out the id, the tasks and the provenance's record
    // fields, which the service keeps apart.
    QVariantMap payload() const;
    // A draft from a field dictionary; the id, the tasks and the provenance's record fields come from the
    // caller.
    static CVPlannerDraft fromPayload(const QVariantMap& fields, std::optional<QString> id,
                                      QList<CVPlannerTask> tasks, CVPlannerProvenance provenance);
    // The text under `key`, or empty when the key is missing or holds no text.
    static QString payloadString(const QVariantMap& fields, const QString& key);
    // The text under `key` when it is text with at least one character (untrimmed), else absent.
    static std::optional<QString> payloadNonEmptyString(const QVariantMap& fields, const QString& key);

    // The dictionary's null: present, yet no value. QJsonValue turns it into JSON null and back.
    static QVariant nullMarker() { return QVariant::fromValue(nullptr); }
    static bool isNullMarker(const QVariant& value) { return value.typeId() == QMetaType::Nullptr; }

    // The zone of the day helpers: the one named "UTC", else a zero offset from GMT.
    static QTimeZone utcCalendar();
    // "YYYY-MM-DD" of the date's UTC day; an invalid date writes its missing parts as 0 ("0000-00-00").
    static QString dayText(const QDateTime& date);
    // 00:00 UTC of the day named by "YYYY-MM-DD" (4, 2 and 2 ASCII digits, month 1-12, day 1-31; a day past
    // the end of its month runs on into the next), else absent.
    static std::optional<QDateTime> parseDayText(QStringView text);
    // 00:00 UTC of the date's UTC day; the date itself when its day cannot be written and read back.
    static QDateTime utcDayStart(const QDateTime& date);
};

}  // namespace corvanedesign
