/*
 * Pins the screen routing. routeFor turns RouteFacts into one SetupRoute, keepsRunningWhenClosed
 * says whether closing the window leaves the process running, and tarnelIsReady decides when a
 * listed Tarnel counts as ready. Rows start from signed-in or default facts and flip fields
 * through with().
 */
#include "tarnelsetupui/setup_route.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnelsetup::ui {
namespace {

RouteFacts signedIn() {
    RouteFacts facts;
    facts.signedIn = true;
    return facts;
}

struct Row {
    std::string name;
    RouteFacts facts;
    SetupRoute expected;
};

// The facts are taken by value, so each row edits its own copy. Lambdas with no captures convert
// to this function pointer.
RouteFacts with(RouteFacts facts, void (*change)(RouteFacts&)) {
    change(facts);
    return facts;
}

// The expected order: signed out wins over everything. Ready needs a watch, a set ready time and a
// ready Tarnel. Steps show the work page when busy, failed or unwatched, while a finished
// successful run gives way to the watch. Watching beats the USB editor, which beats the wizard,
// and busy alone stays home.
TEST(SetupRoute, FirstMatchingRuleWins) {
    const RouteFacts base = signedIn();
    const std::vector<Row> rows{
        {"signed out", RouteFacts{}, SetupRoute::signIn},
        {"signed out beats a running run",
         with(RouteFacts{}, [](RouteFacts& f) { f.hasSteps = f.busy = f.watching = true; }),
         SetupRoute::signIn},
        {"signed in, nothing else", base, SetupRoute::home},
        {"wizard", with(base, [](RouteFacts& f) { f.inWizard = true; }), SetupRoute::wizard},
        {"USB editor wins over the wizard",
         with(base, [](RouteFacts& f) { f.inWizard = f.editingUSB = true; }), SetupRoute::editUSB},
        {"run going while an older install is watched",
         with(base, [](RouteFacts& f) { f.hasSteps = f.busy = f.watching = true; }), SetupRoute::work},
        {"failed run stays while watched",
         with(base, [](RouteFacts& f) { f.hasSteps = f.anyStepFailed = f.watching = true; }),
         SetupRoute::work},
        {"ended run with nothing watched", with(base, [](RouteFacts& f) { f.hasSteps = true; }),
         SetupRoute::work},
        {"steps and the wizard, nothing watched",
         with(base, [](RouteFacts& f) { f.hasSteps = f.inWizard = true; }), SetupRoute::work},
        {"successful run, now watched", with(base, [](RouteFacts& f) { f.hasSteps = f.watching = true; }),
         SetupRoute::watch},
        {"busy without steps stays home", with(base, [](RouteFacts& f) { f.busy = true; }), SetupRoute::home},
        {"watched, not ready yet", with(base, [](RouteFacts& f) { f.watching = true; }), SetupRoute::watch},
        {"watched beats the USB editor",
         with(base, [](RouteFacts& f) { f.watching = f.editingUSB = f.inWizard = true; }), SetupRoute::watch},
        {"ready time set, Tarnel ready",
         with(base, [](RouteFacts& f) { f.watching = f.watchedReadyAtSet = f.watchedTarnelReady = true; }),
         SetupRoute::ready},
        {"ready time set, Tarnel not ready or gone",
         with(base, [](RouteFacts& f) { f.watching = f.watchedReadyAtSet = true; }), SetupRoute::watch},
        {"ready beats the USB editor",
         with(base,
              [](RouteFacts& f) {
                  f.watching = f.watchedReadyAtSet = f.watchedTarnelReady = f.editingUSB = true;
              }),
         SetupRoute::ready},
    };
    for (const auto& row : rows) {
        // Routes are compared through routeName, so a failing row prints names rather than enum
        // values.
        EXPECT_EQ(routeName(routeFor(row.facts)), std::string(routeName(row.expected))) << row.name;
    }
}

// Busy alone, as when signing in, lets the process end. Busy with steps, or any watch, keeps it
// running, even when signed out.
TEST(SetupRoute, ClosingKeepsTheProcessWhileWorkGoesOn) {
    const RouteFacts base = signedIn();
    struct CloseRow {
        std::string name;
        RouteFacts facts;
        bool expected;
    };
    const std::vector<CloseRow> rows{
        {"idle", base, false},
        {"run going", with(base, [](RouteFacts& f) { f.busy = f.hasSteps = true; }), true},
        {"run ended, nothing watched", with(base, [](RouteFacts& f) { f.hasSteps = true; }), false},
        {"busy signing in", with(base, [](RouteFacts& f) { f.busy = true; }), false},
        {"watching", with(base, [](RouteFacts& f) { f.watching = true; }), true},
        {"watching, signed out", with(RouteFacts{}, [](RouteFacts& f) { f.watching = true; }), true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(keepsRunningWhenClosed(row.facts), row.expected) << row.name;
    }
}

// Ready needs online, a ready runtime, no pending setup and no error. The error counts by its
// presence, so even an empty string blocks readiness.
TEST(SetupRoute, ReadyNeedsEveryCondition) {
    tarnelsetup::SetupTarnel ready;
    ready.online = true;
    ready.runtimeReady = true;
    struct ReadyRow {
        std::string name;
        void (*change)(tarnelsetup::SetupTarnel&);
        bool expected;
    };
    const std::vector<ReadyRow> rows{
        {"all met", [](tarnelsetup::SetupTarnel&) {}, true},
        {"offline", [](tarnelsetup::SetupTarnel& t) { t.online = false; }, false},
        {"runtime not ready", [](tarnelsetup::SetupTarnel& t) { t.runtimeReady = false; }, false},
        {"setup pending", [](tarnelsetup::SetupTarnel& t) { t.setupPending = 1; }, false},
        {"an error", [](tarnelsetup::SetupTarnel& t) { t.error = "disk"; }, false},
        {"an empty error still counts", [](tarnelsetup::SetupTarnel& t) { t.error = ""; }, false},
    };
    for (const auto& row : rows) {
        // Each row starts from a fresh copy of the ready Tarnel and breaks one condition.
        auto tarnel = ready;
        row.change(tarnel);
        EXPECT_EQ(tarnelIsReady(tarnel), row.expected) << row.name;
    }
}

}  // namespace
}  // namespace tarnelsetup::ui
