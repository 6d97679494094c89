#include "tarnelsetup/volume_source.h"

#include <nlohmann/json.hpp>

#include "tarnelsetup/mountinfo.h"

namespace tarnelsetup {

std::vector<std::filesystem::path> visibleVolumes(std::string_view mountinfo) {
    const auto entries = parseMountinfo(mountinfo);
    std::vector<std::filesystem::path> volumes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        // Major 0 is the kernel's anonymous devices: proc, tmpfs, overlay and the like.
        if (entry.deviceNumber.starts_with("0:") || entry.root != "/") continue;
        bool hidden = false;
        for (std::size_t later = i + 1; later < entries.size() && !hidden; ++later) {
            hidden = entries[later].mountPoint == entry.mountPoint;
        }
        if (!hidden) volumes.emplace_back(entry.mountPoint);
    }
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
