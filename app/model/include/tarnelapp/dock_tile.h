// DockTile: the run's overall progress on the application's dock icon. The run calls it after every step
// change with the overall progress (0 to 1) and `clear` false, and with `clear` true when it ends. What is
// drawn, and how often, is the implementation's business. Main thread; never blocks, never throws.
#pragma once

namespace tarnelapp {

class DockTile {
  public:
    virtual ~DockTile() = default;
    virtual void updateDockTileProgress(double fraction, bool clear) = 0;
};

}  // namespace tarnelapp
