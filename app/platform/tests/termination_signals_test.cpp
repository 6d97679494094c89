/*
 * Checks that TerminationSignals leaves a signal ignored if the process already ignored it at
 * start, and still turns the other signals into its received signal on the Qt side. It also checks
 * that destroying the object puts back each earlier disposition. Each row ignores one signal
 * before construction, raises it and another, and expects to receive only the other. The row then
 * restores the ignored signal's original action.
 */
#include "tarnelplatform/termination_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <chrono>
#include <vector>

namespace tarnelplatform {
namespace {

using namespace std::chrono_literals;

// A null new action makes sigaction only report the current disposition, without changing it.
bool isIgnored(int signal) {
    struct sigaction current {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// nohup ignores SIGHUP for the program it starts; a non-interactive shell's background job ignores SIGINT.
// What the caller ignored must not end the application; the others still reach its quit path.
TEST(TerminationSignalsTest, ASignalIgnoredAtStartStaysIgnored) {
    const struct {
        const char* name;
        int ignored;
        int handled;
    } rows[] = {
        {"SIGHUP ignored (nohup)", SIGHUP, SIGTERM},
        {"SIGINT ignored (a background job)", SIGINT, SIGHUP},
        {"SIGTERM ignored", SIGTERM, SIGINT},
    };
    for (const auto& row : rows) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        struct sigaction before {};
        // before keeps the disposition to restore at the end of the row, so rows do not leak
        // SIG_IGN into each other.
        ASSERT_EQ(::sigaction(row.ignored, &ignore, &before), 0);
        {
            TerminationSignals termination;
            std::vector<int> received;
            QObject::connect(&termination, &TerminationSignals::received,
                             [&](int number) { received.push_back(number); });
            // Construction must not have replaced the SIG_IGN set just above.
            EXPECT_TRUE(isIgnored(row.ignored)) << row.name;
            ::raise(row.ignored);
            ::raise(row.handled);
            // received arrives through the event loop, so the loop is turned in 50 ms slices for
            // up to 10 seconds.
            const auto deadline = std::chrono::steady_clock::now() + 10s;
            while (received.empty() && std::chrono::steady_clock::now() < deadline) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            }
            // One more pass lets a second delivery show, so an ignored signal that got through
            // fails the equality.
            QCoreApplication::processEvents();
            EXPECT_EQ(received, std::vector<int>{row.handled}) << row.name;
        }
        EXPECT_TRUE(isIgnored(row.ignored)) << row.name << ": still ignored once the object is gone";
        // The handled signal was not ignored before the object existed, and destruction put that
        // action back.
        EXPECT_FALSE(isIgnored(row.handled)) << row.name << ": the earlier action is back";
        ::sigaction(row.ignored, &before, nullptr);
    }
}

}  // namespace
}  // namespace tarnelplatform
