/*
 * Holds the layout rules for a list row. A valid status puts a dot in the leading slot, which
 * beats a symbol. A count badge shows only for a non-zero integer and is formatted in the default
 * locale. CVRowRules turns each choice into a QML map of flags or a null variant.
 */
#include "corvanedesign/cv_row_rules.h"

#include <QLocale>

#include "corvanedesign/cv_status.h"
#include "corvanedesign/qml_optional.h"

namespace corvanedesign {

namespace rowrules {

Leading leading(const QVariant& status, const QVariant& symbol) {
    // A status number outside the known range is not a status, so the row falls through to its
    // symbol.
    if (cvstatus::fromVariant(status)) return Leading::statusDot;
    if (!isAbsent(symbol)) return Leading::symbol;
    return Leading::none;
}

std::optional<std::int64_t> displayedCount(const QVariant& count) {
    const auto number = optionalInteger(count);
    // Zero and absent counts both hide the badge; negative counts still show.
    if (!number || *number == 0) return std::nullopt;
    return number;
}

QString countText(std::int64_t count) {
    // Uses the default locale's digit grouping, so 1234 can read "1,234" in an English locale.
    return QLocale().toString(static_cast<qlonglong>(count));
}

}  // namespace rowrules

QVariantMap CVRowRules::leading(const QVariant& status, const QVariant& symbol) const {
    const auto kind = rowrules::leading(status, symbol);
    const auto value = cvstatus::fromVariant(status);
    return {{QStringLiteral("slot"), kind != rowrules::Leading::none},
            {QStringLiteral("dot"), kind == rowrules::Leading::statusDot},
            {QStringLiteral("symbol"), kind == rowrules::Leading::symbol},
            {QStringLiteral("accessibleName"), value ? cvstatus::label(*value) : QString()}};
}

QVariant CVRowRules::displayedCount(const QVariant& count) const {
    const auto number = rowrules::displayedCount(count);
    return number ? QVariant(static_cast<qlonglong>(*number)) : QVariant();
}

QString CVRowRules::countText(const QVariant& count) const {
    const auto number = rowrules::displayedCount(count);
    return number ? rowrules::countText(*number) : QString();
}

}  // namespace corvanedesign
