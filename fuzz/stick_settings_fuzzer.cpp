// Puts the input on a volume as "pairing.json" and reads it as the USB store does: through the capped,
// link-refusing settings reader, then the settings record. The reader returns the file exactly when it holds
// 1 to 8192 bytes; the record is read or refused with JSONDecodingError, and a read record written out again
// reads back as the same record.
#include "fuzz_support.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/tarnel_usb.h"
#include "tarnelsetup/tarnel_usb_files.h"

namespace {

using namespace tarnelsetup;
using fuzzsupport::require;

const fuzzsupport::ScratchFolder& volume() {
    static const fuzzsupport::ScratchFolder folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzzsupport::writeFile(volume().path() / "pairing.json", input);
    const auto bytes = readSettingsData(volume().path());
    require(bytes.has_value() == (!input.empty() && input.size() <= kSettingsFileLimit));
    if (!bytes) return 0;
    require(*bytes == input);

    TarnelUSB::Settings settings;
    try {
        settings = TarnelUSB::Settings::fromJSON(parseJSON(*bytes));
    } catch (const JSONDecodingError&) {
        return 0;
    }
    require(TarnelUSB::Settings::fromJSON(parseJSON(writeJSON(settings.toJSON()))) == settings);
    return 0;
}
