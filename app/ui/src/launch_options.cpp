/*
 * Parses command-line arguments into LaunchOptions and reads a fixture image catalog from a file.
 * Arguments without a leading "--" are kept only if they use the corvane-tarnel-setup: scheme.
 * Each "--" argument must match a valued option, given as "--name value" or "--name=value". Rules
 * that involve several options are checked after the loop. The first problem found returns no
 * options and an error text.
 */
#include "tarnelsetupui/launch_options.h"

#include <system_error>

#include "tarnelsetup/file_io.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/url.h"

namespace tarnelsetup::ui {
namespace {

// Catalog files over 1 MiB are rejected.
constexpr std::size_t kMaxCatalogBytes = 1024 * 1024;

bool isServiceOrigin(const QString& text) {
    const auto url = tarnelsetup::URL::parse(text.toStdString());
    if (!url || url->lowercaseScheme() != "https") return false;
    const auto host = url->host();
    if (!host || host->empty()) return false;
    // The origin must use https with a non-empty host, and must have no user info, query, fragment
    // or path.
    return !url->user() && !url->query() && !url->fragment() && url->path().empty();
}

bool isLink(const QString& text) {
    // A case-insensitive match on the link scheme's prefix.
    return text.startsWith(QLatin1String("corvane-tarnel-setup:"), Qt::CaseInsensitive);
}

}  // namespace

LaunchParse parseLaunchArguments(const QStringList& arguments) {
    LaunchOptions options;
    // Each option that takes a value, with a pointer to the LaunchOptions member it fills.
    const struct {
        const char* name;
        std::optional<QString> LaunchOptions::*field;
    } valued[] = {{"--fixture-origin", &LaunchOptions::fixtureOrigin},
                  {"--fixture-ca", &LaunchOptions::fixtureCA},
                  {"--fixture-catalog", &LaunchOptions::fixtureCatalog},
                  {"--fixture-payload", &LaunchOptions::fixturePayload},
                  {"--appearance", &LaunchOptions::appearance}};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!argument.startsWith(QLatin1String("--"))) {
            // Other arguments that are not options are dropped without an error.
            if (isLink(argument)) options.links.append(argument);
            continue;
        }
        bool known = false;
        for (const auto& option : valued) {
            const QString name = QString::fromLatin1(option.name);
            std::optional<QString> value;
            if (argument == name) {
                // A bare option name as the last argument has no value to take.
                if (i + 1 >= arguments.size()) return {std::nullopt, name + QStringLiteral(" needs a value")};
                // The next argument is taken as the value even if it starts with "--".
                value = arguments.at(++i);
            } else if (argument.startsWith(name + QLatin1Char('='))) {
                value = argument.mid(name.size() + 1);
            } else {
                continue;
            }
            // Empty values, from "--name=" or an empty next argument, are rejected.
            if (value->isEmpty()) return {std::nullopt, name + QStringLiteral(" needs a value")};
            // A repeated option overwrites the earlier value.
            options.*(option.field) = *value;
            known = true;
            break;
        }
        if (!known) return {std::nullopt, QStringLiteral("unknown option ") + argument};
    }
    // The other fixture options are only accepted together with --fixture-origin.
    if (!options.fixtureOrigin && (options.fixtureCA || options.fixtureCatalog || options.fixturePayload)) {
        return {std::nullopt, QStringLiteral("--fixture-ca, --fixture-catalog and --fixture-payload need "
                                             "--fixture-origin")};
    }
    if (options.fixtureOrigin && !isServiceOrigin(*options.fixtureOrigin)) {
        return {std::nullopt, QStringLiteral("--fixture-origin takes an https origin")};
    }
    if (options.appearance && *options.appearance != QLatin1String("light") &&
        *options.appearance != QLatin1String("dark")) {
        return {std::nullopt, QStringLiteral("--appearance takes light or dark")};
    }
    return {options, {}};
}

std::optional<std::vector<tarnelsetup::UbuntuImage>> readFixtureCatalog(const QString& file) {
    try {
        // Reads one byte past the limit, so an oversized file shows up through its length.
        const std::string text = tarnelsetup::readFileBytes(file.toStdString(), kMaxCatalogBytes + 1);
        if (text.size() > kMaxCatalogBytes) return std::nullopt;
        auto catalog = tarnelsetup::catalogFromJSON(tarnelsetup::parseJSON(text));
        // An empty catalog is treated like a failed read.
        if (catalog.empty()) return std::nullopt;
        return catalog;
    } catch (const tarnelsetup::JSONDecodingError&) {
        return std::nullopt;
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

}  // namespace tarnelsetup::ui
