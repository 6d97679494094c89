// DesktopSettings: what the desktop says about the appearance the user wants, behind one narrow interface.
//
// Each answer is optional: no value means the desktop has no preference or could not be asked (no session
// bus, no settings portal), and the caller falls back. `changed` fires on the main thread whenever an answer
// may have changed. Never blocks its caller and never fails.
#pragma once

#include <QDBusConnection>
#include <QObject>

#include <memory>
#include <optional>

namespace corvanedesign {

class DesktopSettings : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual std::optional<bool> prefersDark() const = 0;
    virtual std::optional<bool> reducesMotion() const = 0;

  signals:
    void changed();
};

// The settings portal on `bus` (org.freedesktop.appearance color-scheme and the desktop's animation setting),
// read asynchronously; answers nothing until its replies arrive, and nothing without a bus or a portal.
std::unique_ptr<DesktopSettings> makePortalDesktopSettings(
    const QDBusConnection& bus = QDBusConnection::sessionBus());

}  // namespace corvanedesign
