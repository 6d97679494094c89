// The settings portal reader against a real D-Bus daemon of the test's own, where a small portal answers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMap>
#include <QProcess>
#include <QUuid>

#include "corvanedesign/desktop_settings.h"

namespace corvanedesign {
namespace {

// The object path and interface the reader talks to; FakePortal answers only on this interface,
// and change() sends its signals from this path.
const QString kPath = "/org/freedesktop/portal/desktop";
const QString kInterface = "org.freedesktop.portal.Settings";

// Answers Read(group, key) like the portal: the value wrapped in a second variant, or NotFound.
class FakePortal : public QDBusVirtualObject {
  public:
    // Keyed by (group, key); a pair not in the map is answered with NotFound.
    QMap<QPair<QString, QString>, QVariant> values;

    // Anything but a two-argument Read on the settings interface returns false and gets no reply
    // from here.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != kInterface || message.member() != "Read" ||
            message.arguments().size() != 2) {
            return false;
        }
        const auto found =
            values.find({message.arguments()[0].toString(), message.arguments()[1].toString()});
        if (found == values.end()) {
            connection.send(
                message.createErrorReply("org.freedesktop.portal.Error.NotFound", "no such setting"));
        } else {
            // The value is wrapped in a variant inside a variant, as the portal's Read reply does,
            // so the reader must unwrap it twice.
            connection.send(message.createReply(
                QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(*found))))));
        }
        return true;
    }
    // An empty introspection is enough, since the client calls Read directly.
    QString introspect(const QString&) const override { return {}; }
};

// Runs a private dbus-daemon so the tests never touch the user's session bus; the daemon prints
// its address as its first line.
class SessionBus {
  public:
    SessionBus() {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        // If nothing is printed within 10 seconds, address_ stays empty and started() is false,
        // which every test asserts first.
        if (daemon_.waitForReadyRead(10000)) address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~SessionBus() {
        daemon_.kill();
        daemon_.waitForFinished();
    }
    QDBusConnection connect(const QString& name) const {
        return QDBusConnection::connectToBus(address_, name);
    }
    bool started() const { return !address_.isEmpty(); }

  private:
    QProcess daemon_;
    QString address_;
};

// Members are built in declaration order: the daemon starts before either connection, and the
// random suffix gives each fixture its own connection names.
struct PortalFixture {
    SessionBus bus;
    QString suffix = QUuid::createUuid().toString(QUuid::Id128);
    QDBusConnection portalConnection = bus.connect("portal" + suffix);
    QDBusConnection clientConnection = bus.connect("client" + suffix);
    FakePortal portal;

    // Tests call this before creating the reader, so the reader's first reads find the portal
    // already registered.
    bool serve() {
        return portalConnection.registerService("org.freedesktop.portal.Desktop") &&
               portalConnection.registerVirtualObject(kPath, &portal);
    }
    // A round trip to the portal (the portal answers from this thread, so the wait runs events): everything
    // the portal sent before it has reached the client, and
    // the replies are delivered once posted events run.
    void settle() {
        // Reads a barrier key that is never in values, so the portal answers NotFound; that reply
        // comes after everything the portal sent before it.
        auto call =
            QDBusMessage::createMethodCall("org.freedesktop.portal.Desktop", kPath, kInterface, "Read");
        call << QString("barrier") << QString("barrier");
        // BlockWithGui runs the event loop while waiting, which lets the fake portal on this same
        // thread receive the call and answer it.
        clientConnection.call(call, QDBus::BlockWithGui);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // The value is stored before the signal goes out, so a Read made after the signal sees the new
    // value; the signal carries it in a single variant.
    void change(const QString& group, const QString& key, const QVariant& value) {
        portal.values[{group, key}] = value;
        auto signal = QDBusMessage::createSignal(kPath, kInterface, "SettingChanged");
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        portalConnection.send(signal);
        settle();
    }
    // Removes both named connections from QtDBus once the fixture ends.
    ~PortalFixture() {
        QDBusConnection::disconnectFromBus("portal" + suffix);
        QDBusConnection::disconnectFromBus("client" + suffix);
    }
};

const QString kAppearance = "org.freedesktop.appearance";
const QString kDesktop = "org.gnome.desktop.interface";

TEST(PortalDesktopSettingsTest, ReadsTheInitialAnswers) {
    // From the rows: color-scheme 1 reads as dark, 2 as light and 0 as no preference;
    // enable-animations false means reduced motion; an unknown scheme number or a non-boolean
    // leaves both unanswered.
    const struct {
        const char* name;
        std::optional<QVariant> scheme;
        std::optional<QVariant> animations;
        std::optional<bool> dark;
        std::optional<bool> still;
    } rows[] = {
        {"prefers dark, animations on", QVariant(1u), QVariant(true), true, false},
        {"prefers light, animations off", QVariant(2u), QVariant(false), false, true},
        {"no preference", QVariant(0u), std::nullopt, std::nullopt, std::nullopt},
        {"settings missing", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"unknown scheme number", QVariant(7u), QVariant(QString("yes")), std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        PortalFixture fixture;
        ASSERT_TRUE(fixture.bus.started()) << "dbus-daemon";
        if (row.scheme) fixture.portal.values[{kAppearance, "color-scheme"}] = *row.scheme;
        if (row.animations) fixture.portal.values[{kDesktop, "enable-animations"}] = *row.animations;
        ASSERT_TRUE(fixture.serve()) << row.name;
        const auto settings = makePortalDesktopSettings(fixture.clientConnection);
        // Waits until the reader's initial replies have arrived before the answers are checked.
        fixture.settle();
        EXPECT_EQ(settings->prefersDark(), row.dark) << row.name;
        EXPECT_EQ(settings->reducesMotion(), row.still) << row.name;
    }
}

TEST(PortalDesktopSettingsTest, FollowsSettingChanged) {
    PortalFixture fixture;
    ASSERT_TRUE(fixture.bus.started()) << "dbus-daemon";
    fixture.portal.values[{kAppearance, "color-scheme"}] = QVariant(2u);
    ASSERT_TRUE(fixture.serve());
    const auto settings = makePortalDesktopSettings(fixture.clientConnection);
    int changes = 0;
    // Counting starts before settle, so the reply to the first read is among the counted changes.
    QObject::connect(settings.get(), &DesktopSettings::changed, [&] { ++changes; });
    fixture.settle();
    EXPECT_EQ(settings->prefersDark(), false);

    fixture.change(kAppearance, "color-scheme", QVariant(1u));
    EXPECT_EQ(settings->prefersDark(), true);
    fixture.change(kDesktop, "enable-animations", QVariant(false));
    EXPECT_EQ(settings->reducesMotion(), true);
    // A setting outside the two the reader follows must not emit changed, so the total stays 3.
    fixture.change("org.gnome.desktop.wm.preferences", "theme", QVariant(QString("Adwaita")));
    EXPECT_EQ(changes, 3) << "the first reply and two relevant changes; others are ignored";
}

TEST(PortalDesktopSettingsTest, NoBusAnswersNothing) {
    // A connection to a bus that does not exist; the reader answers nullopt for both rather than
    // failing.
    const auto settings = makePortalDesktopSettings(QDBusConnection("no bus"));
    EXPECT_EQ(settings->prefersDark(), std::nullopt);
    EXPECT_EQ(settings->reducesMotion(), std::nullopt);
}

}  // namespace
}  // namespace corvanedesign
