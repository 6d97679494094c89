#include "tarnelplatform/launcher_entry_dock_sink.h"

#include <QCryptographicHash>
#include <QDBusMessage>

#include "tarnelsetupui/dock_tile_view.h"

namespace tarnelplatform {

LauncherEntryDockSink::LauncherEntryDockSink(QDBusConnection bus, const QString& desktopId, QImage icon,
                                             QColor accent, std::function<void(const QImage&)> setIcon)
    : bus_(std::move(bus)),
      uri_(QStringLiteral("application://") + desktopId + QStringLiteral(".desktop")),
      icon_(std::move(icon)),
      accent_(accent),
      setIcon_(std::move(setIcon)) {}

void LauncherEntryDockSink::showProgress(double fraction, int) {
    send({{QStringLiteral("progress"), fraction}, {QStringLiteral("progress-visible"), true}});
    if (setIcon_) setIcon_(tarnelsetup::ui::dockTileImage(icon_, fraction, accent_));
}

void LauncherEntryDockSink::clearProgress() {
    send({{QStringLiteral("progress"), 0.0}, {QStringLiteral("progress-visible"), false}});
    if (setIcon_) setIcon_(icon_);
}

void LauncherEntryDockSink::send(const QVariantMap& properties) {
    if (!bus_.isConnected()) return;
    // Docks match the entry by the URI; the path only has to be a valid, stable object path.
    const QString path =
        QStringLiteral("/com/canonical/unity/launcherentry/") +
        QString::fromLatin1(QCryptographicHash::hash(uri_.toUtf8(), QCryptographicHash::Md5).toHex());
    auto signal = QDBusMessage::createSignal(path, QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                             QStringLiteral("Update"));
    signal << uri_ << properties;
    bus_.send(signal);
}

}  // namespace tarnelplatform
