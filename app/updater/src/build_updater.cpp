/*
 * Assembles the application's updater from the build settings: the info map, the feed URL required
 * by the service origin, and a controller factory for the build's own version.
 */
#include "tarnelupdater/build_updater.h"

#include "update_build_settings.h"

namespace tarnelupdater {

QVariantMap buildUpdateInfo() {
    QVariantMap info{{QLatin1String(kUpdateFeedURLKey), QString::fromUtf8(build::kUpdateFeedURL)}};
    const QString key = QString::fromUtf8(build::kUpdatePublicKey);
    // An empty key is left out of the map, so reading the configuration fails and the updater
    // reports that the build has no signing key.
    if (!key.isEmpty()) info.insert(QLatin1String(kUpdatePublicKeyKey), key);
    return info;
}

QString buildRequiredFeedURL() {
    return requiredFeedURL(QString::fromUtf8(build::kServiceOrigin));
}

std::unique_ptr<TarnelUpdater> makeBuildUpdater(const QStringList& arguments, QObject* parent) {
    return std::make_unique<TarnelUpdater>(arguments, buildUpdateInfo(), buildRequiredFeedURL(),
                                           controllerFactory(*AppVersion::parse(build::kVersion)), parent);
}

}  // namespace tarnelupdater
