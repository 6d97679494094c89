#include "tarnelplatform/launcher_entry_badge.h"

#include <QDBusMessage>

namespace tarnelplatform {

void sendLauncherEntryUpdate(const QDBusConnection& bus, const QVariantMap& properties) {
    if (!bus.isConnected()) return;
    auto signal = QDBusMessage::createSignal(QStringLiteral("/com/corvane/TarnelSetup/LauncherEntry"),
                                             QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                             QStringLiteral("Update"));
    signal << QString::fromUtf8(kLauncherEntryURI) << properties;
    bus.send(signal);
}

LauncherEntryBadge::LauncherEntryBadge() : LauncherEntryBadge(QDBusConnection::sessionBus()) {}

LauncherEntryBadge::LauncherEntryBadge(QDBusConnection bus) : bus_(std::move(bus)) {}

void LauncherEntryBadge::showReady() {
    sendLauncherEntryUpdate(bus_, {{QStringLiteral("count"), qint64(1)},
                                   {QStringLiteral("count-visible"), true},
                                   {QStringLiteral("urgent"), true}});
    if (attention_) attention_();
}

void LauncherEntryBadge::clear() {
    sendLauncherEntryUpdate(bus_, {{QStringLiteral("count"), qint64(0)},
                                   {QStringLiteral("count-visible"), false},
                                   {QStringLiteral("urgent"), false}});
}

}  // namespace tarnelplatform
