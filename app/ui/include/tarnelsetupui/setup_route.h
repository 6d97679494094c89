// The root view's routing: which one page the main window shows for the model's state. The order of the
// rules is the behaviour: a signed-out model always shows the sign-in page; a run that is going or that ended
// with a failed step keeps the work screen even while an earlier install is watched; the USB editor and the
// wizard are reachable only while nothing is watched. Pure functions; any thread.
#pragma once

#include <optional>

#include "tarnelsetup/provisioning_records.h"

namespace tarnelapp {
class SetupModel;
}

namespace tarnelsetup::ui {

enum class SetupRoute { signIn, work, editUSB, wizard, home, watch, ready };

// The model's state that the routing reads, and nothing else.
struct RouteFacts {
    bool signedIn = false;
    bool hasSteps = false;
    bool busy = false;
    bool anyStepFailed = false;
    bool watching = false;
    bool watchedReadyAtSet = false;
    // Present and ready: the watched Tarnel is listed and online, its runtime ready, no setup pending, no
    // error.
    bool watchedTarnelReady = false;
    bool editingUSB = false;
    bool inWizard = false;
};

SetupRoute routeFor(const RouteFacts& facts);

// Closing the main window hides it instead of quitting while a run goes on (busy with a step list) or an
// install is watched: the work would stop with the process.
bool keepsRunningWhenClosed(const RouteFacts& facts);

// What the model shows right now.
RouteFacts routeFacts(const tarnelapp::SetupModel& model);

// The page's name as the QML root view knows it: "signIn", "work", "editUSB", "wizard", "home", "watch",
// "ready".
const char* routeName(SetupRoute route);

// Online, runtime ready, nothing pending, no error.
bool tarnelIsReady(const tarnelsetup::SetupTarnel& tarnel);

}  // namespace tarnelsetup::ui
