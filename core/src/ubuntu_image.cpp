/*
 * Holds a fixed in-code catalog of Ubuntu server installer images and converts images and catalogs
 * to and from JSON. Each row carries an id, a version, an architecture, a download URL, a SHA-256
 * digest and a fixture flag. findImage does a linear lookup by id, and catalogFromJSON reads the
 * same six fields back from each element of an "images" array.
 */
#include "tarnelsetup/ubuntu_image.h"

#include "tarnelsetup/json_reading.h"

namespace tarnelsetup {

const std::vector<UbuntuImage>& UbuntuImage::catalog() {
    // A function-local static is built once, on the first call, and every caller then gets a
    // reference to that same vector.
    static const std::vector<UbuntuImage> rows{
        {"ubuntu-24.04.3-amd64", "24.04.3", "amd64",
         "https://releases.ubuntu.com/24.04/ubuntu-24.04.3-live-server-amd64.iso",
         "c3514bf0056180d09376462a7a1b4f213c1d6e8ea67fae5c25099c6fd3d8274b", false},
        {"ubuntu-24.04.3-arm64", "24.04.3", "arm64",
         "https://cdimage.ubuntu.com/releases/24.04/release/ubuntu-24.04.3-live-server-arm64.iso",
         "2ee2163c9b901ff5926400e80759088ff3b879982a3956c02100495b489fd555", false},
    };
    return rows;
}

nlohmann::json UbuntuImage::toJSON() const {
    return nlohmann::json{{"id", id},   {"version", version}, {"architecture", architecture},
                          {"url", url}, {"sha256", sha256},   {"fixture", fixture}};
}

UbuntuImage UbuntuImage::fromJSON(const nlohmann::json& value) {
    using namespace json_read;
    // Every field is read with a required-field helper, so no field falls back to a default.
    return UbuntuImage{requiredString(value, "id"),  requiredString(value, "version"),
                       requiredString(value, "architecture"), requiredString(value, "url"),
                       requiredString(value, "sha256"), requiredBool(value, "fixture")};
}

std::optional<UbuntuImage> findImage(std::span<const UbuntuImage> catalog, std::string_view id) {
    for (const auto& image : catalog) {
        // The first row whose id matches exactly is returned, and the comparison is
        // case-sensitive.
        if (image.id == id) return image;
    }
    return std::nullopt;
}

nlohmann::json catalogToJSON(std::span<const UbuntuImage> catalog) { return arrayJSON(catalog); }

std::vector<UbuntuImage> catalogFromJSON(const nlohmann::json& value) {
    return json_read::arrayOf<UbuntuImage>(value, "images");
}

}  // namespace tarnelsetup
