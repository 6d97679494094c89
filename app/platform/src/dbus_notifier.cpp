/*
 * Posts desktop notifications through the freedesktop Notifications service on a D-Bus connection,
 * the session bus by default. Each post is a single one-way Notify call with a message sound hint.
 */
#include "tarnelplatform/dbus_notifier.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace tarnelplatform {

DBusNotifier::DBusNotifier() : DBusNotifier(QDBusConnection::sessionBus()) {}

DBusNotifier::DBusNotifier(QDBusConnection bus) : bus_(std::move(bus)) {}

void DBusNotifier::post(const QString& title, const QString& body) {
    // Without a bus the notification is dropped silently.
    if (!bus_.isConnected()) return;
    auto call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Notify's arguments follow: application name, replaces-id 0 for a new notification, icon
    // name, summary, body, no actions, hints and -1 for the server's default timeout.
    const QVariantMap hints{{QStringLiteral("sound-name"), QStringLiteral("message-new-instant")}};
    // Servers may read the body as markup; the summary is plain text by the protocol.
    call << QStringLiteral("Corvane Tarnel Setup") << uint(0) << QStringLiteral("corvane-tarnel-setup")
         << title << body.toHtmlEscaped() << QStringList() << hints << int(-1);
    // The call is sent without waiting for a reply, so a missing notification server goes
    // unnoticed.
    bus_.send(call);
}

}  // namespace tarnelplatform
