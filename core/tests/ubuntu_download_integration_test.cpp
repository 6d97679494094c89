// UbuntuDownload against a local HTTPS server that stands in for both Ubuntu hosts: transfer, events, cache,
// redirects and failures.
#include "tarnelsetup/ubuntu_download.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

#include "tarneltesting/fake_ubuntu_mirror.h"
#include "tarneltesting/temp_dir.h"
#include "tarnelsetup/file_digest.h"

namespace tarnelsetup {
namespace {

using tarneltesting::BodyOptions;
using tarneltesting::BodySource;
using tarneltesting::FakeUbuntuMirror;
using tarneltesting::HTTPSTestServer;
using tarneltesting::modeOf;
using tarneltesting::recordFetch;
using tarneltesting::TempDir;

constexpr std::uint64_t kMiB = 1024 * 1024;

// Returns the folder's file names sorted, and an empty list when the folder does not exist. A
// failed fetch that never made its cache therefore counts as keeping nothing.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Keeps the events of one phase in their original order.
std::vector<PreparationEvent> eventsOf(const std::vector<PreparationEvent>& events, std::string_view phase) {
    std::vector<PreparationEvent> chosen;
    for (const auto& event : events) {
        if (event.phase == phase) chosen.push_back(event);
    }
    return chosen;
}

class UbuntuDownloadTest : public ::testing::Test {
protected:
    FakeUbuntuMirror mirror_;
    TempDir dir_;
    // The cache lies two levels below the temporary folder, so the download must create both
    // missing folders; the modes of both are checked.
    std::filesystem::path cache_ = dir_ / "nested" / "Downloads";
    // Declared after mirror_ and cache_, which are built first, so the download uses the fake
    // mirror's trust settings.
    UbuntuDownload download_{cache_, mirror_.trust()};
};

TEST_F(UbuntuDownloadTest, DownloadsVerifiesAndKeepsTheImage) {
    const BodySource body = BodySource::pattern(20 * kMiB, 3);
    mirror_.serve("/24.04/test.iso", body);
    // The image carries the body's digest and the path, so the download fetches that path and
    // checks against that digest.
    const UbuntuImage image = FakeUbuntuMirror::imageFor(body, "/24.04/test.iso");
    Cancellation cancellation;

    const auto first = recordFetch(download_, image, cancellation);
    ASSERT_FALSE(first.failure.has_value());
    // The kept file is named by the expected SHA-256 plus ".iso".
    EXPECT_EQ(first.path, cache_ / (image.sha256 + ".iso"));
    EXPECT_EQ(filesIn(cache_), std::vector<std::string>{image.sha256 + ".iso"});
    // The image is readable by its owner only, and both created folders are private (0700).
    EXPECT_EQ(modeOf(first.path), 0600u);
    EXPECT_EQ(modeOf(cache_), 0700u);
    EXPECT_EQ(modeOf(cache_.parent_path()), 0700u);
    EXPECT_EQ(FileDigest::sha256(first.path, cancellation), body.sha256());

    // "downloading" 0.0 first, then one event per whole percent up to 1.0, then the verification.
    ASSERT_FALSE(first.events.empty());
    EXPECT_EQ(first.events.front(), (PreparationEvent{"downloading", 0.0, std::nullopt}));
    const auto downloading = eventsOf(first.events, "downloading");
    int lastPercent = -1;
    for (std::size_t i = 1; i < downloading.size(); ++i) {
        ASSERT_TRUE(downloading[i].progress.has_value());
        // The 1e-9 keeps a fraction stored just below a whole percent, for example 0.29 as
        // 0.28999..., from truncating to the percent below. Each later event must reach a higher
        // whole percent.
        const int percent = static_cast<int>(*downloading[i].progress * 100.0 + 1e-9);
        EXPECT_GT(percent, lastPercent) << "event " << i;
        lastPercent = percent;
    }
    EXPECT_EQ(downloading.back().progress, 1.0);
    // The opening 0.0 plus at most one event for each percent from 0 to 100 gives at most 102.
    EXPECT_LE(downloading.size(), 102u);
    const auto verifying = eventsOf(first.events, "verifying_download");
    // Verification reports six events at fifths of the work, from 0.0 to 1.0.
    const std::vector<double> fractions{0.0, 0.2, 0.4, 0.6, 0.8, 1.0};
    ASSERT_EQ(verifying.size(), fractions.size());
    for (std::size_t i = 0; i < fractions.size(); ++i) EXPECT_DOUBLE_EQ(*verifying[i].progress, fractions[i]) << i;
    // There are no events of other phases, and verification starts right after the last download
    // event.
    EXPECT_EQ(first.events.size(), downloading.size() + verifying.size());
    EXPECT_EQ(first.events[downloading.size()].phase, "verifying_download");

    // The kept image is re-hashed and returned without a request or an event.
    const std::size_t requests = mirror_.server().requestCount();
    const auto second = recordFetch(download_, image, cancellation);
    EXPECT_FALSE(second.failure.has_value());
    EXPECT_EQ(second.path, first.path);
    EXPECT_TRUE(second.events.empty());
    EXPECT_EQ(mirror_.server().requestCount(), requests);

    // A kept image that no longer matches is replaced by a fresh download.
    tarneltesting::writeFile(first.path, "altered");
    const auto third = recordFetch(download_, image, cancellation);
    EXPECT_FALSE(third.failure.has_value());
    EXPECT_EQ(mirror_.server().requestCount(), requests + 1);
    EXPECT_EQ(FileDigest::sha256(third.path, cancellation), body.sha256());
}

TEST_F(UbuntuDownloadTest, WithoutALengthReportsEachMiB) {
    const BodySource body = BodySource::pattern(5 * kMiB, 4);
    // With no length sent, the download cannot compute a fraction.
    mirror_.serve("/24.04/unsized.iso", body, BodyOptions{.withLength = false});
    Cancellation cancellation;
    const auto fetched = recordFetch(download_, FakeUbuntuMirror::imageFor(body, "/24.04/unsized.iso"), cancellation);
    ASSERT_FALSE(fetched.failure.has_value());
    const auto downloading = eventsOf(fetched.events, "downloading");
    // 0.0 at the start, then MiB 0, 1, 2, 3, 4 and 5, none with progress.
    ASSERT_EQ(downloading.size(), 7u);
    EXPECT_EQ(downloading.front().progress, 0.0);
    // Without a total, every event after the opening 0.0 has no progress.
    for (std::size_t i = 1; i < downloading.size(); ++i) EXPECT_FALSE(downloading[i].progress.has_value()) << i;
}

// Redirects: "/hop/N" sends the client to "/hop/N+1" on the other host until N reaches the chain's length.
TEST_F(UbuntuDownloadTest, RedirectsAndFailuresThatKeepNothing) {
    const BodySource body = BodySource::pattern(kMiB + 5, 5);
    HTTPSTestServer& server = mirror_.server();
    // Makes a handler for the /hopN/ prefix. It reads the hop number from the last path segment,
    // redirects to the next hop on the other Ubuntu host, and serves the body once the hop reaches
    // N. /hopN/0 thus takes N redirects and N+1 requests.
    auto hopChain = [&](int hops) {
        return [&server, body, hops](const httplib::Request& request, httplib::Response& response) {
            int hop = 0;
            const std::string number = request.path.substr(request.path.rfind('/') + 1);
            // from_chars leaves hop at 0 when the segment is not a number.
            std::from_chars(number.data(), number.data() + number.size(), hop);
            if (hop >= hops) return server.serveBody(request, response, body);
            // Even hops send the client to one host and odd hops to the other, so each redirect
            // changes host.
            const std::string host = hop % 2 == 0 ? "cdimage.ubuntu.com" : "releases.ubuntu.com";
            HTTPSTestServer::redirect(response, "https://" + host + "/hop" + std::to_string(hops) + "/" +
                                                    std::to_string(hop + 1));
        };
    };
    server.route("GET", "/missing.iso", [](const httplib::Request&, httplib::Response& response) {
        HTTPSTestServer::respond(response, 404, "no such file");
    });
    server.route("GET", "/error.iso", [](const httplib::Request&, httplib::Response& response) {
        HTTPSTestServer::respond(response, 503, "busy");
    });
    server.route("GET", "/elsewhere.iso", [](const httplib::Request&, httplib::Response& response) {
        HTTPSTestServer::redirect(response, "https://mirror.example.test/elsewhere.iso");
    });
    server.route("GET", "/plain.iso", [](const httplib::Request&, httplib::Response& response) {
        HTTPSTestServer::redirect(response, "http://cdimage.ubuntu.com/plain.iso", 301);
    });
    server.route("GET", "/relative.iso", [](const httplib::Request&, httplib::Response& response) {
        HTTPSTestServer::redirect(response, "/hop1/1", 307);
    });
    server.route("GET", "/no-location.iso", [](const httplib::Request&, httplib::Response& response) {
        HTTPSTestServer::respond(response, 302, "");
    });
    server.route("GET", "/short.iso", [&server, body](const httplib::Request& request, httplib::Response& response) {
        server.serveBody(request, response, body, BodyOptions{.dropAfter = 1000});  // no validator: not resumable
    });
    // Chains of 1, 10 and 11 hops bracket the redirect limit.
    for (int hops : {1, 10, 11}) server.routePrefix("GET", "/hop" + std::to_string(hops) + "/", hopChain(hops));

    struct Row {
        const char* name;
        std::string path;
        std::optional<SetupFailure> failure;
        std::size_t requests;
    };
    // Refused responses and redirects end the fetch after one request, with nothing followed. A
    // relative 307 goes to /hop1/1, which serves the body at once, so it takes 2 requests. Ten
    // redirects (11 requests) succeed. With eleven hops the eleventh redirect, received on the
    // 11th request, is not followed, so the fetch fails with no 12th request.
    const std::vector<Row> rows{
        {"404", "/missing.iso", SetupFailure::downloadFailed, 1},
        {"503", "/error.iso", SetupFailure::downloadFailed, 1},
        {"redirect to a third host", "/elsewhere.iso", SetupFailure::downloadFailed, 1},
        {"redirect to plain http", "/plain.iso", SetupFailure::downloadFailed, 1},
        {"redirect without a location", "/no-location.iso", SetupFailure::downloadFailed, 1},
        {"connection dropped without a validator", "/short.iso", SetupFailure::downloadFailed, 1},
        {"one hop to the other host", "/hop1/0", std::nullopt, 2},
        {"relative redirect on the same host", "/relative.iso", std::nullopt, 2},
        {"ten hops", "/hop10/0", std::nullopt, 11},
        {"eleven hops", "/hop11/0", SetupFailure::downloadFailed, 11},
    };
    for (const auto& row : rows) {
        TempDir cache;
        // Each row gets its own cache, so the kept files belong to that row alone.
        UbuntuDownload download(cache.path(), mirror_.trust());
        // Clearing the request log makes each row's count its own.
        server.clearRequests();
        Cancellation cancellation;
        const auto fetched = recordFetch(download, FakeUbuntuMirror::imageFor(body, row.path), cancellation);
        EXPECT_EQ(fetched.failure, row.failure) << row.name;
        EXPECT_EQ(server.requestCount(), row.requests) << row.name;
        const std::vector<std::string> kept =
            row.failure ? std::vector<std::string>{} : std::vector<std::string>{body.sha256() + ".iso"};
        EXPECT_EQ(filesIn(cache.path()), kept) << row.name;
    }
}

TEST_F(UbuntuDownloadTest, WrongBodyIsAChecksumMismatchAndLeavesNothing) {
    const BodySource served = BodySource::pattern(2 * kMiB, 6);
    // The published body differs from the served one, so the served bytes can never match the
    // expected digest.
    const BodySource published = BodySource::pattern(2 * kMiB, 7);
    // The response carries a validator and is complete, so the failure can only come from the
    // digest check.
    mirror_.serve("/24.04/test.iso", served, BodyOptions{.etag = "\"e1\""});
    Cancellation cancellation;
    const auto fetched = recordFetch(download_, FakeUbuntuMirror::imageFor(published, "/24.04/test.iso"), cancellation);
    EXPECT_EQ(fetched.failure, SetupFailure::checksumMismatch);
    EXPECT_EQ(filesIn(cache_), std::vector<std::string>{});
    // Verification runs to 1.0 before the mismatch is reported.
    EXPECT_EQ(eventsOf(fetched.events, "verifying_download").back().progress, 1.0);
}

}  // namespace
}  // namespace tarnelsetup
