// callbackrouter-instance-probe [LINK...]: the application's start-up claim without the application, for the
// tests of launches that race. It claims the instance exactly as the application does (the same runtime
// folder, the same hand-over); a launch that handed its links over exits 0 at once. The instance prints
// "instance", then "link URL" for each of its own links and for each message its router receives, and runs
// until SIGTERM. --start-up-ms N waits N ms between the claim and the router, as the application does while
// it builds its window.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "corvanecallbackrouter/callback_router.h"
#include "corvanecallbackrouter/runtime_folder.h"
#include "inline_executor.h"

namespace {

using corvanecallbackrouter::testing::InlineExecutor;

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGTERM);
    sigaddset(&stopping, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);

    int startUp = 0;
    std::vector<std::string> links;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--start-up-ms") == 0 && i + 1 < argc) {
            startUp = std::atoi(argv[++i]);
        } else {
            links.emplace_back(argv[i]);
        }
    }
    using namespace corvanecallbackrouter;
    InstanceClaim claim;
    try {
        claim = claimInstance(runtimeFolder(RuntimeEnvironment::current()),
                              links.empty() ? std::vector<std::string>{"corvane-tarnel-setup:"} : links);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "probe: %s\n", error.what());
        return 1;
    }
    if (!claim.lock) return 0;
    say("instance");
    if (!links.empty()) {
        for (const auto& link : claim.undelivered) say("link " + link);
    }
    if (!claim.listener) {
        std::fprintf(stderr, "probe: %s\n", claim.listenerError.c_str());
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(startUp));
    const auto print = [](const std::string& url) { say("link " + url); };
    CallbackRouter router(
        std::move(*claim.listener), "corvane-tarnel-setup", "auth", std::make_shared<InlineExecutor>(),
        [print](const std::string& url) {
            print(url);
            return true;
        },
        print);
    int received = 0;
    sigwait(&stopping, &received);
    return 0;
}
