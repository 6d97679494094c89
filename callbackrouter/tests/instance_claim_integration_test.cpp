// Single-instance ownership: the lock, the socket only its holder replaces, the hand-over to a holder that is
// still starting, and launches that race, run as real processes (the application's start-up claim in a small
// program), with and without a runtime folder.
#include "corvanecallbackrouter/instance_claim.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

#include "corvanecallbackrouter/callback_router.h"
#include "inline_executor.h"
#include "tarneltesting/child_process.h"
#include "tarneltesting/temp_dir.h"

namespace corvanecallbackrouter {
namespace {

using namespace std::chrono_literals;
using tarneltesting::ChildProcess;

using corvanecallbackrouter::testing::InlineExecutor;

// Fills sun_path from the path unchecked; used here only with the short temporary paths these
// tests make.
sockaddr_un addressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    return address;
}

// Whether a process listens on the socket file (a connection waits in its queue even before it is taken).
bool listening(const std::filesystem::path& path) {
    // A connect succeeds only while some socket listens at the path; against a stale file it
    // fails.
    const auto address = addressOf(path);
    const int probe = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool connected = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

// Leaves a socket file with no one listening, as an instance that was killed does.
void leaveStaleSocket(const std::filesystem::path& runtime) {
    // Binding creates the socket file; closing without listen leaves the file behind with nothing
    // accepting, as after a killed instance.
    const auto path = CallbackRouter::socketPath(runtime);
    std::filesystem::create_directories(path.parent_path());
    ::chmod(path.parent_path().c_str(), 0700);
    const auto address = addressOf(path);
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // ASSERT_EQ in a void helper returns only from the helper; the test goes on to its own checks.
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
}

TEST(InstanceClaimIntegrationTest, OnlyTheLockHolderReplacesTheSocket) {
    tarneltesting::TempDir runtime{"tarnel-runtime"};
    leaveStaleSocket(runtime.path());
    const auto socket = CallbackRouter::socketPath(runtime.path());
    ASSERT_TRUE(std::filesystem::exists(socket));
    ASSERT_FALSE(listening(socket));

    // The lock is free, so this launch becomes the holder, replaces the stale file and listens;
    // its link comes back as undelivered for the holder itself to handle.
    auto claim = claimInstance(runtime.path(), {"corvane-tarnel-setup://new"}, 1s);
    ASSERT_TRUE(claim.lock) << "a stale socket does not make an instance";
    ASSERT_TRUE(claim.listener) << claim.listenerError;
    EXPECT_EQ(claim.undelivered, std::vector<std::string>{"corvane-tarnel-setup://new"});
    EXPECT_TRUE(listening(socket)) << "the holder replaced the stale socket";
    // Both the lock file and the socket are expected to allow only their owner, 0600.
    EXPECT_EQ(tarneltesting::modeOf(InstanceLock::lockPath(runtime.path())), 0600u);
    EXPECT_EQ(tarneltesting::modeOf(socket), 0600u);

    // claim still holds the lock, so a fresh try fails.
    EXPECT_FALSE(InstanceLock::tryAcquire(runtime.path())) << "one holder at a time";
    // The second claim finds the lock held and a listener that nothing serves (no router runs on
    // claim.listener), so after 200 ms it throws HandOverFailed rather than taking over.
    EXPECT_THROW(claimInstance(runtime.path(), {"corvane-tarnel-setup://new"}, 200ms), HandOverFailed)
        << "a holder still starting that never takes the link";
    EXPECT_TRUE(listening(socket)) << "a launch that is not the holder never replaces the socket";
    // Someone listens but no answer comes within 200 ms, which handOverToInstance reports as
    // notTaken, distinct from noInstance.
    EXPECT_EQ(handOverToInstance(runtime.path(), "corvane-tarnel-setup://new", 200ms), HandOver::notTaken);

    // Assigning an empty claim destroys the held lock and listener.
    claim = {};
    // With the listener gone, a hand-over with the default wait finds no instance.
    EXPECT_EQ(handOverToInstance(runtime.path(), "corvane-tarnel-setup://new"), HandOver::noInstance)
        << "the holder ended";
    EXPECT_TRUE(InstanceLock::tryAcquire(runtime.path())) << "the lock is free once its holder ends";
}

TEST(InstanceClaimIntegrationTest, ALaunchWhileTheHolderStartsIsTakenOnceItsRouterRuns) {
    tarneltesting::TempDir runtime{"tarnel-runtime"};
    // The holder claims with no links and starts its router only later, so the second launch
    // connects while the holder is still starting.
    auto holder = claimInstance(runtime.path(), {});
    ASSERT_TRUE(holder.lock && holder.listener);

    // Runs on another thread, since that claim waits for the holder's router to take both links.
    auto launch = std::async(std::launch::async, [&] {
        return claimInstance(runtime.path(),
                             {"corvane-tarnel-setup://new", "corvane-tarnel-setup://reinstall?tarnel=t"});
    });
    std::mutex lock;
    std::vector<std::string> links;
    // Built on the moved-in listener, so connections already waiting in its queue are then served.
    CallbackRouter router(
        std::move(*holder.listener), "corvane-tarnel-setup", "auth", std::make_shared<InlineExecutor>(),
        [](const std::string&) { return false; },
        [&](const std::string& url) {
            std::lock_guard guard(lock);
            links.push_back(url);
        });
    // get returns once the launch's hand-over ended, after which both links are expected to be
    // recorded already.
    const auto claim = launch.get();
    EXPECT_FALSE(claim.lock) << "the second launch is no instance";
    std::lock_guard guard(lock);
    EXPECT_EQ(links, (std::vector<std::string>{"corvane-tarnel-setup://new",
                                               "corvane-tarnel-setup://reinstall?tarnel=t"}))
        << "taken means received, in order";
}

// A process that has not ended (a zombie has).
bool running(pid_t pid) {
    // Once the process is reaped the file is gone, so text is empty and the result is false.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The state letter sits two characters after the last ')', which closes the command name;
    // rfind copes with a ')' inside the name, e.g. "42 (a)b) S" gives 'S'.
    const auto close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

// Where $XDG_RUNTIME_DIR points for the processes a test starts.
enum class Runtime {
    own,          // this user's private runtime folder
    none,         // no variable
    unenterable,  // root's, kept by `su other`: the launches run as another user who cannot enter it
};

// The uid and gid the other-user launches take through setpriv, and the owner giveToOtherUser
// sets.
constexpr uid_t kOtherUser = 65534;

// Only root can switch users with setpriv and chown folders to kOtherUser; rows needing that are
// skipped otherwise.
bool asRoot() {
    return ::geteuid() == 0;
}

// A program started as `user` (this process's own user, or kOtherUser through setpriv), the environment kept.
struct Launch {
    std::string program;
    std::vector<std::string> arguments;
};

// For the other user the program is wrapped in setpriv: real and effective uid and gid become
// kOtherUser, supplementary groups are dropped, and -- ends setpriv's options so the program's own
// arguments pass through unchanged.
Launch launchAs(bool otherUser, const std::string& program, std::vector<std::string> arguments) {
    if (!otherUser) return {program, std::move(arguments)};
    std::vector<std::string> wrapped{"--reuid=" + std::to_string(kOtherUser),
                                     "--regid=" + std::to_string(kOtherUser), "--clear-groups", "--",
                                     program};
    wrapped.insert(wrapped.end(), arguments.begin(), arguments.end());
    return {"/usr/bin/setpriv", std::move(wrapped)};
}

// Gives `folder` to kOtherUser as a private folder.
void giveToOtherUser(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // Made 0700 before chown, so the folder is private to kOtherUser as soon as it changes hands.
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherUser), 0);
}

// Sets the XDG variables for the processes a test starts, and puts them back after.
class ProfileEnvironment {
  public:
    // Saves the three variables first, unset ones as nullopt, so the destructor can restore each
    // exactly. HOME always becomes root/home and XDG_CACHE_HOME is cleared, so any fallback
    // runtime folder lands under root/home/.cache.
    ProfileEnvironment(const tarneltesting::TempDir& root, Runtime runtime) {
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        std::filesystem::create_directories(root / "home");
        ::setenv("HOME", (root / "home").c_str(), 1);
        ::unsetenv("XDG_CACHE_HOME");
        // Without the variable, launches must fall back to the cache folder.
        if (runtime == Runtime::none) {
            ::unsetenv("XDG_RUNTIME_DIR");
            return;
        }
        std::filesystem::create_directories(root / "runtime");
        ::chmod((root / "runtime").c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
        if (runtime == Runtime::unenterable) {
            // The other user may pass through the test's folder to its own home, but not into the runtime.
            ::chmod(root.path().c_str(), 0755);
            // home becomes kOtherUser's so the fallback cache folder can be made there by that
            // user.
            giveToOtherUser(root / "home");
        }
    }
    ~ProfileEnvironment() {
        // Restored even when a test ASSERT returns early, since the destructor runs on scope exit.
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// For each timing and runtime kind, two probe processes race to claim the instance; exactly one
// must end after handing its link over, and the other must print both links and keep running.
TEST(InstanceClaimIntegrationTest, OfTwoLaunchesAtOnceOneRemainsWithBothLinks) {
    const struct {
        std::string name;
        std::chrono::milliseconds apart;
        Runtime runtime;
        int startUpMilliseconds;
    } rows[] = {
        {"together", 0ms, Runtime::own, 0},
        {"1 ms apart", 1ms, Runtime::own, 0},
        {"10 ms apart", 10ms, Runtime::own, 0},
        {"40 ms apart", 40ms, Runtime::own, 0},
        {"80 ms apart", 80ms, Runtime::own, 0},
        {"the first still starting", 5ms, Runtime::own, 300},
        {"no runtime folder, together", 0ms, Runtime::none, 0},
        {"no runtime folder, 10 ms apart", 10ms, Runtime::none, 0},
        {"no runtime folder, 80 ms apart", 80ms, Runtime::none, 0},
        {"a runtime folder this user cannot enter, together", 0ms, Runtime::unenterable, 0},
        {"a runtime folder this user cannot enter, 10 ms apart", 10ms, Runtime::unenterable, 0},
    };
    for (const auto& row : rows) {
        const bool otherUser = row.runtime == Runtime::unenterable;
        if (otherUser && !asRoot()) {
            std::cout << "skipped, needs root: " << row.name << "\n";
            continue;
        }
        // Each row repeats three times, each in a fresh folder, so one lucky ordering does not
        // pass the row.
        for (int attempt = 0; attempt < 3; ++attempt) {
            tarneltesting::TempDir root{"tarnel-launches"};
            ProfileEnvironment environment(root, row.runtime);
            const std::string first = "corvane-tarnel-setup://reinstall?tarnel=first";
            const std::string second = "corvane-tarnel-setup://reinstall?tarnel=second";
            // Both launches get the same start-up delay and differ only in their link.
            const std::vector<std::string> startUp{"--start-up-ms", std::to_string(row.startUpMilliseconds)};
            auto argumentsWith = [&](const std::string& link) {
                auto arguments = startUp;
                arguments.push_back(link);
                return arguments;
            };
            const auto launchA = launchAs(otherUser, INSTANCE_PROBE_PROGRAM, argumentsWith(first));
            const auto launchB = launchAs(otherUser, INSTANCE_PROBE_PROGRAM, argumentsWith(second));
            ChildProcess a(launchA.program, launchA.arguments);
            // Starting b row.apart after a sets how close the two claims race, from 0 to 80 ms.
            std::this_thread::sleep_for(row.apart);
            ChildProcess b(launchB.program, launchB.arguments);

            // The one that hands over ends; the instance prints both links and runs on.
            const auto hasBoth = [&](const std::string& out) {
                return out.find("link " + first) != std::string::npos &&
                       out.find("link " + second) != std::string::npos;
            };
            ChildProcess* instance = nullptr;
            ChildProcess* handedOver = nullptr;
            const auto deadline = std::chrono::steady_clock::now() + 30s;
            // Waits up to 30 s for one process to end; the one that ended is the hand-over and the
            // other the instance.
            while (instance == nullptr && std::chrono::steady_clock::now() < deadline) {
                // If both have ended, a is taken as the instance and the running check below
                // fails.
                if (!running(b.pid())) {
                    instance = &a;
                    handedOver = &b;
                } else if (!running(a.pid())) {
                    instance = &b;
                    handedOver = &a;
                } else {
                    // Returns early when a's output ends, as it does on its way out.
                    a.waitUntil([&] { return !running(a.pid()) || !running(b.pid()); }, 100ms);
                }
            }
            ASSERT_NE(instance, nullptr) << row.name << ": neither launch ended";
            // finish collects the ended process's status; an exit code of 0 means its link was
            // handed over.
            const auto ended = handedOver->finish();
            EXPECT_TRUE(ended.exited() && ended.exitCode() == 0) << row.name << ": " << ended.err;
            // Both link lines are looked for anywhere in the output, whichever order they arrived
            // in.
            EXPECT_TRUE(instance->waitForOutput(hasBoth, 30s))
                << row.name << ": the instance did not get the link";
            // Checked after both links arrived: the instance has not ended.
            EXPECT_TRUE(running(instance->pid())) << row.name << ": exactly one process remains";
            instance->signal(SIGTERM);
            const auto outcome = instance->finish();
            const auto lines = tarneltesting::linesOf(outcome.out);
            // The instance's first line is "instance", printed before any link.
            EXPECT_TRUE(!lines.empty() && lines.front() == "instance") << row.name;
            // Without a usable runtime folder, the fallback under HOME's .cache must exist with
            // mode 0700 and hold the lock file.
            if (row.runtime != Runtime::own) {
                const auto fallback = root / "home/.cache/corvane-tarnel-setup-runtime";
                EXPECT_EQ(tarneltesting::modeOf(fallback), 0700u) << row.name;
                EXPECT_TRUE(std::filesystem::exists(InstanceLock::lockPath(fallback))) << row.name;
            }
        }
    }
}

// The forwarder program must resolve the same runtime folder as the probe: it exits 1 while no
// instance runs, and exits 0 and delivers the link once a probe runs.
TEST(InstanceClaimIntegrationTest, TheForwarderFindsTheInstanceWhereTheApplicationPutIt) {
    const struct {
        std::string name;
        Runtime runtime;
    } rows[] = {
        {"runtime folder", Runtime::own},
        {"no runtime folder", Runtime::none},
        {"a runtime folder this user cannot enter", Runtime::unenterable},
    };
    for (const auto& [name, runtime] : rows) {
        const bool otherUser = runtime == Runtime::unenterable;
        if (otherUser && !asRoot()) {
            std::cout << "skipped, needs root: " << name << "\n";
            continue;
        }
        tarneltesting::TempDir root{"tarnel-forwarder"};
        ProfileEnvironment environment(root, runtime);
        const std::string link = "corvane-tarnel-setup://reinstall?tarnel=forwarded";
        const auto forwarder = launchAs(otherUser, CALLBACK_FORWARDER_PROGRAM, {link});
        EXPECT_EQ(tarneltesting::runToEnd(forwarder.program, forwarder.arguments).exitCode(), 1)
            << name << ": no instance runs";

        const auto probe = launchAs(otherUser, INSTANCE_PROBE_PROGRAM, {});
        ChildProcess instance(probe.program, probe.arguments);
        // "instance" at the very start of the output shows the probe's claim made it the instance.
        ASSERT_TRUE(instance.waitForOutput([](const std::string& out) {
            return out.find("instance\n") == 0;
        })) << name;
        const auto forwarded = tarneltesting::runToEnd(forwarder.program, forwarder.arguments);
        EXPECT_EQ(forwarded.exitCode(), 0) << name << ": " << forwarded.err;
        EXPECT_TRUE(instance.waitForOutput([&](const std::string& out) {
            return out.find("link " + link) != std::string::npos;
        })) << name;
        // SIGTERM ends the probe, and finish reaps it before this row's folders are removed.
        instance.signal(SIGTERM);
        instance.finish();
    }
}

// sudo -E (or su without -) keeps the user's $XDG_RUNTIME_DIR for root: root's launch must leave nothing of
// its own there, or every later launch of the user, and every link its desktop hands over, is refused.
TEST(InstanceClaimIntegrationTest, ALaunchWithAnotherUsersRuntimeFolderLeavesItToThatUser) {
    if (!asRoot()) GTEST_SKIP() << "needs root to act as two users";
    tarneltesting::TempDir root{"tarnel-kept-runtime"};
    ProfileEnvironment environment(root, Runtime::unenterable);
    // runtime now belongs to kOtherUser, so the root test process holding it as XDG_RUNTIME_DIR
    // sees a folder not its own, as after sudo -E.
    giveToOtherUser(root / "runtime");
    std::filesystem::create_directories(root / "root-home");
    ::setenv("HOME", (root / "root-home").c_str(), 1);

    {
        // Runs as root with the other user's folder in XDG_RUNTIME_DIR; it is not root's own
        // private folder, so the launch falls back to root-home/.cache.
        ChildProcess rootLaunch(INSTANCE_PROBE_PROGRAM, {});
        ASSERT_TRUE(rootLaunch.waitForOutput([](const std::string& out) {
            return out.find("instance\n") == 0;
        })) << "root's launch runs";
        // An empty runtime folder means root neither made a file nor took the lock there.
        EXPECT_TRUE(std::filesystem::is_empty(root / "runtime"))
            << "root's launch put something of its own there";
        EXPECT_TRUE(std::filesystem::exists(
            InstanceLock::lockPath(root / "root-home/.cache/corvane-tarnel-setup-runtime")));
        rootLaunch.signal(SIGTERM);
        rootLaunch.finish();
    }

    ::setenv("HOME", (root / "home").c_str(), 1);
    const std::string link = "corvane-tarnel-setup://reinstall?tarnel=after-sudo";
    // As kOtherUser with HOME back at root/home, runtime is that user's own private folder, so
    // this launch claims there and the forwarder run as the same user finds it.
    const auto probe = launchAs(true, INSTANCE_PROBE_PROGRAM, {});
    ChildProcess userLaunch(probe.program, probe.arguments);
    ASSERT_TRUE(userLaunch.waitForOutput([](const std::string& out) { return out.find("instance\n") == 0; }))
        << "the user's own launch runs";
    const auto forwarder = launchAs(true, CALLBACK_FORWARDER_PROGRAM, {link});
    const auto forwarded = tarneltesting::runToEnd(forwarder.program, forwarder.arguments);
    // Exit code 0 means the forwarder reached the user's instance; err is printed on failure.
    EXPECT_EQ(forwarded.exitCode(), 0) << forwarded.err;
    EXPECT_TRUE(userLaunch.waitForOutput([&](const std::string& out) {
        return out.find("link " + link) != std::string::npos;
    })) << "the user's instance gets the link";
    userLaunch.signal(SIGTERM);
    userLaunch.finish();
}

}  // namespace
}  // namespace corvanecallbackrouter
