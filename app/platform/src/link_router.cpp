/*
 * Wires the callback router to the model: sign-in callbacks go to the given function, every other
 * link to the model's openURL.
 */
#include "tarnelplatform/link_router.h"

#include "tarnelplatform/desktop_ports.h"
#include "tarnelplatform/member_auth_sign_in.h"

namespace tarnelplatform {

std::function<void(const std::string&)> deepLinkHandler(QPointer<tarnelapp::SetupModel> model) {
    // The QPointer is copied into the handler and checked on each link, so a link that arrives
    // after the model is destroyed is dropped.
    return [model](const std::string& url) {
        if (model) model->openURL(QString::fromStdString(url));
    };
}

std::unique_ptr<corvanecallbackrouter::CallbackRouter> startLinkRouter(
    const std::filesystem::path& runtimeDirectory, tarnelapp::SetupModel& model,
    std::function<bool(const std::string&)> signInCallback) {
    // The router listens on the same scheme and host as the sign-in configuration for the model's
    // service origin, so the two cannot differ.
    const auto configuration = signInConfiguration(model.ports().serviceOrigin);
    return std::make_unique<corvanecallbackrouter::CallbackRouter>(
        runtimeDirectory, configuration.callbackScheme, configuration.callbackHost,
        std::make_shared<QtMainThreadExecutor>(), std::move(signInCallback), deepLinkHandler(&model));
}

}  // namespace tarnelplatform
