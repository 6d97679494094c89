// UbuntuDownload's resume state and cancellation, against a local HTTPS server standing in for Ubuntu's hosts.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tarneltesting/fake_ubuntu_mirror.h"
#include "tarneltesting/temp_dir.h"
#include "tarnelsetup/file_digest.h"
#include "tarnelsetup/ubuntu_download.h"

namespace tarnelsetup {
namespace {

using tarneltesting::BodyOptions;
using tarneltesting::BodySource;
using tarneltesting::FakeUbuntuMirror;
using tarneltesting::RecordedFetch;
using tarneltesting::modeOf;
using tarneltesting::recordFetch;
using tarneltesting::TempDir;

constexpr std::uint64_t kMiB = 1024 * 1024;
const std::string kPath = "/24.04/resume.iso";

std::uintmax_t sizeOf(const std::filesystem::path& path) { return std::filesystem::file_size(path); }

// A port on 127.0.0.1 that refuses connections: bound, so nobody else takes it, but not listening.
class RefusingPort {
public:
    RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no port to refuse connections on";
        }
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

class UbuntuDownloadResumeTest : public ::testing::Test {
protected:
    FakeUbuntuMirror mirror_;
    const BodySource body_ = BodySource::pattern(8 * kMiB, 11);
    const UbuntuImage image_ = FakeUbuntuMirror::imageFor(body_, kPath);
    const std::uint64_t dropAt_ = body_.size * 6 / 10;

    std::filesystem::path resumeFile(const TempDir& cache) const { return cache / (image_.sha256 + ".resume"); }
    std::filesystem::path partialFile(const TempDir& cache) const { return cache / (image_.sha256 + ".partial"); }

    // A first fetch whose connection drops at 60%: it must leave the resume state behind.
    void interrupt(const UbuntuDownload& download, const TempDir& cache, BodyOptions options) {
        options.dropAfter = dropAt_;
        mirror_.serve(kPath, body_, options);
        Cancellation cancellation;
        const auto dropped = recordFetch(download, image_, cancellation);
        ASSERT_EQ(dropped.failure, SetupFailure::downloadFailed);
        ASSERT_TRUE(std::filesystem::exists(resumeFile(cache)));
        ASSERT_TRUE(std::filesystem::exists(partialFile(cache)));
        EXPECT_EQ(modeOf(resumeFile(cache)), 0600u);
        EXPECT_EQ(modeOf(partialFile(cache)), 0600u);
        EXPECT_GT(sizeOf(partialFile(cache)), 0u);
        EXPECT_LE(sizeOf(partialFile(cache)), dropAt_);
        EXPECT_LT(sizeOf(resumeFile(cache)), 4096u);
    }

    // The next fetch, served with `options`; returns the request it sent.
    tarneltesting::RecordedRequest finish(const UbuntuDownload& download, const TempDir& cache,
                                          const BodyOptions& options, const char* name) {
        mirror_.serve(kPath, body_, options);
        mirror_.server().clearRequests();
        Cancellation cancellation;
        const auto fetched = recordFetch(download, image_, cancellation);
        EXPECT_FALSE(fetched.failure.has_value()) << name;
        EXPECT_EQ(FileDigest::sha256(fetched.path, cancellation), body_.sha256()) << name;
        EXPECT_FALSE(std::filesystem::exists(resumeFile(cache))) << name;
        EXPECT_FALSE(std::filesystem::exists(partialFile(cache))) << name;
        const auto requests = mirror_.server().requests();
        EXPECT_EQ(requests.size(), 1u) << name;
        return requests.empty() ? tarneltesting::RecordedRequest{} : requests.front();
    }
};

TEST_F(UbuntuDownloadResumeTest, ContinuesOrRestartsAfterADroppedConnection) {
    const std::string date = "Tue, 05 Aug 2025 10:00:00 GMT";
    struct Row {
        const char* name;
        BodyOptions first;
        BodyOptions second;
        std::string ifRange;
        bool onlyTheRest;  // a 206 with the missing bytes, or else the whole file again with 200
    };
    const std::vector<Row> rows{
        {"206 with the rest", {.etag = "\"v1\""}, {.etag = "\"v1\""}, "\"v1\"", true},
        {"Last-Modified as validator", {.lastModified = date}, {.lastModified = date}, date, true},
        {"weak ETag falls back to Last-Modified", {.etag = "W/\"w\"", .lastModified = date},
         {.etag = "W/\"w\"", .lastModified = date}, date, true},
        {"200 to the range restarts", {.etag = "\"v1\""}, {.honourRange = false, .etag = "\"v1\""}, "\"v1\"", false},
        {"changed file restarts", {.etag = "\"v1\""}, {.etag = "\"v2\""}, "\"v1\"", false},
    };
    for (const auto& row : rows) {
        TempDir cache;
        UbuntuDownload download(cache.path(), mirror_.trust());
        interrupt(download, cache, row.first);
        const std::uint64_t kept = sizeOf(partialFile(cache));
        const auto request = finish(download, cache, row.second, row.name);
        EXPECT_EQ(request.header("Range"), "bytes=" + std::to_string(kept) + "-") << row.name;
        EXPECT_EQ(request.header("If-Range"), row.ifRange) << row.name;
        EXPECT_EQ(mirror_.server().bodyBytesSent(), row.onlyTheRest ? body_.size - kept : body_.size) << row.name;
    }
}

TEST_F(UbuntuDownloadResumeTest, UnsoundResumeStateIsDeletedAndIgnored) {
    const std::string other = "https://cdimage.ubuntu.com/other.iso";
    auto record = [](const std::string& url, const std::string& validator, std::uint64_t length) {
        return nlohmann::json{{"url", url}, {"validator", validator}, {"length", length}}.dump();
    };
    struct Row {
        const char* name;
        std::function<void(const std::filesystem::path& record, const std::filesystem::path& partial)> tamper;
    };
    const std::vector<Row> rows{
        {"record naming another host",
         [&](auto& file, auto&) {
             tarneltesting::writeFile(file, record("https://mirror.example.test" + kPath, "\"v1\"", body_.size));
         }},
        {"record naming another address", [&](auto& file, auto&) { tarneltesting::writeFile(file, record(other, "\"v1\"", body_.size)); }},
        {"record over plain http",
         [&](auto& file, auto&) { tarneltesting::writeFile(file, record("http://releases.ubuntu.com" + kPath, "\"v1\"", body_.size)); }},
        {"validator with a line break",
         [&](auto& file, auto&) { tarneltesting::writeFile(file, record(image_.url, "\"v1\"\r\nX-Injected: 1", body_.size)); }},
        {"not a record", [](auto& file, auto&) { tarneltesting::writeFile(file, "{\"url\":"); }},
        {"record of 1 MiB",
         [&](auto& file, auto&) {
             tarneltesting::writeFile(file, record(image_.url, "\"v1\"", body_.size) + std::string(kMiB, ' '));
         }},
        {"partial as long as the file",
         [&](auto& file, auto&) { tarneltesting::writeFile(file, record(image_.url, "\"v1\"", 10)); }},
        {"partial replaced by a link",
         [&](auto&, auto& partial) {
             tarneltesting::writeFile(partial.parent_path() / "victim", "keep me");
             std::filesystem::remove(partial);
             std::filesystem::create_symlink(partial.parent_path() / "victim", partial);
         }},
    };
    for (const auto& row : rows) {
        TempDir cache;
        UbuntuDownload download(cache.path(), mirror_.trust());
        interrupt(download, cache, BodyOptions{.etag = "\"v1\""});
        row.tamper(resumeFile(cache), partialFile(cache));
        const auto request = finish(download, cache, BodyOptions{.etag = "\"v1\""}, row.name);
        EXPECT_EQ(request.header("Range"), std::nullopt) << row.name;
        EXPECT_EQ(request.header("If-Range"), std::nullopt) << row.name;
        EXPECT_EQ(mirror_.server().bodyBytesSent(), body_.size) << row.name;
        if (std::filesystem::exists(cache / "victim")) {
            EXPECT_EQ(tarneltesting::readFile(cache / "victim"), "keep me") << row.name;
        }
    }
}

// A 206 that carries none of the bytes it announces leaves the earlier bytes short: a failed transfer, not an
// image that fails its checksum.
TEST_F(UbuntuDownloadResumeTest, APartialAnswerWithoutBytesIsAFailedDownload) {
    TempDir cache;
    UbuntuDownload download(cache.path(), mirror_.trust());
    interrupt(download, cache, BodyOptions{.etag = "\"v1\""});
    const std::uint64_t kept = sizeOf(partialFile(cache));
    const std::string range =
        "bytes " + std::to_string(kept) + "-" + std::to_string(body_.size - 1) + "/" + std::to_string(body_.size);
    mirror_.server().route("GET", kPath, [&range](const httplib::Request&, httplib::Response& response) {
        response.set_header("ETag", "\"v1\"");
        response.set_header("Content-Range", range);
        tarneltesting::HTTPSTestServer::respond(response, 206, "", "application/octet-stream");
    });
    Cancellation cancellation;
    const auto fetched = recordFetch(download, image_, cancellation);
    EXPECT_EQ(fetched.failure, SetupFailure::downloadFailed);
    EXPECT_FALSE(std::filesystem::exists(cache / (image_.sha256 + ".iso")));
}

TEST_F(UbuntuDownloadResumeTest, AnAttemptWithoutAResponseKeepsTheResumeState) {
    RefusingPort refusing;
    TransportTrust refused = mirror_.trust();
    for (auto& mapping : refused.connectTo) mapping.addressPort = refusing.port();
    auto& server = mirror_.server();
    struct Row {
        const char* name;
        bool cancelWhileWaiting;  // else the connection is refused
        SetupFailure failure;
    };
    const std::vector<Row> rows{
        {"connection refused", false, SetupFailure::downloadFailed},
        {"cancelled before the response", true, SetupFailure::cancelled},
    };
    for (const auto& row : rows) {
        TempDir cache;
        UbuntuDownload download(cache.path(), mirror_.trust());
        interrupt(download, cache, BodyOptions{.etag = "\"v1\""});
        const std::string partialBefore = tarneltesting::readFile(partialFile(cache));
        const std::string recordBefore = tarneltesting::readFile(resumeFile(cache));

        Cancellation cancellation;
        RecordedFetch failed;
        if (row.cancelWhileWaiting) {
            server.route("GET", kPath, [&server](const httplib::Request&, httplib::Response&) { server.stall(); });
            server.clearRequests();
            std::thread watcher([&] {
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (std::chrono::steady_clock::now() < deadline && server.requestCount() == 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                cancellation.cancel();
            });
            failed = recordFetch(download, image_, cancellation);
            watcher.join();
        } else {
            failed = recordFetch(UbuntuDownload(cache.path(), refused), image_, cancellation);
        }
        EXPECT_EQ(failed.failure, row.failure) << row.name;
        ASSERT_TRUE(std::filesystem::exists(partialFile(cache))) << row.name;
        ASSERT_TRUE(std::filesystem::exists(resumeFile(cache))) << row.name;
        EXPECT_EQ(tarneltesting::readFile(partialFile(cache)), partialBefore) << row.name;
        EXPECT_EQ(tarneltesting::readFile(resumeFile(cache)), recordBefore) << row.name;
        EXPECT_EQ(modeOf(resumeFile(cache)), 0600u) << row.name;

        const auto request = finish(download, cache, BodyOptions{.etag = "\"v1\""}, row.name);
        EXPECT_EQ(request.header("Range"), "bytes=" + std::to_string(partialBefore.size()) + "-") << row.name;
        EXPECT_EQ(request.header("If-Range"), "\"v1\"") << row.name;
        EXPECT_EQ(server.bodyBytesSent(), body_.size - partialBefore.size()) << row.name;
    }
}

// Cancelling ends the fetch promptly (the download promises 200 ms; the bound below is generous), whether
// bytes are flowing, the body has stalled or no response has come at all.
TEST_F(UbuntuDownloadResumeTest, CancellationIsPrompt) {
    using Clock = std::chrono::steady_clock;
    auto& server = mirror_.server();
    server.route("GET", "/silent.iso", [&server](const httplib::Request&, httplib::Response&) { server.stall(); });
    mirror_.serve("/stalled.iso", body_, BodyOptions{.etag = "\"v1\"", .stallAfter = kMiB});
    mirror_.serve("/flowing.iso", BodySource::pattern(64 * kMiB, 12), BodyOptions{.etag = "\"v1\""});
    struct Row {
        const char* name;
        std::string path;
        bool cancelFromEvent;  // else from another thread once the server has the request
        bool resumeKept;
    };
    const std::vector<Row> rows{
        {"mid-transfer", "/flowing.iso", true, true},
        {"stalled body", "/stalled.iso", false, true},
        {"no response yet", "/silent.iso", false, false},
    };
    for (const auto& row : rows) {
        TempDir cache;
        UbuntuDownload download(cache.path(), mirror_.trust());
        server.clearRequests();
        Cancellation cancellation;
        std::atomic<Clock::rep> cancelledAt{0};
        std::atomic<double> received{0.0};
        auto cancelNow = [&] {
            cancelledAt = Clock::now().time_since_epoch().count();
            cancellation.cancel();
        };
        std::thread watcher;
        if (!row.cancelFromEvent) {
            watcher = std::thread([&] {
                // Bounded wait for the request to reach the server and, for the stalled body, for the client
                // to have written bytes sent before the stall: events come per whole percent, so the last one
                // before the stall is that of the whole percent below it.
                const auto deadline = Clock::now() + std::chrono::seconds(20);
                const double before = row.resumeKept ? static_cast<double>(kMiB * 100 / body_.size) / 100.0 : 0;
                while (Clock::now() < deadline && (server.requestCount() == 0 || received.load() < before)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                cancelNow();
            });
        }
        const UbuntuImage image = FakeUbuntuMirror::imageFor(BodySource::pattern(1, 1), row.path);
        const auto fetched = recordFetch(download, image, cancellation, [&](const PreparationEvent& event) {
            received = std::max(received.load(), event.progress.value_or(0));
            if (row.cancelFromEvent && event.progress.value_or(0) >= 0.25 && !cancellation.isCancelled()) cancelNow();
        });
        const auto returnedAt = Clock::now();
        if (watcher.joinable()) watcher.join();
        EXPECT_EQ(fetched.failure, SetupFailure::cancelled) << row.name;
        const auto elapsed = returnedAt - Clock::time_point(Clock::duration(cancelledAt.load()));
        // The fetch polls the flag every 100 ms; the bound is generous for sanitizer builds on a loaded machine and
        // still far below the 60-second stall time-out that a missed cancellation would wait for.
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 2000) << row.name;
        EXPECT_EQ(std::filesystem::exists(cache / (image.sha256 + ".resume")), row.resumeKept) << row.name;
        EXPECT_EQ(std::filesystem::exists(cache / (image.sha256 + ".partial")), row.resumeKept) << row.name;
        EXPECT_FALSE(std::filesystem::exists(cache / (image.sha256 + ".iso"))) << row.name;
    }
}

}  // namespace
}  // namespace tarnelsetup
