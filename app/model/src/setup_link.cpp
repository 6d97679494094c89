/*
 * Parses a setup link: host "new" starts a new setup, and host "reinstall" needs a "tarnel" query
 * item holding an ID; anything else gives no link.
 */
#include "tarnelapp/setup_link.h"

#include <re2/re2.h>

#include "tarnelsetup/text.h"
#include "tarnelsetup/url.h"

namespace tarnelapp {

std::optional<SetupLink> parseSetupLink(const QString& text) {
    const auto url = tarnelsetup::URL::parse(text.toStdString());
    // A missing scheme or any other scheme is refused.
    if (!url || url->scheme() != std::optional<std::string>(kLinkScheme)) return std::nullopt;
    const auto host = url->decodedHost();
    if (!host) return std::nullopt;
    if (*host == "new") return SetupLink{SetupLink::Kind::startNew, {}};
    if (*host != "reinstall") return std::nullopt;
    const auto items = url->queryItems();
    if (!items) return std::nullopt;
    const auto item =
        std::find_if(items->begin(), items->end(), [](const auto& i) { return i.name == "tarnel"; });
    if (item == items->end() || !item->value) return std::nullopt;
    // The whole value must match: "helper_" followed by 1 to 80 letters, digits, '_' or '-'.
    static const re2::RE2 kTarnelID("helper_[A-Za-z0-9_-]{1,80}");
    if (!tarnelsetup::fullMatch(*item->value, kTarnelID)) return std::nullopt;
    return SetupLink{SetupLink::Kind::reinstall, QString::fromStdString(*item->value)};
}

}  // namespace tarnelapp
