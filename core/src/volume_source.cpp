#include "tarnelsetup/volume_source.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "tarnelsetup/mountinfo.h"

namespace tarnelsetup {

std::vector<std::filesystem::path> visibleVolumes(std::string_view mountinfo) {
    const auto entries = parseMountinfo(mountinfo);
    // Walked from the newest mount back: the first one seen at a place is the one that hides the others.
    std::set<std::string_view> seen;
    std::vector<std::filesystem::path> volumes;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (!seen.insert(entry->mountPoint).second) continue;
        // Major 0 is the kernel's anonymous devices: proc, tmpfs, overlay and the like.
        if (entry->deviceNumber.starts_with("0:") || entry->root != "/") continue;
        volumes.emplace_back(entry->mountPoint);
    }
    std::reverse(volumes.begin(), volumes.end());
    return volumes;
}

std::optional<std::string> labelFromLsblk(std::string_view output) {
    const auto document = nlohmann::json::parse(output, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    const auto devices = document.find("blockdevices");
    if (devices == document.end() || !devices->is_array() || devices->empty()) return std::nullopt;
    const auto& first = devices->front();
    if (!first.is_object()) return std::nullopt;
    const auto label = first.find("label");
    if (label == first.end() || !label->is_string() || label->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    return label->get<std::string>();
}

}  // namespace tarnelsetup
