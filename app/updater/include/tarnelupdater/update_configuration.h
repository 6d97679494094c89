// What the build must carry before updates may run, and whether this process is a test session.
//
// The build's update information is a string-keyed map (the application's "Info" values) holding the feed URL
// under kUpdateFeedURLKey and the Base64 of the 32-byte Ed25519 feed key under kUpdatePublicKeyKey. It is
// valid only when the feed URL equals, as an exact string, the service's origin followed by kUpdateFeedPath,
// and the key decodes as standard Base64 (no white space, no line break) to exactly 32 bytes. Pure and
// thread-safe.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "tarnelupdater/update_public_key.h"

namespace tarnelupdater {

inline constexpr char kUpdateFeedURLKey[] = "TarnelUpdateFeedURL";
inline constexpr char kUpdatePublicKeyKey[] = "TarnelUpdatePublicKey";
inline constexpr char kUpdateFeedPath[] = "/tarnel-setup/updates/appcast.xml";
// The process argument that marks a test session (the application then talks to a fixture service).
inline constexpr char kTestSessionArgument[] = "--fixture-origin";

struct UpdateConfiguration {
    QString feedURL;
    UpdatePublicKey publicKey;
};

// The feed URL a build for the service at `serviceOrigin` ("https://host[:port]") must name.
QString requiredFeedURL(const QString& serviceOrigin);

// The configuration held by `info`, or no value when it is not a valid one (checked in this order: an empty
// map, the feed URL, the key).
std::optional<UpdateConfiguration> readUpdateConfiguration(const QVariantMap& info,
                                                           const QString& requiredFeedURL);
bool hasUpdateConfiguration(const QVariantMap& info, const QString& requiredFeedURL);

// True when any of the process `arguments` equals kTestSessionArgument or starts with it followed by "=".
bool isTestSession(const QStringList& arguments);

}  // namespace tarnelupdater
