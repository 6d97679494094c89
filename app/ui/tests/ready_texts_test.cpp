/*
 * Checks the ready-page texts against tables: the sentence on how long after the installer was
 * ready the Tarnel joined, the text tailscaleText gives for each state string, and which hardware
 * facts readyFacts lists.
 */
#include "tarnelsetupui/ready_texts.h"

#include <gtest/gtest.h>

namespace tarnelsetup::ui {
namespace {

using std::chrono::seconds;

const char* kClosing = "Choose a model or sign in to an agent in Corvane.";

// Minutes are rounded down, with one as the least: 30 s and 119 s give 1, 120 s gives 2, and 659 s
// gives 10. With no ready time only the closing sentence is left, as it is when nothing is
// watched.
TEST(ReadyTexts, JoinedAfterMinutes) {
    tarnelapp::WatchedInstall watched;
    watched.startedAt = tarnelsetup::Timestamp{seconds(1000000)};
    struct Row {
        const char* name;
        std::optional<std::int64_t> after;
        const char* expected;
    };
    const Row rows[] = {
        {"30 s", 30, "It joined Corvane 1 minute after the installer was ready. "},
        {"119 s", 119, "It joined Corvane 1 minute after the installer was ready. "},
        {"120 s", 120, "It joined Corvane 2 minutes after the installer was ready. "},
        {"659 s", 659, "It joined Corvane 10 minutes after the installer was ready. "},
        {"no ready time", std::nullopt, ""},
    };
    for (const auto& row : rows) {
        std::optional<tarnelsetup::Timestamp> readyAt;
        if (row.after) readyAt = watched.startedAt + seconds(*row.after);
        EXPECT_EQ(readyDetail(watched, readyAt),
                  QString::fromUtf8(row.expected) + QString::fromUtf8(kClosing))
            << row.name;
    }
    EXPECT_EQ(readyDetail(std::nullopt, watched.startedAt), QString::fromUtf8(kClosing));
}

TEST(ReadyTexts, TailscaleText) {
    // Both states that ask for sign-in share one text, and an absent state reads the same as
    // "not-installed".
    const std::pair<std::optional<std::string>, const char*> rows[] = {
        {"running", "Connected"},
        {"needs-login", "Scan the code on the PC to connect"},
        {"needs-approval", "Scan the code on the PC to connect"},
        {"not-installed", "Not set up"},
        {std::nullopt, "Not set up"},
        {"stopped", "Not connected"},
    };
    for (const auto& [state, expected] : rows) {
        EXPECT_EQ(tailscaleText(state), QString::fromUtf8(expected)) << state.value_or("absent");
    }
}

// A fact with an unknown value is dropped, and zero memory counts as unknown. The rows give
// system, architecture and memory in that order, and 17179869184 bytes is 16 × 1024³, which reads
// as 16 GB.
TEST(ReadyTexts, FactsLeaveOutWhatIsNotKnown) {
    struct Row {
        const char* name;
        tarnelsetup::SetupTarnel::Hardware hardware;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"everything",
         {"Ubuntu 24.04 LTS", "x86_64", 17179869184.0},
         {"Computer=x86_64 · 16 GB memory", "System=Ubuntu 24.04 LTS", "Tailscale=Connected",
          "Corvane=Online · tools set up"}},
        {"architecture alone",
         {std::nullopt, "arm64", std::nullopt},
         {"Computer=arm64", "Tailscale=Connected", "Corvane=Online · tools set up"}},
        {"zero memory, nothing else",
         {std::nullopt, std::nullopt, 0.0},
         {"Tailscale=Connected", "Corvane=Online · tools set up"}},
    };
    for (const auto& row : rows) {
        tarnelsetup::SetupTarnel tarnel;
        tarnel.hardware = row.hardware;
        tarnel.tailscale = "running";
        std::vector<std::string> got;
        for (const auto& fact : readyFacts(tarnel))
            got.push_back((fact.label + "=" + fact.value).toStdString());
        EXPECT_EQ(got, row.expected) << row.name;
    }
}

}  // namespace
}  // namespace tarnelsetup::ui
