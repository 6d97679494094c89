// A desktop whose answers the test sets; `set` notifies like the portal does when a setting changes.
#pragma once

#include "corvanedesign/desktop_settings.h"

namespace corvanedesign {

class FakeDesktopSettings final : public DesktopSettings {
  public:
    std::optional<bool> prefersDark() const override { return dark_; }
    std::optional<bool> reducesMotion() const override { return still_; }
    void set(std::optional<bool> dark, std::optional<bool> still) {
        dark_ = dark;
        still_ = still;
        emit changed();
    }

  private:
    std::optional<bool> dark_;
    std::optional<bool> still_;
};

}  // namespace corvanedesign
