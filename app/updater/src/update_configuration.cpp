#include "tarnelupdater/update_configuration.h"

#include <algorithm>

namespace tarnelupdater {

QString requiredFeedURL(const QString& serviceOrigin) {
    return serviceOrigin + QLatin1String(kUpdateFeedPath);
}

std::optional<UpdateConfiguration> readUpdateConfiguration(const QVariantMap& info,
                                                           const QString& requiredFeedURL) {
    if (info.isEmpty()) return std::nullopt;
    // Only real strings count: a QVariant would turn a number or a list into text.
    const QVariant feedURL = info.value(QLatin1String(kUpdateFeedURLKey));
    if (feedURL.metaType().id() != QMetaType::QString || feedURL.toString() != requiredFeedURL)
        return std::nullopt;
    const QVariant keyText = info.value(QLatin1String(kUpdatePublicKeyKey));
    if (keyText.metaType().id() != QMetaType::QString) return std::nullopt;
    const auto key = UpdatePublicKey::fromBase64(keyText.toString().toStdString());
    if (!key) return std::nullopt;
    return UpdateConfiguration{feedURL.toString(), *key};
}

bool hasUpdateConfiguration(const QVariantMap& info, const QString& requiredFeedURL) {
    return readUpdateConfiguration(info, requiredFeedURL).has_value();
}

bool isTestSession(const QStringList& arguments) {
    // The "=" form names a fixture origin just the same to an option parser, so it marks a test session too.
    const QLatin1String argument(kTestSessionArgument);
    return std::any_of(arguments.begin(), arguments.end(), [&](const QString& each) {
        return each == argument || each.startsWith(argument + QLatin1Char('='));
    });
}

}  // namespace tarnelupdater
