// LauncherEntry: the launcher-entry signal that Linux docks read (com.canonical.Unity.LauncherEntry "Update"
// for "application://<desktop id>.desktop" with a map of properties), the one sender that the dock progress
// and the dock badge share. Each update carries only its sender's own keys, so the dock keeps the others. The
// signal is emitted without waiting for anyone; without a session bus nothing is sent. Main thread.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>

namespace tarnelplatform {

// The installed application entry's id (its file name without ".desktop"). The window's desktop file name
// says the same, so docks match the running window to the entry.
inline constexpr const char* kDesktopId = "corvane-tarnel-setup-app";

class LauncherEntry {
  public:
    LauncherEntry(QDBusConnection bus, const QString& desktopId);

    void update(const QVariantMap& properties) const;
    QString applicationURI() const { return uri_; }

  private:
    QDBusConnection bus_;
    QString uri_;
    QString path_;
};

}  // namespace tarnelplatform
