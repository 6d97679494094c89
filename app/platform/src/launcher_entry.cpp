#include "tarnelplatform/launcher_entry.h"

#include <QCryptographicHash>
#include <QDBusMessage>

namespace tarnelplatform {

LauncherEntry::LauncherEntry(QDBusConnection bus, const QString& desktopId)
    : bus_(std::move(bus)),
      uri_(QStringLiteral("application://") + desktopId + QStringLiteral(".desktop")),
      // Docks match the entry by the URI; the path only has to be a valid, stable object path.
      path_(QStringLiteral("/com/canonical/unity/launcherentry/") +
            QString::fromLatin1(QCryptographicHash::hash(uri_.toUtf8(), QCryptographicHash::Md5).toHex())) {}

void LauncherEntry::update(const QVariantMap& properties) const {
    if (!bus_.isConnected()) return;
    auto signal = QDBusMessage::createSignal(path_, QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                             QStringLiteral("Update"));
    signal << uri_ << properties;
    bus_.send(signal);
}

}  // namespace tarnelplatform
