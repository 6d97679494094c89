// The application's command line: links of the application's scheme to open, the appearance override, and
// the test and demo seam (--fixture-origin ORIGIN, and only with it --fixture-ca FILE, --fixture-catalog
// FILE,
// --fixture-payload DIR). Parsing is pure; reading the catalog file is readFixtureCatalog's. Any thread.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "tarnelsetup/ubuntu_image.h"

namespace tarnelsetup::ui {

struct LaunchOptions {
    // An https origin without path, query, fragment or user; the service origin of a test session.
    std::optional<QString> fixtureOrigin;
    std::optional<QString> fixtureCA;
    std::optional<QString> fixtureCatalog;
    std::optional<QString> fixturePayload;
    // "light" or "dark".
    std::optional<QString> appearance;
    // Arguments that are not options: links of the application's scheme (anything else is dropped).
    QStringList links;
};

struct LaunchParse {
    std::optional<LaunchOptions> options;
    // Why the arguments were refused (usage error), when options is absent.
    QString error;
};

// `arguments` without the program name. Each option takes its value as the next argument or after "=".
LaunchParse parseLaunchArguments(const QStringList& arguments);

// The catalog at `file` in the command-line tool's JSON form (at most 1 MiB); none when unreadable or
// invalid.
std::optional<std::vector<tarnelsetup::UbuntuImage>> readFixtureCatalog(const QString& file);

}  // namespace tarnelsetup::ui
