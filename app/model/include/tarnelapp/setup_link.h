// SetupLink: what a link of the application's own scheme asks for, read from the link's raw text.
//
// Only the exact scheme "corvane-tarnel-setup" counts (letter case too, so the raw text is read rather than a
// parsed URL that lower-cases it). Host "new" starts a new Tarnel; host "reinstall" needs a query whose first
// "tarnel" item holds an id of the form "helper_" and 1 to 80 of [A-Za-z0-9_-], matched against the whole
// decoded value, so a trailing line break is refused. Everything else is no link. Pure; any thread.
#pragma once

#include <QString>
#include <optional>

namespace tarnelapp {

inline constexpr const char* kLinkScheme = "corvane-tarnel-setup";

struct SetupLink {
    enum class Kind { startNew, reinstall };
    Kind kind = Kind::startNew;
    // The Tarnel to reinstall (reinstall only).
    QString tarnelID;

    bool operator==(const SetupLink&) const = default;
};

std::optional<SetupLink> parseSetupLink(const QString& text);

}  // namespace tarnelapp
