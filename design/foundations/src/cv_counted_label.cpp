/*
 * Makes English words agree with a count. A count of 1 or -1 takes the singular; any other count,
 * or no count at all, takes the plural. A missing plural noun is formed by adding "s".
 * CVCountedLabel converts QML variants to optionals and forwards to these functions.
 */
#include "corvanedesign/cv_counted_label.h"

#include "corvanedesign/qml_optional.h"

namespace corvanedesign {

namespace {

// Negative one is singular too, while an absent count is not, so it takes the plural.
bool isOne(std::optional<std::int64_t> count) {
    return count && (*count == 1 || *count == -1);
}

}  // namespace

namespace countedlabel {

QString noun(const QString& singular, const std::optional<QString>& plural,
             std::optional<std::int64_t> count) {
    if (isOne(count)) return singular;
    if (plural) return *plural;
    // Without an explicit plural, "file" becomes "files", so irregular nouns need their plural
    // passed in.
    return singular + QLatin1Char('s');
}

QString phrase(const QString& singular, const std::optional<QString>& plural, std::int64_t count) {
    // The number is written as a plain integer: ("item", none, 1) gives "1 item" and ("item",
    // none, 0) gives "0 items".
    return QString::number(count) + QLatin1Char(' ') + noun(singular, plural, count);
}

QString verb(const QString& singular, const QString& plural, std::optional<std::int64_t> count) {
    return isOne(count) ? singular : plural;
}

}  // namespace countedlabel

QString CVCountedLabel::noun(const QString& singular, const QVariant& plural, const QVariant& count) const {
    return countedlabel::noun(singular, optionalString(plural), optionalInteger(count));
}

QString CVCountedLabel::phrase(const QString& singular, const QVariant& plural, qint64 count) const {
    return countedlabel::phrase(singular, optionalString(plural), count);
}

QString CVCountedLabel::verb(const QString& singular, const QString& plural, const QVariant& count) const {
    return countedlabel::verb(singular, plural, optionalInteger(count));
}

}  // namespace corvanedesign
