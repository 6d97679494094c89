// The fixture states the screens program renders: each names its route first ("work-failed"), prepares the
// fakes before the model starts, and then puts the started model into the state.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fake_ports.h"
#include "tarnelapp/setup_model.h"

namespace tarnelscreens {

struct ScreenState {
    std::string name;
    // Before the model exists (stored settings, the fake service's workspace).
    std::function<void(tarnelapp::testing::FakePorts&)> prepare;
    // After the model's start-up task has ended.
    std::function<void(tarnelapp::testing::FakePorts&, tarnelapp::SetupModel&)> apply;
    // A taller window than the application's own, for a page whose end would be scrolled out of the picture.
    int windowHeight = 0;
    // The objectName of an item clicked once the window is shown, for a state the user reaches by a click.
    std::string clickOn = {};
    // The objectName of another window of the application to picture instead of the main one.
    std::string pictured = {};
};

std::vector<ScreenState> screenStates();

}  // namespace tarnelscreens
