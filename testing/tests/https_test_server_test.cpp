// The local HTTPS test server, exercised with libcurl as a plain client.
#include "tarneltesting/https_test_server.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <future>

namespace tarneltesting {
namespace {

// status stays 0 when no response arrived; length is -1 when the response carried no
// Content-Length; headers collects the raw header lines.
struct Fetched {
    CURLcode code = CURLE_OK;
    long status = 0;
    curl_off_t length = -1;
    std::string body;
    std::string headers;
};

// An empty connectTo adds no mapping, and only "POST" changes the method; any other value sends a
// GET.
struct FetchOptions {
    std::vector<std::string> headers;
    std::string caFile;
    std::string connectTo;
    std::string method = "GET";
    std::string postBody;
};

// Makes one request on its own easy handle and returns both the transport result and what was
// received, even when the transfer fails; the total timeout is 30 seconds.
Fetched fetch(const std::string& url, const FetchOptions& options) {
    Fetched result;
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    for (const auto& header : options.headers) headers = curl_slist_append(headers, header.c_str());
    curl_slist* connectTo = nullptr;
    if (!options.connectTo.empty()) connectTo = curl_slist_append(nullptr, options.connectTo.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo);
    curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
    // With CAPATH cleared, caFile is the only trust source, which is why a certificate from
    // another authority fails.
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    if (options.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, options.postBody.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(options.postBody.size()));
    }
    // The unary plus turns the captureless lambda into a plain function pointer, which the
    // variadic curl_easy_setopt needs; returning size * count tells libcurl every byte was taken.
    // The same callback fills body and headers through different data pointers.
    auto append = +[](char* data, size_t size, size_t count, void* target) {
        static_cast<std::string*>(target)->append(data, size * count);
        return size * count;
    };
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &result.headers);
    result.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &result.length);
    curl_easy_cleanup(curl);
    // The lists are freed only after cleanup, because the handle uses them until then.
    curl_slist_free_all(headers);
    curl_slist_free_all(connectTo);
    return result;
}

class HTTPSTestServerTest : public ::testing::Test {
protected:
    TestCertificateAuthority authority_;
    HTTPSTestServer server_{authority_};
    // 3 * 1024 * 1024 + 17 = 3145745 bytes, so ranges beyond the first MiB and an uneven tail are
    // covered.
    BodySource body_ = BodySource::pattern(3 * 1024 * 1024 + 17, 7);

    // Trusts only the fixture's authority and adds the given request headers.
    FetchOptions trusted(std::vector<std::string> headers = {}) {
        FetchOptions options;
        options.headers = std::move(headers);
        options.caFile = authority_.caFile().string();
        return options;
    }
};

TEST_F(HTTPSTestServerTest, ServesBodiesAsAsked) {
    server_.route("GET", "/body", [this](const httplib::Request& request, httplib::Response& response) {
        server_.serveBody(request, response, body_, BodyOptions{.etag = "\"v1\""});
    });
    server_.route("GET", "/unsized", [this](const httplib::Request& request, httplib::Response& response) {
        server_.serveBody(request, response, body_, BodyOptions{.withLength = false});
    });
    server_.route("GET", "/ranges-ignored", [this](const httplib::Request& request, httplib::Response& response) {
        server_.serveBody(request, response, body_, BodyOptions{.honourRange = false});
    });
    const std::string all = body_.bytes();
    const std::uint64_t size = body_.size;
    struct Row {
        const char* name;
        std::string path;
        std::vector<std::string> headers;
        long status;
        curl_off_t length;
        std::string body;
        std::string contentRange;
    };
    // With size 3145745, the open range from 1048576 gives 206 with length 2097169 and "bytes
    // 1048576-3145744/3145745". A matching If-Range keeps the range, while a stale one gives the
    // whole body with 200. A range starting at the size gives 416 and no body, and the unsized
    // route reports length -1 for a complete body.
    const std::vector<Row> rows{
        {"whole body with a length", "/body", {}, 200, static_cast<curl_off_t>(size), all, ""},
        {"open range", "/body", {"Range: bytes=1048576-"}, 206, static_cast<curl_off_t>(size - 1048576),
         all.substr(1048576), "bytes 1048576-" + std::to_string(size - 1) + "/" + std::to_string(size)},
        {"closed range", "/body", {"Range: bytes=10-19"}, 206, 10, all.substr(10, 10),
         "bytes 10-19/" + std::to_string(size)},
        {"suffix range", "/body", {"Range: bytes=-5"}, 206, 5, all.substr(size - 5), ""},
        {"if-range matching", "/body", {"Range: bytes=100-", "If-Range: \"v1\""}, 206,
         static_cast<curl_off_t>(size - 100), all.substr(100), ""},
        {"if-range stale", "/body", {"Range: bytes=100-", "If-Range: \"v0\""}, 200, static_cast<curl_off_t>(size), all,
         ""},
        {"range past the end", "/body", {"Range: bytes=" + std::to_string(size) + "-"}, 416, 0, "", ""},
        {"no length", "/unsized", {}, 200, -1, all, ""},
        {"range refused", "/ranges-ignored", {"Range: bytes=5-"}, 200, static_cast<curl_off_t>(size), all, ""},
    };
    for (const auto& row : rows) {
        const Fetched got = fetch(server_.origin() + row.path, trusted(row.headers));
        EXPECT_EQ(got.code, CURLE_OK) << row.name;
        EXPECT_EQ(got.status, row.status) << row.name;
        EXPECT_EQ(got.length, row.length) << row.name;
        EXPECT_TRUE(got.body == row.body) << row.name << ": " << got.body.size() << " bytes";
        // Content-Range is checked only on rows that name one.
        if (!row.contentRange.empty()) {
            EXPECT_NE(got.headers.find("Content-Range: " + row.contentRange), std::string::npos) << row.name;
        }
    }
}

// libcurl is not told to follow redirects here, so the 301 and its Location header are seen as
// they are; the prefix route strips the 7 characters of "/items/", so "/items/42" answers "42",
// and a path with no route gets 404 "not found".
TEST_F(HTTPSTestServerTest, StatusRedirectAndUnroutedPaths) {
    server_.route("GET", "/gone", [](const httplib::Request&, httplib::Response& response) {
        HTTPSTestServer::respond(response, 410, "gone");
    });
    server_.route("GET", "/moved", [](const httplib::Request&, httplib::Response& response) {
        HTTPSTestServer::redirect(response, "https://cdimage.ubuntu.com/elsewhere", 301);
    });
    server_.routePrefix("GET", "/items/", [](const httplib::Request& request, httplib::Response& response) {
        HTTPSTestServer::respond(response, 200, request.path.substr(7));
    });
    struct Row {
        const char* name;
        std::string path;
        long status;
        std::string body;
        std::string header;
    };
    const std::vector<Row> rows{
        {"any status", "/gone", 410, "gone", ""},
        {"redirect", "/moved", 301, "", "Location: https://cdimage.ubuntu.com/elsewhere"},
        {"prefix route", "/items/42", 200, "42", ""},
        {"unrouted", "/nothing", 404, "not found", ""},
    };
    for (const auto& row : rows) {
        const Fetched got = fetch(server_.origin() + row.path, trusted());
        EXPECT_EQ(got.code, CURLE_OK) << row.name;
        EXPECT_EQ(got.status, row.status) << row.name;
        EXPECT_EQ(got.body, row.body) << row.name;
        if (!row.header.empty()) {
            EXPECT_NE(got.headers.find(row.header), std::string::npos) << row.name;
        }
    }
}

// The request to an unrouted path is recorded too; header lookup ignores case, since
// "authorization" finds the header sent as "Authorization", and query holds the text after "?".
TEST_F(HTTPSTestServerTest, RecordsEveryRequest) {
    server_.route("POST", "/echo", [](const httplib::Request& request, httplib::Response& response) {
        HTTPSTestServer::respond(response, 201, request.body, "application/json");
    });
    FetchOptions post = trusted({"Authorization: Bearer token-1"});
    post.method = "POST";
    post.postBody = R"({"a":1})";
    const Fetched posted = fetch(server_.origin() + "/echo?x=1", post);
    EXPECT_EQ(posted.status, 201);
    EXPECT_EQ(posted.body, post.postBody);
    fetch(server_.origin() + "/missing", trusted());

    const auto requests = server_.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(server_.requestCount(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/echo");
    EXPECT_EQ(requests[0].query, "x=1");
    EXPECT_EQ(requests[0].body, post.postBody);
    EXPECT_EQ(requests[0].header("authorization"), "Bearer token-1");
    EXPECT_EQ(requests[0].header("X-Absent"), std::nullopt);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].path, "/missing");
    // Clearing the record brings the count back to zero.
    server_.clearRequests();
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(HTTPSTestServerTest, DropsTheConnectionMidBody) {
    for (bool withLength : {true, false}) {
        // withLength is captured by reference, which holds because the handler runs during the
        // fetch in the same pass of the loop.
        server_.route("GET", "/drop", [&](const httplib::Request& request, httplib::Response& response) {
            server_.serveBody(request, response, body_, BodyOptions{.withLength = withLength, .dropAfter = 1000000});
        });
        const Fetched got = fetch(server_.origin() + "/drop", trusted());
        EXPECT_NE(got.code, CURLE_OK) << "with length " << withLength;
        // Whatever amount arrived before the drop must match the start of the body, and no more
        // than the 1000000 bytes before the drop point.
        EXPECT_EQ(got.body, body_.bytes().substr(0, got.body.size())) << "with length " << withLength;
        EXPECT_LE(got.body.size(), 1000000u) << "with length " << withLength;
    }
}

TEST_F(HTTPSTestServerTest, StalledResponseIsReleasedWhenTheServerStops) {
    server_.route("GET", "/stall", [this](const httplib::Request& request, httplib::Response& response) {
        server_.serveBody(request, response, body_, BodyOptions{.stallAfter = 4096});
    });
    // The fetch runs on another thread because the stalled response blocks it until the server
    // stops.
    auto pending = std::async(std::launch::async, [this] { return fetch(server_.origin() + "/stall", trusted()); });
    // Bounded wait for the request to arrive; the body then stalls until stop().
    for (int i = 0; i < 1000 && server_.requestCount() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop waits up to about 10 seconds for the request to be counted.
    ASSERT_EQ(server_.requestCount(), 1u);
    // Stopping the server must release the stalled response: the client ends with an error after
    // at most the 4096 bytes sent before the stall.
    server_.stop();
    const Fetched got = pending.get();
    EXPECT_NE(got.code, CURLE_OK);
    EXPECT_LE(got.body.size(), 4096u);
}

TEST_F(HTTPSTestServerTest, CertificateNamesAndTrust) {
    server_.route("GET", "/", [](const httplib::Request&, httplib::Response& response) {
        HTTPSTestServer::respond(response, 200, "ok");
    });
    TestCertificateAuthority stranger("Some Other CA");
    struct Row {
        const char* name;
        std::string url;
        std::string connectTo;
        std::string caFile;
        bool succeeds;
    };
    // connectTo sends a public host name to this server, so the rows expect the releases and
    // cdimage names to verify against the test certificate, example.test to fail as a name the
    // certificate lacks, and a file from a different authority to fail on the loopback address.
    const std::vector<Row> rows{
        {"loopback address", server_.origin(), "", authority_.caFile().string(), true},
        {"localhost", server_.origin("localhost"), "", authority_.caFile().string(), true},
        {"releases host mapped here", "https://releases.ubuntu.com/", server_.connectTo("releases.ubuntu.com"),
         authority_.caFile().string(), true},
        {"cdimage host mapped here", "https://cdimage.ubuntu.com/", server_.connectTo("cdimage.ubuntu.com"),
         authority_.caFile().string(), true},
        {"name not in the certificate", "https://example.test/", server_.connectTo("example.test"),
         authority_.caFile().string(), false},
        {"another authority", server_.origin(), "", stranger.caFile().string(), false},
    };
    for (const auto& row : rows) {
        FetchOptions options;
        options.caFile = row.caFile;
        options.connectTo = row.connectTo;
        const Fetched got = fetch(row.url, options);
        // On failure, curl_easy_strerror shows why the transfer was refused.
        EXPECT_EQ(got.code == CURLE_OK, row.succeeds) << row.name << ": " << curl_easy_strerror(got.code);
        if (row.succeeds) {
            EXPECT_EQ(got.body, "ok") << row.name;
        }
    }
}

}  // namespace
}  // namespace tarneltesting
