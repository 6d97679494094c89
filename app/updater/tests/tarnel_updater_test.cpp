// The update control's state machine, with the real update mechanism; nothing here fetches a feed.
#include "tarnelupdater/tarnel_updater.h"

#include <gtest/gtest.h>

#include "tarnelupdater/build_updater.h"

namespace tarnelupdater {
namespace {

// Serves as both the build's required feed URL and the one in validInfo, so the two match exactly.
const QString kFeedURL = QStringLiteral("https://corvane.example/tarnel-setup/updates/appcast.xml");
const QString kKey = QStringLiteral("z1aBDmfHqet5XvabYJ6kKU7f6uXk6zfQJVMkv6h3kyY=");
const QString kNotStarted = QStringLiteral("Updates have not started.");
const QString kTestSession = QStringLiteral("Updates are turned off in test sessions.");
const QString kNoKey = QStringLiteral("This build has no update signing key.");
const QString kRunning = QStringLiteral("An update check is already running.");
const QString kInvitation = QStringLiteral("Look for a signed Tarnel Setup update.");

QVariantMap validInfo() {
    return {{kUpdateFeedURLKey, kFeedURL}, {kUpdatePublicKeyKey, kKey}};
}

// Makes real controllers and counts them.
struct CountingFactory {
    int made = 0;

    // Wraps the real factory for version 1.0.0 and bumps made on each call. It captures this, so
    // the CountingFactory must outlive any updater that uses it.
    TarnelUpdater::ControllerFactory factory() {
        return [this, make = controllerFactory(*AppVersion::parse("1.0.0"))](
                   const UpdateConfiguration& configuration) {
            ++made;
            return make(configuration);
        };
    }
};

TEST(TarnelUpdaterTest, BeforeStartNoCheckCanStart) {
    CountingFactory controllers;
    TarnelUpdater updater({"CorvaneTarnelSetup"}, validInfo(), kFeedURL, controllers.factory());
    // Before start() no controller exists, so the command is disabled and a check request creates
    // nothing.
    EXPECT_FALSE(updater.canCheckForUpdates());
    EXPECT_EQ(updater.unavailableReason(), kNotStarted);
    EXPECT_EQ(updater.helpText(), kNotStarted);
    EXPECT_EQ(updater.controller(), nullptr);
    updater.checkForUpdates();
    EXPECT_EQ(controllers.made, 0);
}

TEST(TarnelUpdaterTest, StartDecidesOnceWhetherUpdatesRun) {
    const struct {
        const char* name;
        QStringList arguments;
        QVariantMap info;
        bool started;
        QString help;
    } rows[] = {
        {"valid build", {"CorvaneTarnelSetup"}, validInfo(), true, kInvitation},
        {"test session",
         {"CorvaneTarnelSetup", "--fixture-origin", "https://127.0.0.1:1"},
         validInfo(),
         false,
         kTestSession},
        {"test session wins over a missing key",
         {"CorvaneTarnelSetup", "--fixture-origin"},
         {},
         false,
         kTestSession},
        {"no information", {"CorvaneTarnelSetup"}, {}, false, kNoKey},
        {"no key", {"CorvaneTarnelSetup"}, {{kUpdateFeedURLKey, kFeedURL}}, false, kNoKey},
        {"key of 31 bytes",
         {"CorvaneTarnelSetup"},
         {{kUpdateFeedURLKey, kFeedURL},
          {kUpdatePublicKeyKey, "z1aBDmfHqet5XvabYJ6kKU7f6uXk6zfQJVMkv6h3kw=="}},
         false,
         kNoKey},
        {"key of 33 bytes",
         {"CorvaneTarnelSetup"},
         {{kUpdateFeedURLKey, kFeedURL},
          {kUpdatePublicKeyKey, "z1aBDmfHqet5XvabYJ6kKU7f6uXk6zfQJVMkv6h3kyYA"}},
         false,
         kNoKey},
        {"key with a line break",
         {"CorvaneTarnelSetup"},
         {{kUpdateFeedURLKey, kFeedURL}, {kUpdatePublicKeyKey, kKey.left(22) + "\n" + kKey.mid(22)}},
         false,
         kNoKey},
        {"feed URL with a trailing slash",
         {"CorvaneTarnelSetup"},
         {{kUpdateFeedURLKey, kFeedURL + "/"}, {kUpdatePublicKeyKey, kKey}},
         false,
         kNoKey},
    };
    // The test-session argument decides before the configuration is read, so the bare
    // --fixture-origin row with empty info still reports a test session and not a missing key. The
    // trailing-slash row fails because the feed URL must equal kFeedURL exactly. Each malformed
    // key is expected to be treated like a missing one.
    for (const auto& row : rows) {
        CountingFactory controllers;
        TarnelUpdater updater(row.arguments, row.info, kFeedURL, controllers.factory());
        // Called twice to show the decision is made only once, with at most one controller per
        // updater.
        updater.start();
        updater.start();
        EXPECT_EQ(controllers.made, row.started ? 1 : 0) << row.name;
        EXPECT_EQ(updater.controller() != nullptr, row.started) << row.name;
        EXPECT_EQ(updater.canCheckForUpdates(), row.started) << row.name;
        // Once running, unavailableReason gives the text for a check in progress, while helpText
        // still invites a check.
        EXPECT_EQ(updater.unavailableReason(), row.started ? kRunning : row.help) << row.name;
        EXPECT_EQ(updater.helpText(), row.help) << row.name;
    }
}

TEST(TarnelUpdaterTest, StartingTwiceKeepsTheOneController) {
    CountingFactory controllers;
    TarnelUpdater updater({"CorvaneTarnelSetup"}, validInfo(), kFeedURL, controllers.factory());
    int controllerChanges = 0;
    // Counts controllerChanged, which must fire for the first start and not for the second.
    QObject::connect(&updater, &TarnelUpdater::controllerChanged, [&] { ++controllerChanges; });
    updater.start();
    UpdateController* const first = updater.controller();
    updater.start();
    EXPECT_EQ(controllers.made, 1);
    EXPECT_EQ(updater.controller(), first);
    EXPECT_EQ(controllerChanges, 1);
}

TEST(TarnelUpdaterTest, TheBuildsUpdaterHonoursTheTestSessionArgument) {
    // makeBuildUpdater reads the same argument list, so a test-session argument keeps its start()
    // from making a controller.
    const auto updater = makeBuildUpdater({"CorvaneTarnelSetup", "--fixture-origin", "https://127.0.0.1:1"});
    updater->start();
    EXPECT_EQ(updater->unavailableReason(), kTestSession);
    EXPECT_EQ(updater->controller(), nullptr);
}

// The build's default feed URL is the one its service origin requires, so a key is all a release build adds.
TEST(TarnelUpdaterTest, TheBuildsFeedURLIsTheRequiredOne) {
    // The build info's own feed URL is checked against the required one; kKey is then inserted so
    // that the URL is the only part under test.
    QVariantMap info = buildUpdateInfo();
    EXPECT_EQ(info.value(kUpdateFeedURLKey).toString(), buildRequiredFeedURL());
    info.insert(kUpdatePublicKeyKey, kKey);
    EXPECT_TRUE(hasUpdateConfiguration(info, buildRequiredFeedURL()));
}

}  // namespace
}  // namespace tarnelupdater
