// The update control end to end: the state machine over the real update mechanism, checking a signed feed
// served over real HTTPS on 127.0.0.1.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "feed_signing.h"
#include "tarneltesting/https_test_server.h"
#include "tarnelupdater/tarnel_updater.h"

namespace tarnelupdater {
namespace {

using tarneltesting::HTTPSTestServer;

// Each test gets a started updater whose configuration points at the test's own HTTPS server,
// trusts only the test authority and runs at version 1.0.0.
class TarnelUpdaterCheckTest : public ::testing::Test {
  protected:
    TarnelUpdaterCheckTest() { updater_.start(); }

    QString feedURL() const { return QString::fromStdString(server_.origin()) + kUpdateFeedPath; }

    QVariantMap info() const {
        return {{kUpdateFeedURLKey, feedURL()},
                {kUpdatePublicKeyKey, QString::fromStdString(key_.publicKeyBase64())}};
    }

    TarnelUpdater::ControllerFactory factory() {
        return controllerFactory(*AppVersion::parse("1.0.0"),
                                 tarnelsetup::TransportTrust{authority_.caFile(), {}});
    }

    // Replaces the feed route. The body is copied into the handler, so a later row can serve a
    // different body from the same server.
    void serve(std::string body) {
        server_.route("GET", kUpdateFeedPath, [body](const httplib::Request&, httplib::Response& response) {
            HTTPSTestServer::respond(response, 200, body);
        });
    }

    // Starts a check from the command and waits for its result.
    void checkAndWait() {
        // The spy is attached before the command, so the queued checkFinished cannot be missed. An
        // ASSERT inside a void helper only returns from the helper, which is why callers wrap this
        // in ASSERT_NO_FATAL_FAILURE.
        QSignalSpy finished(updater_.controller(), &UpdateController::checkFinished);
        updater_.checkForUpdates();
        ASSERT_TRUE(finished.wait(60000));
    }

    tarneltesting::TestCertificateAuthority authority_;
    HTTPSTestServer server_{authority_};
    TestSigningKey key_;
    // Declared last because its initializer calls info(), feedURL() and factory(), which read
    // authority_, server_ and key_; those must already be built.
    TarnelUpdater updater_{{"CorvaneTarnelSetup"}, info(), feedURL(), factory()};
};

TEST_F(TarnelUpdaterCheckTest, ANewerSignedVersionIsOfferedWithItsPage) {
    serve(key_.signedFeed(feedDocument("1.1.0", "https://corvane.example/releases/1.1.0")));
    ASSERT_NO_FATAL_FAILURE(checkAndWait());
    const UpdateController& controller = *updater_.controller();
    EXPECT_TRUE(controller.hasOffer());
    EXPECT_EQ(controller.offeredVersion(), "1.1.0");
    EXPECT_EQ(controller.offerURL(), "https://corvane.example/releases/1.1.0");
    EXPECT_EQ(controller.statusText(), "Tarnel Setup 1.1.0 is available.");
    EXPECT_TRUE(updater_.canCheckForUpdates());
    EXPECT_EQ(updater_.helpText(), "Look for a signed Tarnel Setup update.");
}

TEST_F(TarnelUpdaterCheckTest, AFeedThatFailsItsCheckOffersNothingAndSaysWhy) {
    const TestSigningKey other;
    // Index 100 is past the 88-character signature and its line break, at document position 11.
    // The "one byte changed" row therefore turns "https" into "httXs" inside the signed document,
    // and the signature no longer matches.
    const std::string good = key_.signedFeed(feedDocument("1.1.0"));
    const struct {
        const char* name;
        std::string body;
        QString status;
    } rows[] = {
        {"one byte changed", good.substr(0, 100) + "X" + good.substr(101),
         "The update feed is not signed with this build's update key, so it was ignored."},
        {"wrong key", other.signedFeed(feedDocument("1.1.0")),
         "The update feed is not signed with this build's update key, so it was ignored."},
        {"same version", key_.signedFeed(feedDocument("1.0.0")), "Tarnel Setup 1.0.0 is the newest version."},
        {"older version", key_.signedFeed(feedDocument("0.1")), "Tarnel Setup 1.0.0 is the newest version."},
    };
    // All rows reuse one updater, so each check must replace the previous result, including an
    // earlier row's failure message.
    for (const auto& row : rows) {
        serve(row.body);
        ASSERT_NO_FATAL_FAILURE(checkAndWait()) << row.name;
        const UpdateController& controller = *updater_.controller();
        EXPECT_FALSE(controller.hasOffer()) << row.name;
        EXPECT_EQ(controller.offeredVersion(), "") << row.name;
        EXPECT_EQ(controller.offerURL(), "") << row.name;
        EXPECT_EQ(controller.statusText(), row.status) << row.name;
        EXPECT_TRUE(updater_.canCheckForUpdates()) << row.name;
    }
}

TEST_F(TarnelUpdaterCheckTest, WhileACheckRunsTheCommandIsDisabledAndSaysSo) {
    // The handler stalls, holding the check open until server_.stop().
    server_.route("GET", kUpdateFeedPath,
                  [this](const httplib::Request&, httplib::Response&) { server_.stall(); });
    QSignalSpy finished(updater_.controller(), &UpdateController::checkFinished);
    updater_.checkForUpdates();
    EXPECT_FALSE(updater_.canCheckForUpdates());
    EXPECT_EQ(updater_.helpText(), "An update check is already running.");
    EXPECT_EQ(updater_.controller()->statusText(), "Checking for updates…");
    // Both further commands, one through the updater and one sent straight to the controller, must
    // be ignored while the check runs. The single checkFinished and at most one request below show
    // this.
    updater_.checkForUpdates();
    updater_.controller()->checkForUpdates();

    server_.stop();
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(finished.count(), 1);
    // Stopping the server makes the check fail as unreachable, and the command becomes available
    // again.
    EXPECT_LE(server_.requestCount(), 1u);
    EXPECT_TRUE(updater_.canCheckForUpdates());
    EXPECT_EQ(updater_.helpText(), "Look for a signed Tarnel Setup update.");
    EXPECT_EQ(updater_.controller()->statusText(),
              "The update feed could not be reached. Check your connection and try again.");
}

}  // namespace
}  // namespace tarnelupdater
