// LauncherEntryBadge: the dock badge over the launcher-entry signal that Linux docks read
// (com.canonical.Unity.LauncherEntry "Update" for the application's desktop entry). Ready is a count of 1
// with "count-visible" and "urgent" on, plus a call of the attention hook, which the window side connects to
// its window manager's attention request; clearing sends all three off (count 0). The signal is emitted
// without waiting for anyone; without a session bus nothing is sent. Main thread.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "tarnelapp/dock_badge.h"

namespace tarnelplatform {

// The installed application entry's id (its file name without ".desktop"): the window's desktop file name,
// by which docks match the running window to the entry.
inline constexpr const char* kDesktopId = "corvane-tarnel-setup-app";
// The application's desktop entry as docks know it.
inline constexpr const char* kLauncherEntryURI = "application://corvane-tarnel-setup-app.desktop";

// Emits one launcher-entry update with `properties` for the application's entry on `bus`.
void sendLauncherEntryUpdate(const QDBusConnection& bus, const QVariantMap& properties);

class LauncherEntryBadge : public tarnelapp::DockBadge {
  public:
    LauncherEntryBadge();
    explicit LauncherEntryBadge(QDBusConnection bus);

    // Called by showReady, on the main thread; empty until the window side sets it.
    void setAttentionRequest(std::function<void()> request) { attention_ = std::move(request); }

    void showReady() override;
    void clear() override;

  private:
    QDBusConnection bus_;
    std::function<void()> attention_;
};

}  // namespace tarnelplatform
