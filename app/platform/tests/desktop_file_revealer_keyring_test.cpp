// DesktopFileRevealer against a stand-in file manager on the test session's bus.
#include "tarnelplatform/desktop_file_revealer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QTimer>

namespace tarnelplatform {

// Stands in for the file manager. ShowItems counts each call, and it either records the URIs or,
// when refuses is set, answers with a NotSupported error through QDBusContext.
class FakeFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

  public:
    bool refuses = false;
    std::vector<QStringList> shown;
    int calls = 0;

  public slots:
    void ShowItems(const QStringList& uris, const QString&) {
        ++calls;
        if (refuses) {
            sendErrorReply(QDBusError::NotSupported, QStringLiteral("no windows here"));
            return;
        }
        shown.push_back(uris);
    }
};

namespace {

// Serves a FakeFileManager under the well-known name until it goes.
class ServedFileManager {
  public:
    // Each instance serves the name on a named connection of its own; the destructor gives both
    // up, so the next row can register again.
    ServedFileManager()
        : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-file-manager")) {}
    ~ServedFileManager() {
        bus_.unregisterService("org.freedesktop.FileManager1");
        QDBusConnection::disconnectFromBus("fake-file-manager");
    }
    bool start() {
        // The three steps run in order and stop at the first that fails.
        return bus_.isConnected() &&
               bus_.registerObject("/org/freedesktop/FileManager1", &service,
                                   QDBusConnection::ExportAllSlots) &&
               bus_.registerService("org.freedesktop.FileManager1");
    }
    FakeFileManager service;

  private:
    QDBusConnection bus_;
};

// Processes events for up to 30 seconds until done holds. Deferred deletes are delivered too, so
// objects released with deleteLater really disappear before done checks for them.
void waitFor(const std::function<bool()>& done) {
    QTimer guard;
    guard.setSingleShot(true);
    guard.start(30000);
    while (!done() && guard.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(DesktopFileRevealer, AsksTheFileManagerOrOpensTheFolderWhenItRefuses) {
    struct Row {
        const char* name;
        bool refuses;
        QStringList expectedShown;
        std::vector<QUrl> expectedOpened;
    };
    // The first row expects spaces in the path sent as %20 in the file URI; the second expects the
    // folder that holds the item to be opened.
    const Row rows[] = {
        {"the file manager selects the item",
         false,
         {"file:///media/user/TARNEL/Reports/2026%2012%2015"},
         {}},
        {"a refusal opens the holding folder", true, {}, {QUrl::fromLocalFile("/media/user/TARNEL/Reports")}},
    };
    for (const auto& row : rows) {
        // A fresh service per row, gone at the end of each pass.
        ServedFileManager manager;
        ASSERT_TRUE(manager.start()) << "needs a session bus (run under scripts/with-keyring.sh)";
        manager.service.refuses = row.refuses;
        std::vector<QUrl> opened;
        // The opener only records the folder it is given, so nothing is launched.
        DesktopFileRevealer revealer(QDBusConnection::sessionBus(),
                                     [&](const QUrl& folder) { opened.push_back(folder); });
        revealer.reveal("/media/user/TARNEL/Reports/2026 12 15");
        // Until the reply was handled: the revealer drops its pending call then.
        waitFor([&] {
            return manager.service.calls == 1 && revealer.findChildren<QDBusPendingCallWatcher*>().isEmpty();
        });

        ASSERT_EQ(manager.service.calls, 1) << row.name;
        if (row.expectedShown.isEmpty()) {
            EXPECT_TRUE(manager.service.shown.empty()) << row.name;
        } else {
            ASSERT_EQ(manager.service.shown.size(), 1u) << row.name;
            EXPECT_EQ(manager.service.shown.front(), row.expectedShown) << row.name;
        }
        EXPECT_EQ(opened, row.expectedOpened) << row.name;
    }
}

}  // namespace
}  // namespace tarnelplatform

#include "desktop_file_revealer_keyring_test.moc"
