/*
 * Builds TarnelUpdater objects in the states the Quick tests name and owns them as QObject
 * children. Servers holds one test certificate authority, one signing key and two HTTPS feed
 * servers that trust that authority. The newer server answers with a signed feed offering 1.1.0,
 * and the silent server stalls every request. Each updater's configuration points at one of the
 * two servers, with current version 1.0.0.
 */
#include "updater_fixtures.h"

#include "feed_signing.h"
#include "tarneltesting/https_test_server.h"

namespace tarnelupdater {
namespace {

using tarneltesting::HTTPSTestServer;

const char kReleasePage[] = "https://corvane.example/tarnel-setup/releases/1.1.0";

}  // namespace

struct UpdaterFixtures::Servers {
    // Declared before the servers, which take it by reference, so it is built before them and
    // destroyed after them.
    tarneltesting::TestCertificateAuthority authority;
    TestSigningKey key;
    HTTPSTestServer newer{authority};
    HTTPSTestServer silent{authority};

    Servers() {
        newer.route("GET", kUpdateFeedPath, [this](const httplib::Request&, httplib::Response& response) {
            HTTPSTestServer::respond(response, 200, key.signedFeed(feedDocument("1.1.0", kReleasePage)));
        });
        silent.route("GET", kUpdateFeedPath,
                     [this](const httplib::Request&, httplib::Response&) { silent.stall(); });
    }
};

UpdaterFixtures::UpdaterFixtures() : servers_(std::make_unique<Servers>()) {}

// The silent server stops first, which ends a check stalled on it; each updater then waits for its check.
UpdaterFixtures::~UpdaterFixtures() {
    servers_->silent.stop();
    qDeleteAll(findChildren<TarnelUpdater*>(Qt::FindDirectChildrenOnly));
}

TarnelUpdater* UpdaterFixtures::updater(const QString& state) {
    // Any state other than silentFeed uses the newer server, including the states that never start
    // a check.
    const HTTPSTestServer& server = state == QLatin1String("silentFeed") ? servers_->silent : servers_->newer;
    const QString feedURL = QString::fromStdString(server.origin()) + kUpdateFeedPath;
    // This feed URL equals the required one passed below, so the configuration is accepted unless
    // the key is removed.
    QVariantMap info{{kUpdateFeedURLKey, feedURL},
                     {kUpdatePublicKeyKey, QString::fromStdString(servers_->key.publicKeyBase64())}};
    if (state == QLatin1String("noKey")) info.remove(kUpdatePublicKeyKey);
    QStringList arguments{QStringLiteral("CorvaneTarnelSetup")};
    if (state == QLatin1String("testSession")) arguments << QStringLiteral("--fixture-origin") << feedURL;

    auto* updater =
        new TarnelUpdater(arguments, info, feedURL,
                          controllerFactory(*AppVersion::parse("1.0.0"),
                                            tarnelsetup::TransportTrust{servers_->authority.caFile(), {}}),
                          this);
    if (state != QLatin1String("notStarted")) updater->start();
    return updater;
}

QString UpdaterFixtures::releasePage() const {
    return QString::fromLatin1(kReleasePage);
}

}  // namespace tarnelupdater
