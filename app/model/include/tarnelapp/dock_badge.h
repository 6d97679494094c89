// DockBadge: the mark on the application's dock icon that tells a user looking elsewhere that the watched
// Tarnel is ready. Linux docks show no text badge, so "ready" is a count of one shown as urgent, with a
// request for the window manager's attention; clearing takes all of that away. Main thread; never blocks and
// never throws; without a dock or a session bus nothing happens.
#pragma once

namespace tarnelapp {

class DockBadge {
  public:
    virtual ~DockBadge() = default;
    virtual void showReady() = 0;
    virtual void clear() = 0;
};

}  // namespace tarnelapp
