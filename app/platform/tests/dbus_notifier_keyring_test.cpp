// DBusNotifier against a stand-in notification service on the test session's bus.
#include "tarnelplatform/dbus_notifier.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>
#include <QVariantMap>

namespace tarnelplatform {

// Stands in for the notification service: it records each Notify call and returns ids 1, 2, 3 in
// call order.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    struct Call {
        QString appName;
        uint replacesId;
        QString summary;
        QString body;
        QVariantMap hints;
        int timeout;
    };
    std::vector<Call> calls;

  public slots:
    uint Notify(const QString& appName, uint replacesId, const QString&, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap& hints, int timeout) {
        calls.push_back({appName, replacesId, summary, body, hints, timeout});
        return uint(calls.size());
    }
};

namespace {

TEST(DBusNotifier, PostsEachNotificationToTheService) {
    // The service owns the well-known name on a named connection of its own, apart from the
    // default session connection.
    auto server = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-notifications");
    ASSERT_TRUE(server.isConnected()) << "needs a session bus (run under scripts/with-keyring.sh)";
    FakeNotifications service;
    ASSERT_TRUE(
        server.registerObject("/org/freedesktop/Notifications", &service, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(server.registerService("org.freedesktop.Notifications"));

    DBusNotifier notifier;
    notifier.post("Den is ready", "It is online.");
    notifier.post("Den is ready", "It is online.");
    // Servers may read the body as markup: plain text must stay plain text there.
    notifier.post("<b>Den</b> & co is ready", "Open <a href=\"x\">Tarnels</a> & more");

    // The calls arrive over the bus, so events are processed until three calls are in or the
    // 30-second guard runs out.
    QTimer guard;
    guard.setSingleShot(true);
    guard.start(30000);
    while (service.calls.size() < 3 && guard.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    ASSERT_EQ(service.calls.size(), 3u) << "the same title twice is two notifications";
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(service.calls[i].summary, "Den is ready");
        EXPECT_EQ(service.calls[i].body, "It is online.");
    }
    EXPECT_EQ(service.calls[2].summary, "<b>Den</b> & co is ready");
    // Only the body is escaped: < > " and & become entities, while the summary is passed through
    // as is.
    EXPECT_EQ(service.calls[2].body, "Open &lt;a href=&quot;x&quot;&gt;Tarnels&lt;/a&gt; &amp; more");
    for (const auto& call : service.calls) {
        // A replacesId of 0 asks for a new notification every time, never an update of an earlier
        // one.
        EXPECT_EQ(call.replacesId, 0u);
        EXPECT_EQ(call.hints.value("sound-name").toString(), "message-new-instant");
    }
    // The name and connection are released so that later tests can register them again.
    server.unregisterService("org.freedesktop.Notifications");
    QDBusConnection::disconnectFromBus("fake-notifications");
}

}  // namespace
}  // namespace tarnelplatform

#include "dbus_notifier_keyring_test.moc"
