// The updater as this build ships it: the update information, the service's origin and the version are the
// build's settings (CMake TARNEL_SERVICE_ORIGIN, TARNEL_UPDATE_FEED_URL, TARNEL_UPDATE_PUBLIC_KEY and the
// project version); TLS is verified against the system's CA store. Main thread only.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "tarnelupdater/tarnel_updater.h"

namespace tarnelupdater {

// The build's update information: the feed URL and, when the build has one, the public key.
QVariantMap buildUpdateInfo();
// The feed URL this build must name.
QString buildRequiredFeedURL();

// The one updater of the application, not yet started; `arguments` are the process arguments.
std::unique_ptr<TarnelUpdater> makeBuildUpdater(const QStringList& arguments, QObject* parent = nullptr);

}  // namespace tarnelupdater
