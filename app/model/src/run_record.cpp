#include "tarnelapp/run_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <QUuid>
#include <cerrno>
#include <nlohmann/json.hpp>
#include <system_error>

#include "tarnelsetup/file_io.h"

namespace tarnelapp {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecordExtension = ".run";
// A record being made: locked first, then renamed to its ".run" name.
constexpr const char* kNewRecordExtension = ".new";
constexpr const char* kOutputFolderPrefix = ".tarnel-";

[[noreturn]] void throwErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

struct Contents {
    std::optional<OrphanedTicket> ticket;
    std::vector<fs::path> outputFolders;
};

// A torn or foreign line is skipped: what could be read is still cleaned up.
Contents readContents(int fd, const fs::path& record) {
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    off_t offset = 0;
    while ((got = ::pread(fd, buffer, sizeof buffer, offset)) > 0 && text.size() < 65536) {
        text.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
    Contents contents;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) break;  // not yet complete
        const auto line = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
        start = end + 1;
        if (!line.is_object()) continue;
        const auto field = [&line](const char* key) {
            const auto it = line.find(key);
            return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        if (!field("ticketID").empty()) {
            contents.ticket = OrphanedTicket{record, field("ticketID"), field("origin"), field("expiresAt")};
        }
        if (contents.ticket && field("ticketDropped") == contents.ticket->id) contents.ticket.reset();
        if (!field("outputFolder").empty()) contents.outputFolders.emplace_back(field("outputFolder"));
    }
    return contents;
}

// The record opened and locked when its run is gone; none while the run goes on, or once it was removed.
tarnelsetup::UniqueFd lockGoneRun(const fs::path& record) {
    tarnelsetup::UniqueFd fd(::open(record.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.valid()) return {};
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return {};
    struct stat info {};
    // Its run removed it after it was opened here: nothing is left to do.
    if (::fstat(fd.get(), &info) != 0 || info.st_nlink == 0 || !S_ISREG(info.st_mode)) return {};
    return fd;
}

// Whether nothing is left to do for a gone run's folder beside the output: removed now, or never ours to
// remove. A folder whose drive is away (its parent missing) is out of reach, not gone: it waits for a later
// start.
bool settleOutputFolder(const fs::path& folder) {
    if (!folder.is_absolute() || !folder.filename().string().starts_with(kOutputFolderPrefix)) return true;
    std::error_code error;
    if (!fs::is_directory(folder.parent_path(), error)) return false;
    // remove_all never follows a link, so a link under the name takes nothing else along.
    if (fs::is_directory(fs::symlink_status(folder, error))) fs::remove_all(folder, error);
    return !fs::is_directory(fs::symlink_status(folder, error));
}

bool settleOutputFolders(const Contents& contents) {
    bool settled = true;
    for (const auto& folder : contents.outputFolders) settled = settleOutputFolder(folder) && settled;
    return settled;
}

// One write per line, flushed: a kill leaves whole lines behind.
void appendLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (end < 0) throwErrno("lseek");
    if (::pwrite(fd, text.data(), text.size(), end) != static_cast<ssize_t>(text.size()))
        throwErrno("pwrite");
    if (::fdatasync(fd) != 0) throwErrno("fdatasync");
}

std::vector<fs::path> recordsIn(const fs::path& workingRoot) {
    std::vector<fs::path> records;
    std::error_code error;
    fs::directory_iterator it(workingRoot / kRunRecordsFolder, error);
    if (error) return records;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        const auto extension = it->path().extension().string();
        if (extension == kRecordExtension || extension == kNewRecordExtension) records.push_back(it->path());
    }
    return records;
}

}  // namespace

RunRecord RunRecord::begin(const fs::path& workingRoot) {
    const fs::path folder = workingRoot / kRunRecordsFolder;
    tarnelsetup::makePrivateFolders(folder);
    const auto name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
    const fs::path fresh = folder / (name + kNewRecordExtension);
    tarnelsetup::UniqueFd fd(::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.valid()) throwErrno("open");
    // Locked before it is found under its real name, so no sweep ever takes it for a gone run's.
    if (::flock(fd.get(), LOCK_EX) != 0) {
        const int saved = errno;
        ::unlink(fresh.c_str());
        throw std::system_error(saved, std::generic_category(), "flock");
    }
    const fs::path path = folder / (name + kRecordExtension);
    if (::rename(fresh.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(fresh.c_str());
        throw std::system_error(saved, std::generic_category(), "rename");
    }
    return RunRecord(path, std::move(fd));
}

void RunRecord::append(const std::string& line) {
    appendLine(file_.get(), line);
}

void RunRecord::noteTicket(const std::string& id, const std::string& origin, const std::string& expiresAt) {
    append(nlohmann::json{{"ticketID", id}, {"origin", origin}, {"expiresAt", expiresAt}}.dump());
}

void RunRecord::noteOutputFolder(const fs::path& folder) {
    append(nlohmann::json{{"outputFolder", folder.string()}}.dump());
}

void RunRecord::finish() {
    if (!file_.valid()) return;
    std::error_code ignored;
    fs::remove(path_, ignored);
    file_.reset();
}

int sweepRunRecords(const fs::path& workingRoot) {
    int live = 0;
    for (const auto& record : recordsIn(workingRoot)) {
        const auto fd = lockGoneRun(record);
        if (!fd.valid()) {
            std::error_code ignored;
            if (fs::exists(record, ignored)) ++live;
            continue;
        }
        const auto contents = readContents(fd.get(), record);
        const bool settled = settleOutputFolders(contents);
        if (record.extension() == kNewRecordExtension || (settled && !contents.ticket)) {
            std::error_code ignored;
            fs::remove(record, ignored);
        }
    }
    return live;
}

std::vector<OrphanedTicket> orphanedTickets(const fs::path& workingRoot) {
    std::vector<OrphanedTicket> tickets;
    for (const auto& record : recordsIn(workingRoot)) {
        if (record.extension() != kRecordExtension) continue;
        const auto fd = lockGoneRun(record);
        if (!fd.valid()) continue;
        auto contents = readContents(fd.get(), record);
        if (contents.ticket) tickets.push_back(std::move(*contents.ticket));
    }
    return tickets;
}

void dropRunRecord(const fs::path& record) {
    const auto fd = lockGoneRun(record);
    if (!fd.valid()) return;
    const auto contents = readContents(fd.get(), record);
    if (settleOutputFolders(contents)) {
        std::error_code ignored;
        fs::remove(record, ignored);
    } else if (contents.ticket) {
        // Its folders still wait for their drive; only the ticket is done with.
        appendLine(fd.get(), nlohmann::json{{"ticketDropped", contents.ticket->id}}.dump());
    }
}

}  // namespace tarnelapp
