// AppVersion: a release version of Tarnel Setup, as the update feed and the build write it.
//
// One to four decimal components joined by "." ("1", "1.2", "1.2.3", "1.2.3.4"), each 1 to 9 digits without a
// leading zero (except "0" itself); nothing else, not even white space. Missing components count as zero, so
// "1.2" and "1.2.0" are the same version. Values are immutable and thread-safe; nothing throws.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnelupdater {

class AppVersion {
  public:
    static std::optional<AppVersion> parse(std::string_view text);

    // The text it was parsed from.
    const std::string& text() const { return text_; }

    std::strong_ordering operator<=>(const AppVersion& other) const {
        return components_ <=> other.components_;
    }
    bool operator==(const AppVersion& other) const { return components_ == other.components_; }

  private:
    std::string text_;
    std::array<std::uint32_t, 4> components_{};
};

}  // namespace tarnelupdater
