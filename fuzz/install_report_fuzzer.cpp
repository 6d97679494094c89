// Puts the input on a volume as the "Status.json" of one install report folder and reads it as the USB store
// does: the one folder's report and the newest report of the volume, which with one folder are the same. A
// report that reads, written again with only the keys the reader keeps, reads back as the same report.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "tarnelsetup/internet_date.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/tarnel_usb_files.h"

namespace {

using namespace tarnelsetup;
using fuzzsupport::require;
namespace fs = std::filesystem;

struct Volumes {
    fuzzsupport::ScratchFolder root;
    fs::path fuzzed = root.path() / "fuzzed";
    fs::path rewritten = root.path() / "rewritten";

    Volumes() {
        fs::create_directories(fuzzed / "Tarnel Logs" / "install-1");
        fs::create_directories(rewritten / "Tarnel Logs" / "install-1");
    }
};

const Volumes& volumes() {
    static const Volumes shared;
    return shared;
}

fs::path statusFile(const fs::path& volume) {
    return volume / "Tarnel Logs" / "install-1" / "Status.json";
}

// The whole-second UTC text of an instant, when the format has one for it.
std::optional<std::string> capturedText(Timestamp time) {
    const auto year = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(time)).year();
    if (year < std::chrono::year(0) || year > std::chrono::year(9999)) return std::nullopt;
    return formatInternetDateTime(time);
}

void checkRewritten(const TarnelUSB::Report& report) {
    nlohmann::json status{{"generator", "corvane-tarnel-diagnostics-v1"}, {"phase", report.phase}};
    if (report.capturedAt) {
        const auto text = capturedText(*report.capturedAt);
        if (!text) return;
        status["capturedAtUTC"] = *text;
    }
    nlohmann::json runtime = nlohmann::json::object();
    if (report.enrollment) runtime["enrollment"] = *report.enrollment;
    if (report.tailscale) runtime["tailscaleSetup"] = *report.tailscale;
    status["runtime"] = runtime;
    fuzzsupport::writeFile(statusFile(volumes().rewritten), writeJSON(status));
    auto reread = latestReport(volumes().rewritten);
    require(reread.has_value());
    reread->folder = report.folder;
    require(*reread == report);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const fs::path& volume = volumes().fuzzed;
    fuzzsupport::writeFile(statusFile(volume), input);
    const auto report = readReport(statusFile(volume).parent_path());
    require(latestReport(volume) == report);
    if (!report) return 0;
    require(report->folder == statusFile(volume).parent_path());
    checkRewritten(*report);
    return 0;
}
