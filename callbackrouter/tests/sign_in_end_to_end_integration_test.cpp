// A whole sign-in, headless: the client asks the fake Corvane service over HTTPS, the system browser runs a
// launcher script in place of the user's browser that follows the sign-in page to its callback and hands that
// to xdg-open, the desktop entry starts the forwarder, the router gives the callback to the browser, and the
// client exchanges the code and stores the session.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <condition_variable>
#include <deque>
#include <thread>

#include "corvanecallbackrouter/callback_router.h"
#include "corvanememberauth/member_auth_client.h"
#include "corvanememberauth/member_auth_error.h"
#include "corvanememberauth/system_member_auth_browser.h"
#include "corvanememberauth/xdg_open_browser_launcher.h"
#include "support/fake_sign_in_endpoints.h"
#include "support/member_auth_fixtures.h"
#include "tarnelsetup/transport_trust.h"
#include "tarneltesting/temp_dir.h"

namespace corvanecallbackrouter {
namespace {

using namespace corvanememberauth;

// A main thread of its own: steps run one at a time in posting order.
class ThreadExecutor : public MainThreadExecutor {
public:
    // The thread starts in the initializer and enters run() at once; thread_ is declared last, so
    // the mutex, condition, queue and flag that run() uses are already built.
    ThreadExecutor() : thread_([this] { run(); }) {}
    // Setting stopping_ under the lock and then notifying wakes run(), which still runs every step
    // already queued before it returns, so join waits for the queue to drain.
    ~ThreadExecutor() override {
        {
            std::lock_guard guard(lock_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    void post(std::function<void()> step) override {
        {
            std::lock_guard guard(lock_);
            steps_.push_back(std::move(step));
        }
        changed_.notify_all();
    }

private:
    // Steps run in posting order. The lock is released while a step runs, so a step may post
    // further steps without deadlocking.
    void run() {
        std::unique_lock guard(lock_);
        while (true) {
            changed_.wait(guard, [&] { return stopping_ || !steps_.empty(); });
            // Reached only when stopping_ is set or a step is queued; an empty queue here means
            // stopping, so pending steps always finish first.
            if (steps_.empty()) return;
            auto step = std::move(steps_.front());
            steps_.pop_front();
            guard.unlock();
            step();
            guard.lock();
        }
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> steps_;
    bool stopping_ = false;
    std::thread thread_;
};

// One self-contained desktop per test: a CA, the fake service and the sign-in endpoints it serves,
// a temporary home with XDG folders, and the executor. Member order matters: service is built from
// authority, and endpoints from service.
struct EndToEnd {
    tarneltesting::TestCertificateAuthority authority;
    tarneltesting::FakeCorvaneService service{authority, "provisioning-token"};
    corvanememberauth::testing::FakeSignInEndpoints endpoints{service};
    tarneltesting::TempDir home{"tarnel-home"};
    std::shared_ptr<ThreadExecutor> mainThread = std::make_shared<ThreadExecutor>();
    std::vector<std::string> environment;

    std::filesystem::path runtime() const { return home / "runtime"; }

    // Builds the desktop that xdg-open sees: a private 0700 runtime folder, a hidden desktop entry
    // whose Exec runs the forwarder with the URL (%u) for the scheme, and an environment that
    // names these folders plus CA_FILE for the launcher's curl.
    EndToEnd() {
        std::filesystem::create_directories(home / "data" / "applications");
        std::filesystem::create_directories(home / "config");
        std::filesystem::create_directories(runtime());
        ::chmod(runtime().c_str(), 0700);
        tarneltesting::writeFile(home / "data" / "applications" / "corvane-tarnel-setup.desktop",
                                 "[Desktop Entry]\nType=Application\nName=Corvane Tarnel Setup\nNoDisplay=true\n"
                                 "Exec=" CALLBACK_FORWARDER_PROGRAM " %u\n"
                                 "MimeType=x-scheme-handler/corvane-tarnel-setup;\n");
        environment = {"PATH=/usr/bin:/bin",
                       "HOME=" + home.path().string(),
                       "XDG_DATA_HOME=" + (home / "data").string(),
                       "XDG_CONFIG_HOME=" + (home / "config").string(),
                       "XDG_DATA_DIRS=/usr/share",
                       "XDG_RUNTIME_DIR=" + runtime().string(),
                       "DISPLAY=:99",
                       "CA_FILE=" + authority.caFile().string()};
        // env -i runs xdg-mime with only the listed variables, each single-quoted, so the scheme's
        // default handler is written under this test's XDG_CONFIG_HOME and not the real user's.
        std::string mime = "env -i";
        for (const auto& entry : environment) mime += " '" + entry + "'";
        EXPECT_EQ(std::system((mime + " xdg-mime default corvane-tarnel-setup.desktop "
                                      "x-scheme-handler/corvane-tarnel-setup")
                                  .c_str()),
                  0);
    }

    // A launcher script: "signs in" by following the page to its callback and opening that with xdg-open;
    // an abandoned one opens nothing. `forgedFirst` is opened with xdg-open before the page is asked for, as
    // any page or local program can.
    std::filesystem::path launcher(bool completes, const std::string& forgedFirst = "") {
        auto path = home / (completes ? "browser" : "abandoning-browser");
        const std::string forging = forgedFirst.empty() ? "" : "xdg-open '" + forgedFirst + "' || exit 1\n";
        // The completing script asks curl for the sign-in page without following redirects and
        // prints only the redirect target, which is the callback. xdg-open hands that to the
        // forwarder through the desktop entry, and exec makes xdg-open's exit status the script's.
        // A failed forged open exits 1 before the page is asked for.
        tarneltesting::writeFile(path, completes
                                           ? "#!/bin/sh\n" + forging +
                                                 "callback=$(curl -s --cacert \"$CA_FILE\" -o /dev/null "
                                                 "-w '%{redirect_url}' \"$1\") || exit 1\n"
                                                 "exec xdg-open \"$callback\"\n"
                                           : "#!/bin/sh\n" + forging + "exit 0\n");
        ::chmod(path.c_str(), 0700);
        return path;
    }
};

// signIn blocks until the router hands the callback to the browser on the executor thread; the
// access token and the stored session must match what the fake endpoints issued.
TEST(SignInEndToEndIntegrationTest, TheCallbackComesBackThroughTheDesktopAndTheSessionIsStored) {
    EndToEnd e;
    auto browser = std::make_shared<SystemMemberAuthBrowser>(
        std::weak_ptr<BrowserContext>(), std::make_shared<XdgOpenBrowserLauncher>(e.environment, e.launcher(true)),
        e.mainThread, std::chrono::seconds(30));
    // The router listens in the same runtime folder the forwarder is started with, and it must
    // exist before signIn so the callback has somewhere to go.
    CallbackRouter router(e.runtime(), "corvane-tarnel-setup", "auth", e.mainThread,
                          [browser](const std::string& url) { return browser->deliverCallback(url); },
                          [](const std::string&) {});
    auto store = std::make_shared<InMemoryMemberAuthSessionStore>();
    MemberAuthClient client(corvanememberauth::testing::sampleConfiguration(e.service.origin()), store,
                            MemberAuthTransport::system(tarnelsetup::TransportTrust{e.authority.caFile(), {}}), browser);
    auto session = client.signIn();
    EXPECT_EQ(session.accessToken(), e.endpoints.currentToken());
    EXPECT_EQ(store->load(), session);
}

// Each row opens its forged callback before the real one; sign-in must pass over it and still
// complete with the real callback.
TEST(SignInEndToEndIntegrationTest, AForgedCallbackFirstDoesNotEndTheSignInAndTheRightOneSignsIn) {
    const struct {
        std::string name;
        std::string forged;
    } rows[] = {
        {"another state", "corvane-tarnel-setup://auth?state=forged&code=x"},
        {"no state", "corvane-tarnel-setup://auth?code=x"},
        {"an error without state", "corvane-tarnel-setup://auth?error=access_denied"},
    };
    for (const auto& row : rows) {
        // A fresh desktop for each row, so no forged callback or session carries over.
        EndToEnd e;
        auto browser = std::make_shared<SystemMemberAuthBrowser>(
            std::weak_ptr<BrowserContext>(),
            std::make_shared<XdgOpenBrowserLauncher>(e.environment, e.launcher(true, row.forged)),
            e.mainThread, std::chrono::seconds(30));
        CallbackRouter router(
            e.runtime(), "corvane-tarnel-setup", "auth", e.mainThread,
            [browser](const std::string& url) { return browser->deliverCallback(url); },
            [](const std::string&) {});
        auto store = std::make_shared<InMemoryMemberAuthSessionStore>();
        MemberAuthClient client(
            corvanememberauth::testing::sampleConfiguration(e.service.origin()), store,
            MemberAuthTransport::system(tarnelsetup::TransportTrust{e.authority.caFile(), {}}), browser);
        try {
            auto session = client.signIn();
            EXPECT_EQ(session.accessToken(), e.endpoints.currentToken()) << row.name;
            EXPECT_EQ(store->load(), session) << row.name;
        } catch (const MemberAuthError& error) {
            ADD_FAILURE() << row.name << ": the sign-in ended with " << error.code();
        }
    }
}

// No router is built, so nothing receives a callback; the browser's 300 ms wait runs out and
// signIn must throw browserCancelled.
TEST(SignInEndToEndIntegrationTest, AnAbandonedSignInEndsAtTheTimeOut) {
    EndToEnd e;
    auto browser = std::make_shared<SystemMemberAuthBrowser>(
        std::weak_ptr<BrowserContext>(), std::make_shared<XdgOpenBrowserLauncher>(e.environment, e.launcher(false)),
        e.mainThread, std::chrono::milliseconds(300));
    auto store = std::make_shared<InMemoryMemberAuthSessionStore>();
    MemberAuthClient client(corvanememberauth::testing::sampleConfiguration(e.service.origin()), store,
                            MemberAuthTransport::system(tarnelsetup::TransportTrust{e.authority.caFile(), {}}), browser);
    try {
        client.signIn();
        FAIL() << "an abandoned sign-in returned";
    } catch (const MemberAuthError& error) {
        EXPECT_EQ(error, MemberAuthError::browserCancelled());
    }
    // The timed-out sign-in leaves the store empty.
    EXPECT_EQ(store->load(), std::nullopt);
}

}  // namespace
}  // namespace corvanecallbackrouter
