// UbuntuImage: one row of the built-in release catalog, and the catalog itself.
//
// The catalog is constant: two rows, built once, thread-safe to read. Lookups are exact and case-sensitive.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarnelsetup {

struct UbuntuImage {
    std::string id;
    std::string version;
    std::string architecture;
    std::string url;  // absolute https address
    std::string sha256;
    bool fixture = false;

    bool operator==(const UbuntuImage&) const = default;

    // The two built-in rows, amd64 first.
    static const std::vector<UbuntuImage>& catalog();

    nlohmann::json toJSON() const;
    // All six keys required; unknown keys ignored. Throws JSONDecodingError.
    static UbuntuImage fromJSON(const nlohmann::json& value);
};

// The first row whose id equals `id` exactly.
std::optional<UbuntuImage> findImage(std::span<const UbuntuImage> catalog, std::string_view id);

nlohmann::json catalogToJSON(std::span<const UbuntuImage> catalog);
// A JSON array of UbuntuImage objects. Throws JSONDecodingError.
std::vector<UbuntuImage> catalogFromJSON(const nlohmann::json& value);

}  // namespace tarnelsetup
