// fake-corvane-service: the local stand-in for Corvane's tarnel-setup API as a program, for demos and
// end-to-end runs. Never installed.
//
//   fake-corvane-service [--token TOKEN] [--workspace NAME] [--online-after SECONDS]
//
// With --online-after, each ticket created from then on gets its Tarnel, listed online and ready SECONDS (a
// whole number, at most a year) after the ticket was created, as if the installer had run on a PC.
//
// Serves the sign-in too: its sign-in page answers at once with a redirect (302) to the
// corvane-tarnel-setup://auth callback with the state it was given and a code that its exchange accepts, and
// the session it issues carries the service's token. So any browser (or curl, then xdg-open of the Location)
// finishes a sign-in.
//
// Starts at once on 127.0.0.1 with a fresh test CA, prints one JSON line with "origin", "port", "caFile" and
// "token" (and the same for people on standard error), and serves until SIGINT or SIGTERM. A client trusts
// the CA only when it is handed "caFile" explicitly; nothing reads it from the environment.
#include <openssl/rand.h>
#include <signal.h>

#include <charconv>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tarnelsetup/file_digest.h"
#include "tarnelsetup/json_writer.h"
#include "fake_sign_in_endpoints.h"
#include "tarneltesting/fake_corvane_service.h"

namespace {

int usage() {
    std::cerr << "usage: fake-corvane-service [--token TOKEN] [--workspace NAME] [--online-after SECONDS]\n"
                 "  SECONDS: a whole number from 0 to 31536000\n";
    return 2;
}

std::string randomToken() {
    std::vector<std::uint8_t> bytes(24);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("no random bytes");
    return "fake_" + tarnelsetup::FileDigest::hexString(bytes);
}

// Digits only: no sign, no blanks, no fraction.
std::optional<std::chrono::seconds> readSeconds(const std::string& text) {
    constexpr std::int64_t aYear = 365 * 24 * 3600;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value > aYear) return std::nullopt;
    return std::chrono::seconds(value);
}

}  // namespace

int main(int argc, char** argv) {
    std::string token;
    tarneltesting::FakeWorkspace workspace;
    std::optional<std::chrono::seconds> onlineAfter;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size()) return usage();
        if (arguments[i] == "--token") {
            token = arguments[i + 1];
        } else if (arguments[i] == "--workspace") {
            workspace.name = arguments[i + 1];
        } else if (arguments[i] == "--online-after") {
            onlineAfter = readSeconds(arguments[i + 1]);
            if (!onlineAfter) return usage();
        } else {
            return usage();
        }
    }
    if (token.empty()) token = randomToken();

    // Signals are taken by sigwait below, so block them before any server thread starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        tarneltesting::TestCertificateAuthority authority("Fake Corvane Test CA");
        tarneltesting::FakeCorvaneService service(authority, token, workspace);
        if (onlineAfter) service.setTarnelsOnlineAfter(*onlineAfter);
        corvanememberauth::testing::FakeSignInEndpoints signIn(service, token);
        nlohmann::json ready{{"origin", service.origin()},
                             {"port", service.port()},
                             {"caFile", authority.caFile().string()},
                             {"token", token}};
        std::cout << tarnelsetup::writeJSON(ready) << std::endl;
        std::cerr << "fake Corvane service at " << service.origin() << " (port " << service.port()
                  << "); trust the CA file " << authority.caFile().string() << "; stop with Ctrl-C\n";
        int received = 0;
        sigwait(&stopSignals, &received);
    } catch (const std::exception& error) {
        std::cerr << "fake-corvane-service: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
