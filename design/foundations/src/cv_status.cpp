/*
 * Keeps the four agent statuses in one table that gives each its raw JSON string, display label,
 * colour tokens and symbol name. The table is indexed by the status's number. The attention rank
 * is that number as well, so table order and rank order are the same. JSON decoding accepts only
 * the four raw strings and throws StatusDecodingError for anything else. CVStatus wraps these for
 * QML, drawing any out-of-range integer as idle.
 */
#include "corvanedesign/cv_status.h"

#include "corvanedesign/qml_optional.h"

namespace corvanedesign {

namespace cvstatus {

namespace {

struct Row {
    const char16_t* raw;
    const char16_t* label;
    const char16_t* colorToken;
    const char16_t* markToken;
    const char16_t* symbol;
};

const Row& row(Value status) {
    // The row at index n serves the status whose number is n, so the rows must follow the enum's
    // order.
    static const Row rows[] = {
        {u"blocked", u"Blocked", u"redText", u"red", u"exclamationmark.octagon.fill"},
        {u"needsYou", u"Needs you", u"amberText", u"amber", u"hand.raised.fill"},
        {u"working", u"Working", u"greenText", u"green", u"arrow.triangle.2.circlepath"},
        {u"idle", u"Idle", u"text3", u"text3", u"pause.circle"},
    };
    // There is no bounds check here; the callers pass values that fromVariant or checked have
    // already ranged.
    return rows[static_cast<int>(status)];
}

}  // namespace

QString label(Value status) {
    return QString::fromUtf16(row(status).label);
}
QString rawValue(Value status) {
    return QString::fromUtf16(row(status).raw);
}
QString symbol(Value status) {
    return QString::fromUtf16(row(status).symbol);
}
int attentionRank(Value status) {
    return static_cast<int>(status);
}
QString colorToken(Value status) {
    return QString::fromUtf16(row(status).colorToken);
}
QString markToken(Value status) {
    return QString::fromUtf16(row(status).markToken);
}

std::optional<Value> fromRawValue(QStringView raw) {
    // Matching is an exact, case-sensitive comparison against each raw string, so "Blocked"
    // matches nothing.
    for (Value status : allCases) {
        if (raw == rawValue(status)) return status;
    }
    return std::nullopt;
}

std::optional<Value> fromVariant(const QVariant& value) {
    const auto number = optionalInteger(value);
    // A value that is not an integer, or falls outside Blocked through Idle, gives no status.
    if (!number || *number < CVStatus::Blocked || *number > CVStatus::Idle) return std::nullopt;
    return static_cast<Value>(*number);
}

QJsonValue toJson(Value status) {
    return rawValue(status);
}

Value fromJson(const QJsonValue& json) {
    const auto status = json.isString() ? fromRawValue(json.toString()) : std::nullopt;
    // A JSON value that is not a string, or an unknown string, is a decoding error, not a default.
    if (!status) throw StatusDecodingError();
    return *status;
}

}  // namespace cvstatus

namespace {

// QML hands enum values over as numbers; anything else is drawn as idle rather than indexing out of range.
cvstatus::Value checked(int status) {
    return cvstatus::fromVariant(status).value_or(CVStatus::Idle);
}

}  // namespace

// The message lists every accepted raw value so a failed decode explains itself.
StatusDecodingError::StatusDecodingError()
    : std::runtime_error("status is none of \"blocked\", \"needsYou\", \"working\", \"idle\"") {}

QVariantList CVStatus::allCases() const {
    QVariantList cases;
    // Cases go to QML as plain integers, matching the int parameters of the methods below.
    for (Value status : cvstatus::allCases) cases.append(static_cast<int>(status));
    return cases;
}

QString CVStatus::label(int status) const {
    return cvstatus::label(checked(status));
}
QString CVStatus::rawValue(int status) const {
    return cvstatus::rawValue(checked(status));
}
QString CVStatus::symbol(int status) const {
    return cvstatus::symbol(checked(status));
}
int CVStatus::attentionRank(int status) const {
    return cvstatus::attentionRank(checked(status));
}
QString CVStatus::colorToken(int status) const {
    return cvstatus::colorToken(checked(status));
}
QString CVStatus::markToken(int status) const {
    return cvstatus::markToken(checked(status));
}

QVariant CVStatus::fromRawValue(const QString& raw) const {
    const auto status = cvstatus::fromRawValue(raw);
    return status ? QVariant(static_cast<int>(*status)) : QVariant();
}

int CVStatus::orIdle(const QVariant& status) const {
    // Absent or out-of-range input becomes Idle instead of null.
    return cvstatus::fromVariant(status).value_or(Idle);
}

QString CVStatus::displayText(int status, const QVariant& text) const {
    // When no text is given, the status's own label is shown.
    return optionalString(text).value_or(label(status));
}

}  // namespace corvanedesign
