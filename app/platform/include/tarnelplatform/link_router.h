// startLinkRouter: the running application's end of the callback router. Sign-in callbacks go to
// `signInCallback` (the system browser of the sign-in: SystemMemberAuthBrowser::deliverCallback); every other
// URL of the application's scheme goes, as its raw text, to the model's openURL. Both run on the main thread
// through the Qt event loop; links that arrive after the model is gone are dropped.
//
// Call on the main thread of a running Q(Gui)Application; keep the router no longer than the event loop.
// Throws what CallbackRouter throws (no runtime folder, a second instance already listening).
#pragma once

#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "corvanecallbackrouter/callback_router.h"
#include "tarnelapp/setup_model.h"

namespace tarnelplatform {

// The router's deep-link handler for `model`.
std::function<void(const std::string&)> deepLinkHandler(QPointer<tarnelapp::SetupModel> model);

std::unique_ptr<corvanecallbackrouter::CallbackRouter> startLinkRouter(
    const std::filesystem::path& runtimeDirectory, tarnelapp::SetupModel& model,
    std::function<bool(const std::string&)> signInCallback);

}  // namespace tarnelplatform
