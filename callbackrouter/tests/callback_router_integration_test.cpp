// The router over its real socket, the forwarder program, and the desktop's scheme handler (xdg-mime and
// xdg-open) in temporary XDG folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "corvanecallbackrouter/callback_router.h"
#include "tarneltesting/temp_dir.h"

namespace corvanecallbackrouter {
namespace {

// Records what reaches the main thread; steps run as soon as they are posted, on the poster's thread.
class RecordingExecutor : public corvanememberauth::MainThreadExecutor {
public:
    void post(std::function<void()> step) override {
        std::lock_guard guard(lock_);
        step();
    }

private:
    std::mutex lock_;
};

struct Received {
    std::mutex lock;
    std::vector<std::string> callbacks;
    std::vector<std::string> deepLinks;
    bool pending = true;

    std::size_t count() {
        std::lock_guard guard(lock);
        return callbacks.size() + deepLinks.size();
    }
};

struct RouterFixture {
    tarneltesting::TempDir runtime{"tarnel-runtime"};
    Received received;
    CallbackRouter router{runtime.path(), "corvane-tarnel-setup", "auth", std::make_shared<RecordingExecutor>(),
                          [this](const std::string& url) {
                              std::lock_guard guard(received.lock);
                              if (!received.pending) return false;
                              received.callbacks.push_back(url);
                              return true;
                          },
                          [this](const std::string& url) {
                              std::lock_guard guard(received.lock);
                              received.deepLinks.push_back(url);
                          }};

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
    ASSERT_EQ(::stat(CallbackRouter::socketPath(f.runtime.path()).parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const std::vector<std::pair<std::string, std::string>> rows{
        {"callback", "corvane-tarnel-setup://auth?state=S&code=C"},
        {"callback in capitals", "CORVANE-TARNEL-SETUP://AUTH?state=S&code=C"},
        {"host-less callback", "corvane-tarnel-setup:auth?state=S&code=C"},
        {"deep link", "corvane-tarnel-setup://new"},
        {"wrong scheme", "https://auth?state=S&code=C"},
        {"not a URL", "corvane-tarnel-setup://auth?a b"},
        {"oversized", "corvane-tarnel-setup://auth?code=" + std::string(CallbackRouter::messageLimit, 'x')},
        {"last", "corvane-tarnel-setup://reinstall?tarnel=t1"},
    };
    for (const auto& [name, url] : rows) EXPECT_TRUE(forwardToRunningInstance(f.runtime.path(), url)) << name;
    ASSERT_TRUE(f.waitForCount(5));
    std::lock_guard guard(f.received.lock);
    EXPECT_EQ(f.received.callbacks, (std::vector<std::string>{rows[0].second, rows[1].second, rows[2].second}));
    EXPECT_EQ(f.received.deepLinks, (std::vector<std::string>{rows[3].second, rows[7].second}));
}

TEST(CallbackRouterIntegrationTest, RefusesWithoutARuntimeFolderAndASecondInstance) {
    EXPECT_THROW(CallbackRouter("", "corvane-tarnel-setup", "auth", std::make_shared<RecordingExecutor>(),
                                [](const std::string&) { return false; }, [](const std::string&) {}),
                 std::invalid_argument);
    RouterFixture f;
    EXPECT_THROW(CallbackRouter(f.runtime.path(), "corvane-tarnel-setup", "auth",
                                std::make_shared<RecordingExecutor>(), [](const std::string&) { return false; },
                                [](const std::string&) {}),
                 std::system_error);
    EXPECT_FALSE(forwardToRunningInstance("/nonexistent-runtime", "corvane-tarnel-setup://auth"));
}

TEST(CallbackRouterIntegrationTest, XdgOpenReachesTheRunningRouterThroughTheDesktopEntry) {
    RouterFixture f;
    tarneltesting::TempDir home{"tarnel-home"};
    const auto data = home / "data";
    const auto config = home / "config";
    std::filesystem::create_directories(data / "applications");
    std::filesystem::create_directories(config);
    tarneltesting::writeFile(data / "applications" / "corvane-tarnel-setup.desktop",
                             "[Desktop Entry]\nType=Application\nName=Corvane Tarnel Setup\nNoDisplay=true\n"
                             "Exec=" CALLBACK_FORWARDER_PROGRAM " %u\n"
                             "MimeType=x-scheme-handler/corvane-tarnel-setup;\n");
    const std::string environment = "env -i PATH=/usr/bin:/bin HOME='" + home.path().string() + "' XDG_DATA_HOME='" +
                                    data.string() + "' XDG_CONFIG_HOME='" + config.string() +
                                    "' XDG_DATA_DIRS=/usr/share XDG_RUNTIME_DIR='" + f.runtime.path().string() + "' ";
    ASSERT_EQ(std::system((environment +
                           "xdg-mime default corvane-tarnel-setup.desktop x-scheme-handler/corvane-tarnel-setup")
                              .c_str()),
              0);
    ASSERT_EQ(std::system((environment + "DISPLAY=:99 xdg-open 'corvane-tarnel-setup://auth?state=S&code=C'").c_str()),
              0);
    ASSERT_TRUE(f.waitForCount(1));
    std::lock_guard guard(f.received.lock);
    EXPECT_EQ(f.received.callbacks, std::vector<std::string>{"corvane-tarnel-setup://auth?state=S&code=C"});
}

}  // namespace
}  // namespace corvanecallbackrouter
