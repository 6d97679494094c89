// LauncherEntryBadge: the dock badge over the launcher-entry signal that Linux docks read (launcher_entry.h).
// Ready is a count of 1 with "count-visible" and "urgent" on, plus a call of the attention hook, which the
// window side connects to its window manager's attention request; clearing sends all three off (count 0).
// Main thread.
#pragma once

#include <functional>
#include <memory>

#include "tarnelapp/dock_badge.h"
#include "tarnelplatform/launcher_entry.h"

namespace tarnelplatform {

class LauncherEntryBadge : public tarnelapp::DockBadge {
  public:
    explicit LauncherEntryBadge(std::shared_ptr<const LauncherEntry> entry);

    // Called by showReady, on the main thread; empty until the window side sets it.
    void setAttentionRequest(std::function<void()> request) { attention_ = std::move(request); }

    void showReady() override;
    void clear() override;

  private:
    std::shared_ptr<const LauncherEntry> entry_;
    std::function<void()> attention_;
};

}  // namespace tarnelplatform
