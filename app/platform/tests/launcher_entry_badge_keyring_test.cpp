// LauncherEntryBadge against a dock stand-in listening for launcher-entry updates on the test session's bus.
#include "tarnelplatform/launcher_entry_badge.h"
#include "tarnelplatform/launcher_entry_dock_sink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>
#include <QVariantMap>

namespace tarnelplatform {

// Records each launcher-entry Update signal heard on the session bus, in arrival order, so a test
// can check what the badge or a progress sink sent and in which order.
class FakeDock : public QObject {
    Q_OBJECT

  public:
    struct Update {
        QString uri;
        QVariantMap properties;
    };
    std::vector<Update> updates;

    // Closes the named "fake-dock" connection that listen() opened, so the next test's FakeDock
    // can open a connection under the same name.
    ~FakeDock() override { QDBusConnection::disconnectFromBus(QStringLiteral("fake-dock")); }

    // Listens on a connection of its own, as a dock would.
    bool listen() {
        // A named connection of its own, separate from the sessionBus() connection that the code
        // under test sends on, so updates reach it through the bus like any other peer.
        auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-dock"));
        // An empty service and an empty path match the signal from any sender and any object; only
        // the interface and the member narrow the match.
        return bus.isConnected() && bus.connect(QString(), QString(), "com.canonical.Unity.LauncherEntry",
                                                "Update", this, SLOT(update(QString, QVariantMap)));
    }
    // Turns the event loop until count updates have arrived or 30 seconds pass. The caller checks
    // the size afterwards, so a timeout shows up as a failed count rather than a hang.
    void waitForUpdates(std::size_t count) {
        QTimer guard;
        guard.setSingleShot(true);
        guard.start(30000);
        while (updates.size() < count && guard.isActive()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

  public slots:
    // The tests index this vector, so the order in which updates are pushed here is the order in
    // which they were received.
    void update(const QString& uri, const QVariantMap& properties) { updates.push_back({uri, properties}); }
};

namespace {

TEST(LauncherEntryBadge, ReadyIsAnUrgentCountOfOneAndClearingTakesAllThreeAway) {
    FakeDock dock;
    ASSERT_TRUE(dock.listen()) << "needs a session bus (run under scripts/with-keyring.sh)";

    LauncherEntryBadge badge(std::make_shared<LauncherEntry>(QDBusConnection::sessionBus(), QString::fromLatin1(kDesktopId)));
    int attention = 0;
    // The callback runs inside showReady, because the count is checked right after that call
    // without turning the event loop.
    badge.setAttentionRequest([&] { ++attention; });
    badge.showReady();
    EXPECT_EQ(attention, 1) << "the window manager is asked for attention with the mark";
    badge.clear();
    EXPECT_EQ(attention, 1) << "clearing asks for nothing";

    // D-Bus signals reach the slot only when the event loop runs, so the dock is read once both
    // calls are done.
    dock.waitForUpdates(2);
    ASSERT_EQ(dock.updates.size(), 2u);
    struct Row {
        const char* name;
        qint64 count;
        bool shown;
    };
    // Expected rows in send order: showReady sends count 1 with count-visible and urgent set, and
    // clear sends count 0 with both flags false.
    const Row rows[] = {{"ready", 1, true}, {"cleared", 0, false}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& update = dock.updates[i];
        const auto& row = rows[i];
        EXPECT_EQ(update.uri, "application://corvane-tarnel-setup-app.desktop") << row.name;
        EXPECT_EQ(update.properties.value("count").toLongLong(), row.count) << row.name;
        EXPECT_EQ(update.properties.value("count-visible").toBool(), row.shown) << row.name;
        EXPECT_EQ(update.properties.value("urgent").toBool(), row.shown) << row.name;
        // Exactly three keys means the badge never sends progress or progress-visible, which
        // belong to the sink that shares the entry.
        EXPECT_EQ(update.properties.size(), 3) << row.name << ": the run's progress is not touched";
    }
}

TEST(LauncherEntryBadge, TheRunsProgressAndTheReadyMarkGoToTheOneEntryEachWithItsOwnKeys) {
    FakeDock dock;
    ASSERT_TRUE(dock.listen()) << "needs a session bus (run under scripts/with-keyring.sh)";

    // One LauncherEntry is shared by the progress sink and the badge, so both updates carry the
    // same URI built from "some-app".
    const auto entry = std::make_shared<LauncherEntry>(QDBusConnection::sessionBus(), QStringLiteral("some-app"));
    LauncherEntryDockSink progress(entry, QImage(16, 16, QImage::Format_ARGB32), Qt::blue, nullptr);
    LauncherEntryBadge badge(entry);
    progress.showProgress(0.5, 50);
    badge.showReady();

    dock.waitForUpdates(2);
    ASSERT_EQ(dock.updates.size(), 2u);
    const QStringList keys[] = {{"progress", "progress-visible"}, {"count", "count-visible", "urgent"}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(dock.updates[i].uri, "application://some-app.desktop") << i;
        // Both lists are sorted, so the comparison ignores the order in which the expected keys
        // are written.
        auto sent = dock.updates[i].properties.keys();
        sent.sort();
        auto expected = keys[i];
        expected.sort();
        EXPECT_EQ(sent, expected) << i;
    }
}

// A connection named "no-such-bus" was never opened and is not connected, so nothing is sent; only
// the attention callback shows that showReady ran.
TEST(LauncherEntryBadge, WithoutABusNothingHappensButTheAttentionRequest) {
    LauncherEntryBadge badge(
        std::make_shared<LauncherEntry>(QDBusConnection(QStringLiteral("no-such-bus")), QString::fromLatin1(kDesktopId)));
    int attention = 0;
    badge.setAttentionRequest([&] { ++attention; });
    badge.showReady();
    badge.clear();
    // One request comes from showReady, and clear adds none, even without a bus.
    EXPECT_EQ(attention, 1);
}

}  // namespace
}  // namespace tarnelplatform

#include "launcher_entry_badge_keyring_test.moc"
