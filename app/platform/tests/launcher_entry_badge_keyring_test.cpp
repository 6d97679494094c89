// LauncherEntryBadge against a dock stand-in listening for launcher-entry updates on the test session's bus.
#include "tarnelplatform/launcher_entry_badge.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>
#include <QVariantMap>

namespace tarnelplatform {

class FakeDock : public QObject {
    Q_OBJECT

  public:
    struct Update {
        QString uri;
        QVariantMap properties;
    };
    std::vector<Update> updates;

  public slots:
    void update(const QString& uri, const QVariantMap& properties) { updates.push_back({uri, properties}); }
};

namespace {

TEST(LauncherEntryBadge, ReadyIsAnUrgentCountOfOneAndClearingTakesAllThreeAway) {
    auto dockBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-dock");
    ASSERT_TRUE(dockBus.isConnected()) << "needs a session bus (run under scripts/with-keyring.sh)";
    FakeDock dock;
    ASSERT_TRUE(dockBus.connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update", &dock,
                                SLOT(update(QString, QVariantMap))));

    LauncherEntryBadge badge;
    int attention = 0;
    badge.setAttentionRequest([&] { ++attention; });
    badge.showReady();
    EXPECT_EQ(attention, 1) << "the window manager is asked for attention with the mark";
    badge.clear();
    EXPECT_EQ(attention, 1) << "clearing asks for nothing";

    QTimer guard;
    guard.setSingleShot(true);
    guard.start(30000);
    while (dock.updates.size() < 2 && guard.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    ASSERT_EQ(dock.updates.size(), 2u);
    struct Row {
        const char* name;
        qint64 count;
        bool shown;
    };
    const Row rows[] = {{"ready", 1, true}, {"cleared", 0, false}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& update = dock.updates[i];
        const auto& row = rows[i];
        EXPECT_EQ(update.uri, "application://corvane-tarnel-setup-app.desktop") << row.name;
        EXPECT_EQ(update.properties.value("count").toLongLong(), row.count) << row.name;
        EXPECT_EQ(update.properties.value("count-visible").toBool(), row.shown) << row.name;
        EXPECT_EQ(update.properties.value("urgent").toBool(), row.shown) << row.name;
        EXPECT_EQ(update.properties.size(), 3) << row.name << ": the run's progress is not touched";
    }
    QDBusConnection::disconnectFromBus("fake-dock");
}

TEST(LauncherEntryBadge, WithoutABusNothingHappensButTheAttentionRequest) {
    LauncherEntryBadge badge(QDBusConnection(QStringLiteral("no-such-bus")));
    int attention = 0;
    badge.setAttentionRequest([&] { ++attention; });
    badge.showReady();
    badge.clear();
    EXPECT_EQ(attention, 1);
}

}  // namespace
}  // namespace tarnelplatform

#include "launcher_entry_badge_keyring_test.moc"
