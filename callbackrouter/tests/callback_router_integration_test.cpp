// The router over its real socket, the forwarder program, and the desktop's scheme handler (xdg-mime and
// xdg-open) in temporary XDG folders.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "corvanecallbackrouter/callback_router.h"
#include "inline_executor.h"
#include "tarneltesting/temp_dir.h"

namespace corvanecallbackrouter {
namespace {

using corvanecallbackrouter::testing::InlineExecutor;

// Filled by the router's two handlers and read by the test thread; lock guards both lists. While
// pending is true, callbacks are accepted.
struct Received {
    std::mutex lock;
    std::vector<std::string> callbacks;
    std::vector<std::string> deepLinks;
    bool pending = true;

    // Both lists together, read under lock so waitForCount can poll it while handlers may still be
    // appending.
    std::size_t count() {
        std::lock_guard guard(lock);
        return callbacks.size() + deepLinks.size();
    }
};

struct RouterFixture {
    tarneltesting::TempDir runtime{"tarnel-runtime"};
    Received received;
    // Declared after runtime and received, so it is built after them and destroyed before them,
    // while its handlers can still reach received.
    CallbackRouter router{runtime.path(),
                          "corvane-tarnel-setup",
                          "auth",
                          std::make_shared<InlineExecutor>(),
                          [this](const std::string& url) {
                              std::lock_guard guard(received.lock);
                              // Returning false reports the callback as not accepted; these tests
                              // never clear pending, so each callback is accepted.
                              if (!received.pending) return false;
                              received.callbacks.push_back(url);
                              return true;
                          },
                          [this](const std::string& url) {
                              std::lock_guard guard(received.lock);
                              received.deepLinks.push_back(url);
                          }};

    // Polls every 2 ms for up to 10 s; false means fewer than count messages arrived in time,
    // which the caller turns into a failed ASSERT.
    bool waitForCount(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (received.count() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

TEST(CallbackRouterIntegrationTest, RoutesBySchemeAndHostAndDropsTheRest) {
    RouterFixture f;
    struct stat info {};
    // The socket's folder must have been made private: stat on the parent of socketPath, and
    // exactly 0700 among the permission bits.
    ASSERT_EQ(::stat(CallbackRouter::socketPath(f.runtime.path()).parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Read whole, a message is taken (even one the rules then drop); an oversized one is not.
    const struct {
        std::string name;
        std::string url;
        bool taken;
    } rows[] = {
        {"callback", "corvane-tarnel-setup://auth?state=S&code=C", true},
        {"callback in capitals", "CORVANE-TARNEL-SETUP://AUTH?state=S&code=C", true},
        {"host-less callback", "corvane-tarnel-setup:auth?state=S&code=C", true},
        {"deep link", "corvane-tarnel-setup://new", true},
        {"wrong scheme", "https://auth?state=S&code=C", true},
        {"not a URL", "corvane-tarnel-setup://auth?a b", true},
        {"oversized", "corvane-tarnel-setup://auth?code=" + std::string(CallbackRouter::messageLimit, 'x'),
         false},
        {"last", "corvane-tarnel-setup://reinstall?tarnel=t1", true},
    };
    // Each row's result is checked on its own: true for every message sent whole, even one the
    // router then drops, false only for the one longer than messageLimit.
    for (const auto& row : rows)
        EXPECT_EQ(forwardToRunningInstance(f.runtime.path(), row.url), row.taken) << row.name;
    // Five rows reach a handler: three callbacks (rows 0 to 2, in capitals and without host
    // included) and two deep links (rows 3 and 7); the wrong scheme, unparsable and oversized rows
    // reach neither.
    ASSERT_TRUE(f.waitForCount(5));
    // Held while comparing, so a late handler call cannot change the lists mid-check.
    std::lock_guard guard(f.received.lock);
    EXPECT_EQ(f.received.callbacks, (std::vector<std::string>{rows[0].url, rows[1].url, rows[2].url}));
    EXPECT_EQ(f.received.deepLinks, (std::vector<std::string>{rows[3].url, rows[7].url}));
}

TEST(CallbackRouterIntegrationTest, RefusesWithoutARuntimeFolderAndASecondInstance) {
    // An empty runtime path is refused with invalid_argument.
    EXPECT_THROW(CallbackRouter(
                     "", "corvane-tarnel-setup", "auth", std::make_shared<InlineExecutor>(),
                     [](const std::string&) { return false; }, [](const std::string&) {}),
                 std::invalid_argument);
    RouterFixture f;
    // A second router on the same runtime folder, while f's router still runs, fails with
    // system_error.
    EXPECT_THROW(CallbackRouter(
                     f.runtime.path(), "corvane-tarnel-setup", "auth", std::make_shared<InlineExecutor>(),
                     [](const std::string&) { return false; }, [](const std::string&) {}),
                 std::system_error);
    // With no socket at that path, forwarding reports not taken rather than throwing.
    EXPECT_FALSE(forwardToRunningInstance("/nonexistent-runtime", "corvane-tarnel-setup://auth"));
}

// A client of the router's socket that the test writes to by hand.
class RawClient {
  public:
    // Connects without the router's client code, so the test decides exactly which bytes arrive
    // and when; connected_ records whether connect succeeded.
    explicit RawClient(const std::filesystem::path& runtime)
        : descriptor_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, CallbackRouter::socketPath(runtime).c_str());
        connected_ = ::connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(descriptor_); }

    bool connected() const { return connected_; }
    bool send(std::string_view bytes) {
        // MSG_NOSIGNAL makes a send on a connection the router already closed return an error
        // instead of raising SIGPIPE in the test process.
        return ::send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0;
    }
    // Whether the router has closed its end (it answers only a message read whole, so anything to read here
    // while the message is unfinished is the close), waiting up to `wait` for it.
    bool closedByRouter(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) const {
        // POLLRDHUP also reports the router shutting its end; any ready event counts as closed.
        pollfd ready{descriptor_, POLLIN | POLLRDHUP, 0};
        // A zero wait checks once without blocking.
        return ::poll(&ready, 1, static_cast<int>(wait.count())) > 0;
    }
    // What the router sent before closing.
    std::string answer() const {
        char buffer[16];
        // MSG_DONTWAIT returns at once; with nothing to read, got is not positive and the answer
        // is empty.
        const ssize_t got = ::recv(descriptor_, buffer, sizeof buffer, MSG_DONTWAIT);
        return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
    }

  private:
    int descriptor_;
    bool connected_ = false;
};

// The slow client sends only part of a message before the link is forwarded; the handler then sees
// the slow connection still open, so the link was served without closing or finishing the slow
// one.
TEST(CallbackRouterIntegrationTest, ASlowClientHoldsUpNoOtherLink) {
    tarneltesting::TempDir runtime{"tarnel-runtime"};
    std::mutex lock;
    std::vector<std::string> links;
    std::optional<bool> slowOpenWhenTheLinkCame;
    std::unique_ptr<RawClient> slow;
    CallbackRouter router(
        runtime.path(), "corvane-tarnel-setup", "auth", std::make_shared<InlineExecutor>(),
        [](const std::string&) { return false; },
        [&](const std::string& url) {
            std::lock_guard guard(lock);
            links.push_back(url);
            // Read inside the handler, at the moment the link is delivered; slow is assigned
            // before forwardToRunningInstance, so it is set by then.
            slowOpenWhenTheLinkCame = !slow->closedByRouter();
        });
    slow = std::make_unique<RawClient>(runtime.path());
    ASSERT_TRUE(slow->connected());
    ASSERT_TRUE(slow->send("corvane-tarnel-setup://re"));

    EXPECT_TRUE(forwardToRunningInstance(runtime.path(), "corvane-tarnel-setup://new"));
    std::lock_guard guard(lock);
    // Checked without waitForCount: a link reported taken is expected to have reached the handler
    // already.
    EXPECT_EQ(links, std::vector<std::string>{"corvane-tarnel-setup://new"}) << "taken means received";
    EXPECT_EQ(slowOpenWhenTheLinkCame, true) << "the link waited for the slow client";
}

TEST(CallbackRouterIntegrationTest, AMessageThatDoesNotEndInTimeIsDroppedUnanswered) {
    RouterFixture f;
    RawClient trickle(f.runtime.path());
    ASSERT_TRUE(trickle.connected());
    // A byte at a time, each well inside any per-read silence limit; the whole message never ends.
    const std::string message = "corvane-tarnel-setup://new?" + std::string(200, 'x');
    std::size_t sent = 0;
    // One byte per round, each sent after 100 ms without the router closing; the message is 227
    // bytes (27 of prefix plus 200), so sending it all would take about 23 s of waiting by the
    // router.
    while (sent < message.size() && !trickle.closedByRouter(std::chrono::milliseconds(100))) {
        ASSERT_TRUE(trickle.send(message.substr(sent++, 1)));
    }
    EXPECT_LT(sent, message.size()) << "the router waited for the whole slow message";
    // An empty answer means the router closed without writing the reply it gives a message it
    // took.
    EXPECT_EQ(trickle.answer(), "") << "an unfinished message is not reported as taken";
    // Neither handler ran for the unfinished message.
    EXPECT_EQ(f.received.count(), 0u);
}

// Registers a desktop entry that runs the forwarder program as the scheme's handler in throwaway
// XDG folders, then has xdg-open resolve and launch it.
TEST(CallbackRouterIntegrationTest, XdgOpenReachesTheRunningRouterThroughTheDesktopEntry) {
    RouterFixture f;
    tarneltesting::TempDir home{"tarnel-home"};
    const auto data = home / "data";
    const auto config = home / "config";
    std::filesystem::create_directories(data / "applications");
    std::filesystem::create_directories(config);
    tarneltesting::writeFile(data / "applications" / "corvane-tarnel-setup.desktop",
                             "[Desktop Entry]\nType=Application\nName=Corvane Tarnel Setup\nNoDisplay=true\n"
                             "Exec=" CALLBACK_FORWARDER_PROGRAM
                             " %u\n"
                             "MimeType=x-scheme-handler/corvane-tarnel-setup;\n");
    // env -i drops the inherited environment, so only these folders and the fixture's runtime
    // folder steer xdg-mime, xdg-open and the forwarder; the trailing space lets the command
    // follow.
    const std::string environment = "env -i PATH=/usr/bin:/bin HOME='" + home.path().string() +
                                    "' XDG_DATA_HOME='" + data.string() + "' XDG_CONFIG_HOME='" +
                                    config.string() + "' XDG_DATA_DIRS=/usr/share XDG_RUNTIME_DIR='" +
                                    f.runtime.path().string() + "' ";
    ASSERT_EQ(
        std::system((environment +
                     "xdg-mime default corvane-tarnel-setup.desktop x-scheme-handler/corvane-tarnel-setup")
                        .c_str()),
        0);
    ASSERT_EQ(
        std::system(
            (environment + "DISPLAY=:99 xdg-open 'corvane-tarnel-setup://auth?state=S&code=C'").c_str()),
        0);
    // The forwarder is a separate process, so its callback arrives asynchronously and must be
    // awaited.
    ASSERT_TRUE(f.waitForCount(1));
    std::lock_guard guard(f.received.lock);
    EXPECT_EQ(f.received.callbacks, std::vector<std::string>{"corvane-tarnel-setup://auth?state=S&code=C"});
}

}  // namespace
}  // namespace corvanecallbackrouter
