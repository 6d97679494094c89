/*
 * Reads the pairing settings and the diagnostic reports from a mounted Tarnel USB volume. Every
 * file is opened relative to an already opened folder, without following links, and read under a
 * size cap. A report folder counts only if its Status.json parses as a JSON object whose generator
 * matches kGenerator and which holds a phase string. latestReport scans "Tarnel Logs" and keeps
 * the report with the newest capture time.
 */
#include "tarnelsetup/tarnel_usb_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "tarnelsetup/file_io.h"
#include "tarnelsetup/internet_date.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/unique_fd.h"

namespace tarnelsetup {
namespace {

constexpr const char* kGenerator = "corvane-tarnel-diagnostics-v1";

// A regular file at `name` under `folder`, never through a link, read to at most `limit` bytes; none when it is
// anything else, empty, or longer.
std::optional<std::string> readCapped(int folder, const char* name, std::size_t limit) {
    UniqueFd file;
    try {
        file = openRegularFile(name, folder);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return std::nullopt;
    // The size from fstat rejects an oversized file before reading, and the check inside the loop
    // still holds if the file grows while it is read.
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > limit) return std::nullopt;
    std::string bytes;
    char buffer[8192];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        if (bytes.size() + static_cast<std::size_t>(got) > limit) return std::nullopt;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

// Returns a raw descriptor, or -1; callers wrap it in UniqueFd. O_NOFOLLOW refuses a link in place
// of the folder.
int openFolder(int parent, const char* name) {
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

std::optional<std::string> stringMember(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    // A missing key and a value of another JSON type both give none.
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<TarnelUSB::Report> reportIn(int logs, const std::string& name, const std::filesystem::path& folder) {
    UniqueFd entry(openFolder(logs, name.c_str()));
    if (entry.get() < 0) return std::nullopt;
    auto bytes = readCapped(entry.get(), "Status.json", kReportFileLimit);
    if (!bytes) return std::nullopt;
    nlohmann::json status;
    try {
        status = parseJSON(*bytes);
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
    // Status files written by any other generator are ignored.
    if (!status.is_object() || stringMember(status, "generator") != kGenerator) return std::nullopt;
    auto phase = stringMember(status, "phase");
    if (!phase) return std::nullopt;
    TarnelUSB::Report report{folder, *phase, std::nullopt, std::nullopt, std::nullopt};
    // Whole seconds only: a time with a fraction counts as absent.
    if (auto captured = stringMember(status, "capturedAtUTC"); captured && captured->find('.') == std::string::npos) {
        report.capturedAt = parseInternetDateTime(*captured);
    }
    auto runtime = status.find("runtime");
    if (runtime != status.end() && runtime->is_object()) {
        report.enrollment = stringMember(*runtime, "enrollment");
        report.tailscale = stringMember(*runtime, "tailscaleSetup");
    }
    return report;
}

}  // namespace

std::optional<std::string> readSettingsData(const std::filesystem::path& volume) {
    UniqueFd root(::open(volume.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0) return std::nullopt;
    auto bytes = readCapped(root.get(), "pairing.json", kSettingsFileLimit);
    // An empty settings file is treated like a missing one.
    if (!bytes || bytes->empty()) return std::nullopt;
    return bytes;
}

std::optional<TarnelUSB::Report> readReport(const std::filesystem::path& folder) {
    // The report folder is opened relative to its parent, so a link in its place is refused.
    UniqueFd parent(::open(folder.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.get() < 0) return std::nullopt;
    return reportIn(parent.get(), folder.filename().string(), folder);
}

std::optional<TarnelUSB::Report> latestReport(const std::filesystem::path& volume) {
    UniqueFd root(::open(volume.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0) return std::nullopt;
    UniqueFd logs(openFolder(root.get(), "Tarnel Logs"));
    if (logs.get() < 0) return std::nullopt;
    // fdopendir takes over the descriptor it is given and closedir closes it, so listing works on
    // a duplicate while logs keeps its own for the openat calls.
    int listingFd = ::dup(logs.get());
    if (listingFd < 0) return std::nullopt;
    DIR* listing = ::fdopendir(listingFd);
    if (listing == nullptr) {
        ::close(listingFd);
        return std::nullopt;
    }
    std::optional<TarnelUSB::Report> newest;
    while (dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        auto report = reportIn(logs.get(), name, volume / "Tarnel Logs" / name);
        if (!report) continue;
        const auto distantPast = Timestamp::min();
        // A report without a capture time ranks as Timestamp::min, so any dated report beats it.
        // On equal times the first one found in directory order stays.
        if (!newest || report->capturedAt.value_or(distantPast) > newest->capturedAt.value_or(distantPast)) {
            newest = std::move(report);
        }
    }
    ::closedir(listing);
    return newest;
}

}  // namespace tarnelsetup
