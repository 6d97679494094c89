// HTTPSTestServer: a real HTTPS server on 127.0.0.1 and an ephemeral port for tests, built on cpp-httplib with
// OpenSSL, with a certificate from a TestCertificateAuthority.
//
// Behaviour comes from route handlers that a test registers (and may replace while the server runs); an
// unrouted request gets 404. Every request is recorded (method, path, query, headers, body) before its handler
// runs, so a test can count requests and look at them. Handlers run on the server's worker threads.
//
// The server never applies Range requests by itself: a handler that wants to honour one uses serveBody, which
// also serves a body with or without a length, drops the connection or stalls part-way through. A stalled
// handler is released when the server stops, so destroying the server never hangs on one. Connections carry
// one request each (no keep-alive), which keeps stop() prompt.
//
// Include this header only through the TarnelTesting target: it carries cpp-httplib's compile definitions
// (CPPHTTPLIB_OPENSSL_SUPPORT and friends), which must be the same wherever httplib.h is seen.
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tarneltesting/test_certificates.h"

namespace tarneltesting {

struct RecordedRequest {
    std::string method;
    std::string path;   // without the query
    std::string query;  // the text after "?", empty when none
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first value of the header, case-insensitive; no value when absent.
    std::optional<std::string> header(const std::string& name) const;
};

using RouteHandler = std::function<void(const httplib::Request&, httplib::Response&)>;

// A body produced piece by piece, so a test can serve gigabytes without holding them.
struct BodySource {
    std::uint64_t size = 0;
    // Fills `length` bytes of the body starting at `offset` into `out`.
    std::function<void(std::uint64_t offset, char* out, std::size_t length)> read;

    static BodySource fromString(std::string bytes);
    // Deterministic bytes that differ from MiB to MiB, so a piece at the wrong offset changes the digest.
    static BodySource pattern(std::uint64_t size, std::uint32_t seed = 1);

    std::string bytes() const;   // the whole body; for small bodies only
    std::string sha256() const;  // streamed, 64 lower-case hexadecimal characters
};

struct BodyOptions {
    bool withLength = true;   // false: chunked transfer, so the client learns no size
    bool honourRange = true;  // answer one valid "bytes=N-" or "bytes=N-M" range with 206
    std::optional<std::string> etag{};          // sent as ETag; an If-Range naming another validator gets 200
    std::optional<std::string> lastModified{};  // sent as Last-Modified; also accepted in If-Range
    std::optional<std::uint64_t> dropAfter{};   // close the connection after this many bytes of this response
    std::optional<std::uint64_t> stallAfter{};  // after this many bytes, send nothing more until the server stops
    std::optional<std::uint64_t>
        pauseAfter{};  // after this many bytes, wait for resumePaused(), then send the rest
    std::size_t chunkSize = 256 * 1024;
    std::string contentType = "application/octet-stream";
};

class HTTPSTestServer {
public:
    // Starts listening at once on 127.0.0.1 with a certificate for `names`.
    explicit HTTPSTestServer(const TestCertificateAuthority& authority,
                             const std::vector<std::string>& names = defaultServerNames());
    ~HTTPSTestServer();
    HTTPSTestServer(const HTTPSTestServer&) = delete;
    HTTPSTestServer& operator=(const HTTPSTestServer&) = delete;

    // Routes `method` and the exact `path` to `handler`, replacing an earlier handler for both.
    void route(const std::string& method, const std::string& path, RouteHandler handler);
    // Routes every path that starts with `prefix` (a later exact route wins).
    void routePrefix(const std::string& method, const std::string& prefix, RouteHandler handler);

    int port() const { return port_; }
    // "https://HOST:PORT"; HOST defaults to the loopback address.
    std::string origin(const std::string& host = "127.0.0.1") const;
    // A libcurl connect-to entry that sends HOST:443 here: "HOST:443:127.0.0.1:PORT".
    std::string connectTo(const std::string& host, int fromPort = 443) const;

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    // Body bytes handed to connections by serveBody since the start (or the last clearRequests).
    std::uint64_t bodyBytesSent() const;
    void clearRequests();

    // Serves `body` as the response of `request`, honouring Range and If-Range as `options` say.
    void serveBody(const httplib::Request& request, httplib::Response& response, BodySource body,
                   BodyOptions options = {});
    // Blocks the calling handler until the server stops.
    void stall();
    // Lets every response paused now (BodyOptions::pauseAfter) carry on.
    void resumePaused();
    // Blocks the calling handler until resumePaused() (true) or the server stops (false).
    bool pause();

    static void respond(httplib::Response& response, int status, std::string body = {},
                        const std::string& contentType = "text/plain");
    static void redirect(httplib::Response& response, const std::string& location, int status = 302);

    // Stops accepting, releases stalled handlers and waits for the workers. Called by the destructor.
    void stop();

private:
    struct Route {
        std::string method;
        std::string path;
        bool prefix;
        RouteHandler handler;
    };

    void dispatch(const httplib::Request& request, httplib::Response& response);
    void addRoute(Route route);
    void countSent(std::uint64_t bytes);

    ServerCertificate certificate_;
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> listenEnded_ = false;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::uint64_t resumes_ = 0;
    std::vector<Route> routes_;
    std::vector<RecordedRequest> requests_;
    std::uint64_t bodyBytesSent_ = 0;
};

}  // namespace tarneltesting
