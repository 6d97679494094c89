/*
 * Parses dotted version text into at most four numeric components and keeps the text for display.
 */
#include "tarnelupdater/app_version.h"

namespace tarnelupdater {

std::optional<AppVersion> AppVersion::parse(std::string_view text) {
    AppVersion version;
    version.text_ = std::string(text);
    std::size_t index = 0;
    std::size_t start = 0;
    while (true) {
        // find gives npos when no dot is left, and min turns it into the text's end, so the last
        // part is read. An empty part (as in "1..2" or "1.") or a fifth part fails, and nine
        // digits keep each value below 10^9, inside uint32.
        const std::size_t end = std::min(text.find('.', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (index == version.components_.size() || part.empty() || part.size() > 9) return std::nullopt;
        if (part.size() > 1 && part.front() == '0') return std::nullopt;
        std::uint32_t value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
        version.components_[index++] = value;
        if (end == text.size()) return version;
        start = end + 1;
    }
}

}  // namespace tarnelupdater
