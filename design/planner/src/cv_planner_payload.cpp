/*
 * Converts a planner draft to and from the loose field map exchanged with the service. payload()
 * writes the editable fields and writes nullMarker() for cleared values; it leaves out id, tasks
 * and most provenance, and sometimes productName and sortOrder. fromPayload() reads each field by
 * type. A value of the wrong type falls back to a vocabulary default, an empty string or an absent
 * value. The anonymous helpers do these type checks and the number narrowing.
 */
#include <QMetaType>

#include <cmath>
#include <limits>

#include "corvanedesign/cv_planner_draft.h"
#include "corvanedesign/cv_planner_vocabulary.h"

namespace corvanedesign {
namespace {

bool isText(const QVariant& value) {
    // Only a real QString counts, so numbers and other types that could convert are not taken as
    // text.
    return value.typeId() == QMetaType::QString;
}

bool hasText(const std::optional<QString>& value) {
    return value && !value->isEmpty();
}

QVariant textOrNull(const std::optional<QString>& value) {
    // Absent and empty values both become the null marker.
    return hasText(value) ? QVariant(*value) : CVPlannerDraft::nullMarker();
}

QString textOr(const QVariantMap& fields, const QString& key, QStringView fallback) {
    const QVariant value = fields.value(key);
    // A missing key gives an invalid QVariant, which fails isText and takes the fallback.
    return isText(value) ? value.toString() : fallback.toString();
}

// Whole numbers keep their value when it fits in qint64; fractions are cut toward zero first. Anything out of
// range (or not a number at all) gives nothing rather than a wrapped or undefined value.
std::optional<qint64> wholeNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UInt:
        case QMetaType::UShort:
            // Each of these types fits in qint64 without loss.
            return value.toLongLong();
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong number = value.toULongLong();
            // Worked example: a ULongLong of 2^63 is one past the maximum, so it gives nothing.
            if (number > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) {
                return std::nullopt;
            }
            return static_cast<qint64>(number);
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            // Worked example: 3.9 becomes 3, -2.5 becomes -2, and 1e19 gives nothing.
            const double cut = std::trunc(value.toDouble());
            // 2^63 is exactly representable; every double below it and at or above -2^63 fits.
            constexpr double limit = 9223372036854775808.0;
            if (!(cut >= -limit && cut < limit)) {
                return std::nullopt;  // NaN fails both tests
            }
            return static_cast<qint64>(cut);
        }
        default:
            // Strings such as "12" and booleans fall here and give nothing; only numeric types
            // count.
            return std::nullopt;
    }
}

}  // namespace

QVariantMap CVPlannerDraft::payload() const {
    QVariantMap fields;
    // Only the title is trimmed; details, notes and the other text fields are sent as typed.
    fields.insert(QStringLiteral("title"), title.trimmed());
    fields.insert(QStringLiteral("description"), details);
    fields.insert(QStringLiteral("notes"), notes);
    fields.insert(QStringLiteral("itemType"), itemType);
    fields.insert(QStringLiteral("status"), status);
    fields.insert(QStringLiteral("visibility"), visibility);
    fields.insert(QStringLiteral("aiWorkStatus"), aiWorkStatus);
    fields.insert(QStringLiteral("aiWorkContext"), aiWorkContext);
    fields.insert(QStringLiteral("origin"), origin);

    const QString response = provenance.trimmedDeveloperResponse();
    fields.insert(QStringLiteral("developerResponse"),
                  response.isEmpty() ? nullMarker() : QVariant(response));
    fields.insert(QStringLiteral("developerResponsePublic"), provenance.hasPublicResponse());

    fields.insert(QStringLiteral("productId"), textOrNull(productID));
    const QString productName = productNameOverride.trimmed();
    // A non-blank override sends that name. A product without an override sends the marker. With
    // neither, the key is left out.
    if (!productName.isEmpty()) {
        fields.insert(QStringLiteral("productName"), productName);
    } else if (hasText(productID)) {
        fields.insert(QStringLiteral("productName"), nullMarker());
    }  // else the key stays out: an item without a product keeps the name the service has

    const QString release = releaseVersion.value_or(QString()).trimmed();
    // The release is trimmed, and blank becomes the marker.
    fields.insert(QStringLiteral("releaseVersion"), release.isEmpty() ? nullMarker() : QVariant(release));
    fields.insert(QStringLiteral("targetDate"), targetDate ? QVariant(dayText(*targetDate)) : nullMarker());
    // An absent sortOrder leaves the key out instead of writing the marker.
    if (sortOrder) {
        fields.insert(QStringLiteral("sortOrder"), QVariant::fromValue<qint64>(*sortOrder));
    }
    fields.insert(QStringLiteral("linkedPostId"), textOrNull(linkedPostID));
    return fields;
}

CVPlannerDraft CVPlannerDraft::fromPayload(const QVariantMap& fields, std::optional<QString> id,
                                           QList<CVPlannerTask> tasks, CVPlannerProvenance provenance) {
    namespace vocabulary = CVPlannerVocabulary;
    provenance.developerResponse = payloadNonEmptyString(fields, QStringLiteral("developerResponse"));
    const QVariant isPublic = fields.value(QStringLiteral("developerResponsePublic"));
    // Only a real Bool true counts, so a string "true" reads as not public.
    provenance.developerResponsePublic = isPublic.typeId() == QMetaType::Bool && isPublic.toBool();

    std::optional<QDateTime> targetDate;
    const QVariant day = fields.value(QStringLiteral("targetDate"));
    // A non-text date leaves targetDate absent; otherwise the result of parseDayText is used as it
    // is.
    if (isText(day)) {
        targetDate = parseDayText(day.toString());
    }

    return CVPlannerDraft{
        .id = std::move(id),
        .title = payloadString(fields, QStringLiteral("title")),
        .details = payloadString(fields, QStringLiteral("description")),
        .notes = payloadString(fields, QStringLiteral("notes")),
        .itemType = textOr(fields, QStringLiteral("itemType"), vocabulary::defaultItemType),
        .status = textOr(fields, QStringLiteral("status"), vocabulary::defaultStatus),
        .visibility = textOr(fields, QStringLiteral("visibility"), vocabulary::defaultVisibility),
        .productID = payloadNonEmptyString(fields, QStringLiteral("productId")),
        .productNameOverride = payloadString(fields, QStringLiteral("productName")),
        .releaseVersion = payloadNonEmptyString(fields, QStringLiteral("releaseVersion")),
        .targetDate = targetDate,
        .sortOrder = wholeNumber(fields.value(QStringLiteral("sortOrder"))),
        .aiWorkStatus = textOr(fields, QStringLiteral("aiWorkStatus"), vocabulary::defaultAIWorkStatus),
        .aiWorkContext = payloadString(fields, QStringLiteral("aiWorkContext")),
        .linkedPostID = payloadNonEmptyString(fields, QStringLiteral("linkedPostId")),
        .origin = textOr(fields, QStringLiteral("origin"), vocabulary::defaultOrigin),
        .provenance = std::move(provenance),
        .tasks = std::move(tasks),
    };
}

QString CVPlannerDraft::payloadString(const QVariantMap& fields, const QString& key) {
    // The default QStringView makes the fallback an empty QString.
    return textOr(fields, key, QStringView());
}

std::optional<QString> CVPlannerDraft::payloadNonEmptyString(const QVariantMap& fields, const QString& key) {
    const QString text = payloadString(fields, key);
    // The text is not trimmed, so a whitespace-only value is kept as present.
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace corvanedesign
