// The desktop settings portal: org.freedesktop.portal.Settings on a D-Bus connection (the session bus in the
// programs). Replies arrive asynchronously; an error (no portal, no such key) leaves that answer empty, which
// means "no preference".
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include "corvanedesign/desktop_settings.h"

namespace corvanedesign {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
const QString kDesktopInterface = QStringLiteral("org.gnome.desktop.interface");
const QString kAnimations = QStringLiteral("enable-animations");

// Read wraps the value in one variant more than ReadOne does; unwrap however many there are.
QVariant unwrap(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

// color-scheme: 1 prefers dark, 2 prefers light, 0 (or anything else) no preference.
std::optional<bool> schemeAnswer(const QVariant& value) {
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    if (!ok || (scheme != 1 && scheme != 2)) return std::nullopt;
    return scheme == 1;
}

std::optional<bool> animationAnswer(const QVariant& value) {
    if (value.typeId() != QMetaType::Bool) return std::nullopt;
    return !value.toBool();
}

class PortalDesktopSettings final : public DesktopSettings {
    Q_OBJECT
  public:
    explicit PortalDesktopSettings(const QDBusConnection& bus) : bus_(bus) {
        if (!bus_.isConnected()) return;
        // The slot's QDBusVariant must be a known type before connect() matches it by name, or the
        // subscription silently fails in a process that has not used the type yet.
        qRegisterMetaType<QDBusVariant>();
        bus_.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                     SLOT(onSettingChanged(QString, QString, QDBusVariant)));
        read(kAppearance, kColorScheme);
        read(kDesktopInterface, kAnimations);
    }

    std::optional<bool> prefersDark() const override { return prefersDark_; }
    std::optional<bool> reducesMotion() const override { return reducesMotion_; }

  private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
        apply(group, key, unwrap(value.variant()));
    }

  private:
    void read(const QString& group, const QString& key) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
        call << group << key;
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, group, key](QDBusPendingCallWatcher* w) {
                    const QDBusPendingReply<QDBusVariant> reply = *w;
                    if (!reply.isError()) apply(group, key, unwrap(reply.value().variant()));
                    w->deleteLater();
                });
    }

    void apply(const QString& group, const QString& key, const QVariant& value) {
        if (group == kAppearance && key == kColorScheme) {
            prefersDark_ = schemeAnswer(value);
        } else if (group == kDesktopInterface && key == kAnimations) {
            reducesMotion_ = animationAnswer(value);
        } else {
            return;
        }
        emit changed();
    }

    QDBusConnection bus_;
    std::optional<bool> prefersDark_;
    std::optional<bool> reducesMotion_;
};

}  // namespace

std::unique_ptr<DesktopSettings> makePortalDesktopSettings(const QDBusConnection& bus) {
    return std::make_unique<PortalDesktopSettings>(bus);
}

}  // namespace corvanedesign

#include "portal_desktop_settings.moc"
