// Feeds bytes to the release catalog reader (the fixture program's catalog file, the command-line tool's
// catalog output). A catalog is refused with JSONDecodingError or read; a read catalog written out again
// reads back the same, and every row is found by its id.
#include "fuzz_support.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/ubuntu_image.h"

namespace {

using namespace tarnelsetup;
using fuzzsupport::require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<UbuntuImage> catalog;
    try {
        catalog = catalogFromJSON(parseJSON(input));
    } catch (const JSONDecodingError&) {
        return 0;
    }
    require(catalogFromJSON(parseJSON(writeJSON(catalogToJSON(catalog)))) == catalog);
    for (const auto& row : catalog) {
        const auto found = findImage(catalog, row.id);
        require(found && found->id == row.id);
    }
    return 0;
}
