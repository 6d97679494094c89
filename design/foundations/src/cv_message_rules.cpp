/*
 * Holds small presentation rules for messages. An action shows only when it has a title and
 * something callable behind it. The platform-update note appends an optional fallback note to its
 * detail text and joins title and detail into one spoken name.
 */
#include "corvanedesign/cv_message_rules.h"

#include <QCoreApplication>

#include "corvanedesign/qml_optional.h"

namespace corvanedesign {

bool CVMessageRules::showsAction(const QVariant& actionTitle, const QJSValue& action) const {
    return !isAbsent(actionTitle) && action.isCallable();
}

namespace platformupdatecopy {

QString detailWith(const std::optional<QString>& fallbackNote) {
    // An absent or empty note leaves the detail as it is, with no trailing space.
    if (!fallbackNote || fallbackNote->isEmpty()) return detail;
    return detail + QLatin1Char(' ') + *fallbackNote;
}

QString accessibleNameWith(const std::optional<QString>& fallbackNote) {
    // The pattern goes through translation, so a language can reorder or re-punctuate title and
    // detail.
    return QCoreApplication::translate("CVPlatformUpdateNote", "%1. %2").arg(title, detailWith(fallbackNote));
}

}  // namespace platformupdatecopy

QString CVPlatformUpdateCopy::detailWith(const QVariant& fallbackNote) const {
    return platformupdatecopy::detailWith(optionalString(fallbackNote));
}

QString CVPlatformUpdateCopy::accessibleNameWith(const QVariant& fallbackNote) const {
    return platformupdatecopy::accessibleNameWith(optionalString(fallbackNote));
}

}  // namespace corvanedesign
