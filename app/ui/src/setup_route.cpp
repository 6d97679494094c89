/*
 * Decides which setup page to show. routeFacts first reduces a SetupModel to a flat RouteFacts
 * snapshot. routeFor then applies a fixed priority order to that snapshot, and routeName turns the
 * chosen route into the string the UI switches on. keepsRunningWhenClosed and tarnelIsReady read
 * the same snapshot and SetupTarnel fields, so the close behaviour matches the page shown.
 */
#include "tarnelsetupui/setup_route.h"

#include <algorithm>

#include "tarnelapp/setup_model.h"

namespace tarnelsetup::ui {

SetupRoute routeFor(const RouteFacts& facts) {
    // Sign-in outranks everything, including running or failed steps.
    if (!facts.signedIn) return SetupRoute::signIn;
    // The step list takes over when steps exist and any of these holds: work is running, nothing
    // is being watched, or a step failed. With steps present, not busy, watching and no failures,
    // it falls through to watch or ready.
    if (facts.hasSteps && (facts.busy || !facts.watching || facts.anyStepFailed)) return SetupRoute::work;
    if (!facts.watching) {
        if (facts.editingUSB) return SetupRoute::editUSB;
        if (facts.inWizard) return SetupRoute::wizard;
        return SetupRoute::home;
    }
    // While watching, the page stays on watch until a ready time is recorded, even if the Tarnel
    // already reports ready.
    if (!facts.watchedReadyAtSet) return SetupRoute::watch;
    return facts.watchedTarnelReady ? SetupRoute::ready : SetupRoute::watch;
}

bool keepsRunningWhenClosed(const RouteFacts& facts) {
    return (facts.busy && facts.hasSteps) || facts.watching;
}

bool tarnelIsReady(const tarnelsetup::SetupTarnel& tarnel) {
    // All four conditions must hold. A Tarnel that is online and runtime-ready but has
    // setupPending 1 is still not ready.
    return tarnel.online && tarnel.runtimeReady && tarnel.setupPending == 0 && !tarnel.error;
}

RouteFacts routeFacts(const tarnelapp::SetupModel& model) {
    RouteFacts facts;
    facts.signedIn = model.signedIn();
    facts.hasSteps = !model.steps().empty();
    facts.busy = model.busy();
    facts.anyStepFailed = std::any_of(model.steps().begin(), model.steps().end(), [](const auto& step) {
        return step.state == tarnelapp::StepState::failed;
    });
    facts.watching = model.watched().has_value();
    facts.watchedReadyAtSet = model.watchedReadyAt().has_value();
    // watchedTarnelReady is only computed when routeFor can reach the ready branch. Otherwise it
    // keeps its RouteFacts default.
    if (facts.watching && facts.watchedReadyAtSet) {
        const auto tarnel = model.watchedTarnel();
        facts.watchedTarnelReady = tarnel && tarnelIsReady(*tarnel);
    }
    facts.editingUSB = model.editingUSB().has_value();
    facts.inWizard = model.wizard().has_value();
    return facts;
}

const char* routeName(SetupRoute route) {
    switch (route) {
        case SetupRoute::signIn:
            return "signIn";
        case SetupRoute::work:
            return "work";
        case SetupRoute::editUSB:
            return "editUSB";
        case SetupRoute::wizard:
            return "wizard";
        case SetupRoute::home:
            return "home";
        case SetupRoute::watch:
            return "watch";
        case SetupRoute::ready:
            return "ready";
    }
    // This is reached only when the route holds a value outside the listed cases, and it falls
    // back to the home page name.
    return "home";
}

}  // namespace tarnelsetup::ui
