/*
 * Runs a loopback HTTPS server for tests, using a certificate issued by a test authority for the
 * given names. Every request of the registered methods goes through dispatch. Dispatch records the
 * request, then calls the matching route handler: an exact path wins, otherwise the longest
 * prefix. Without a match it replies 404. Routes, recorded requests, the sent-byte count and the
 * pause and stop state share one mutex. A condition variable lets handlers block in pause or stall
 * until resumePaused or stop. The constructor returns only once the accept loop runs, and stop,
 * which the destructor also calls, tears everything down.
 */
#include "tarneltesting/https_test_server.h"

#include <strings.h>

#include <chrono>
#include <stdexcept>

namespace tarneltesting {

// Header names match case-insensitively and the first matching entry wins; no match gives nullopt.
std::optional<std::string> RecordedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (::strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    }
    return std::nullopt;
}

HTTPSTestServer::HTTPSTestServer(const TestCertificateAuthority& authority, const std::vector<std::string>& names)
    : certificate_(authority.issueServerCertificate(names)),
      server_(std::make_unique<httplib::SSLServer>(certificate_.certificate(), certificate_.key())) {
    if (!server_->is_valid()) throw std::runtime_error("the test HTTPS server could not set up TLS");
    // Allows one request per connection, so each request arrives on a fresh connection.
    server_->set_keep_alive_max_count(1);
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        dispatch(request, response);
    };
    // Any path of each listed method reaches dispatch, so routing and the 404 reply are decided
    // there rather than by httplib.
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Patch(".*", handler);
    server_->Delete(".*", handler);
    server_->Options(".*", handler);
    // Binding before listening makes port_ known before the accept loop starts; a result of zero
    // or less means the bind failed.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test HTTPS server could not bind to 127.0.0.1");
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        // listenEnded_ tells the timeout path below when listen_after_bind has returned, so that
        // path keeps stopping the server until then.
        listenEnded_ = true;
    });
    // stop() only works once the accept loop runs; the socket already listens, so this is brief.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            // The loop may still start late: stop it whenever it does, so the server outlives its thread.
            while (!listenEnded_) {
                server_->stop();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            thread_.join();
            throw std::runtime_error("the test HTTPS server did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

HTTPSTestServer::~HTTPSTestServer() { stop(); }

void HTTPSTestServer::stop() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stopping_ = true;
    }
    // Handlers blocked in pause or stall are woken before the server is stopped, so their
    // connections end instead of holding worker threads. pause then returns false.
    stopped_.notify_all();
    if (server_->is_running()) server_->stop();
    // A second stop, such as the destructor's after an explicit call, finds the thread already
    // joined and skips the join.
    if (thread_.joinable()) thread_.join();
}

void HTTPSTestServer::route(const std::string& method, const std::string& path, RouteHandler handler) {
    addRoute(Route{method, path, false, std::move(handler)});
}

void HTTPSTestServer::routePrefix(const std::string& method, const std::string& prefix, RouteHandler handler) {
    addRoute(Route{method, prefix, true, std::move(handler)});
}

void HTTPSTestServer::addRoute(Route route) {
    std::lock_guard<std::mutex> guard(mutex_);
    for (auto& existing : routes_) {
        // Registering the same method, path and kind again replaces the handler in place and keeps
        // the route's position in the list.
        if (existing.method == route.method && existing.path == route.path && existing.prefix == route.prefix) {
            existing.handler = std::move(route.handler);
            return;
        }
    }
    routes_.push_back(std::move(route));
}

std::string HTTPSTestServer::origin(const std::string& host) const {
    return "https://" + host + ":" + std::to_string(port_);
}

std::string HTTPSTestServer::connectTo(const std::string& host, int fromPort) const {
    return host + ":" + std::to_string(fromPort) + ":127.0.0.1:" + std::to_string(port_);
}

std::vector<RecordedRequest> HTTPSTestServer::requests() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return requests_;
}

std::size_t HTTPSTestServer::requestCount() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return requests_.size();
}

std::uint64_t HTTPSTestServer::bodyBytesSent() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return bodyBytesSent_;
}

void HTTPSTestServer::clearRequests() {
    std::lock_guard<std::mutex> guard(mutex_);
    requests_.clear();
    // Clearing resets the byte count too, so later counts cover only traffic after this call.
    bodyBytesSent_ = 0;
}

void HTTPSTestServer::countSent(std::uint64_t bytes) {
    std::lock_guard<std::mutex> guard(mutex_);
    bodyBytesSent_ += bytes;
}

void HTTPSTestServer::resumePaused() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        ++resumes_;
    }
    stopped_.notify_all();
}

bool HTTPSTestServer::pause() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Only a resumePaused made after this snapshot releases the wait; earlier resumes raise the
    // counter before pausedAt is taken.
    const std::uint64_t pausedAt = resumes_;
    stopped_.wait(lock, [&] { return stopping_ || resumes_ != pausedAt; });
    return !stopping_;
}

void HTTPSTestServer::stall() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns only when stop is called; there is no resume for a stall.
    stopped_.wait(lock, [this] { return stopping_; });
}

void HTTPSTestServer::dispatch(const httplib::Request& request, httplib::Response& response) {
    // httplib would slice every body by the request's Range after the handler; serveBody decides instead.
    // The request object is the server's own non-const local, so clearing its parsed ranges is sound.
    const_cast<httplib::Request&>(request).ranges.clear();

    RecordedRequest recorded{request.method, request.path, {}, {}, request.body};
    // The query is everything after the first '?' of the raw target; without one it stays empty.
    if (auto mark = request.target.find('?'); mark != std::string::npos) recorded.query = request.target.substr(mark + 1);
    for (const auto& [name, value] : request.headers) recorded.headers.emplace_back(name, value);

    RouteHandler handler;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        requests_.push_back(std::move(recorded));
        const Route* best = nullptr;
        for (const auto& route : routes_) {
            if (route.method != request.method) continue;
            // An exact match ends the search at once and overrides any prefix chosen earlier.
            if (!route.prefix && route.path == request.path) {
                best = &route;
                break;
            }
            if (route.prefix && request.path.starts_with(route.path) &&
                (best == nullptr || route.path.size() > best->path.size())) {
                best = &route;
            }
        }
        if (best != nullptr) handler = best->handler;
    }
    // Unmatched requests are still recorded above before the 404.
    if (!handler) {
        respond(response, 404, "not found");
        return;
    }
    handler(request, response);
}

void HTTPSTestServer::respond(httplib::Response& response, int status, std::string body,
                              const std::string& contentType) {
    response.status = status;
    response.set_content(std::move(body), contentType.c_str());
}

void HTTPSTestServer::redirect(httplib::Response& response, const std::string& location, int status) {
    response.status = status;
    // Sets only the status and Location; the body stays empty.
    response.set_header("Location", location);
}

}  // namespace tarneltesting
