/*
 * Tests the updater's configuration rules. The feed URL must be the origin followed by a fixed
 * path. An information map counts only when it holds that exact URL as a string and a 32-byte
 * base64 key as a string. Only the exact `--fixture-origin` option marks a test session. The table
 * tests run every row through one call and stream the row's name, so a failing case names itself.
 */
#include "tarnelupdater/update_configuration.h"

#include <gtest/gtest.h>

#include <QUrl>

namespace tarnelupdater {
namespace {

const QString kOrigin = QStringLiteral("https://corvane.example");
const QString kFeedURL = QStringLiteral("https://corvane.example/tarnel-setup/updates/appcast.xml");
const QString kKey = QStringLiteral("z1aBDmfHqet5XvabYJ6kKU7f6uXk6zfQJVMkv6h3kyY=");

// Builds an information map for a row. A default-constructed QVariant (`{}`) is invalid and leaves
// its entry out, so `info({}, kKey)` holds only the key and `info(kFeedURL, {})` holds only the
// URL.
QVariantMap info(QVariant feedURL, QVariant key) {
    QVariantMap map;
    if (feedURL.isValid()) map.insert(kUpdateFeedURLKey, feedURL);
    if (key.isValid()) map.insert(kUpdatePublicKeyKey, key);
    return map;
}

TEST(UpdateConfigurationTest, TheRequiredFeedURLIsTheOriginAndTheFeedPath) {
    EXPECT_EQ(requiredFeedURL(kOrigin), kFeedURL);
}

TEST(UpdateConfigurationTest, NeedsTheExactFeedURLAndA32ByteKey) {
    const struct {
        const char* name;
        QVariantMap info;
        bool valid;
    } rows[] = {
        {"feed URL and key", info(kFeedURL, kKey), true},
        {"other keys beside them",
         [] {
             // Extra entries beside the two updater keys must not affect the check.
             auto map = info(kFeedURL, kKey);
             map.insert("CFBundleName", "Tarnel Setup");
             return map;
         }(),
         true},
        {"empty information", {}, false},
        {"feed URL missing", info({}, kKey), false},
        {"feed URL with a trailing slash", info(kFeedURL + "/", kKey), false},
        {"feed URL in other case", info(kFeedURL.toUpper(), kKey), false},
        {"feed URL of another origin",
         info("https://elsewhere.example/tarnel-setup/updates/appcast.xml", kKey), false},
        {"feed URL not a string", info(QUrl(kFeedURL), kKey), false},
        {"key missing", info(kFeedURL, {}), false},
        {"key of 31 bytes", info(kFeedURL, "z1aBDmfHqet5XvabYJ6kKU7f6uXk6zfQJVMkv6h3kw=="), false},
        {"key of 33 bytes", info(kFeedURL, "z1aBDmfHqet5XvabYJ6kKU7f6uXk6zfQJVMkv6h3kyYA"), false},
        {"key with a line break", info(kFeedURL, kKey.left(20) + "\n" + kKey.mid(20)), false},
        {"key with a trailing line break", info(kFeedURL, kKey + "\n"), false},
        {"key empty", info(kFeedURL, ""), false},
        {"key as bytes, not a string", info(kFeedURL, kKey.toUtf8()), false},
    };
    // Each row's result must equal its expected flag; `<< row.name` labels any mismatch.
    for (const auto& row : rows) {
        EXPECT_EQ(hasUpdateConfiguration(row.info, kFeedURL), row.valid) << row.name;
    }
    // Reading the valid map must give a configuration whose key bytes equal those from decoding
    // kKey directly, so the reader decodes the same way as UpdatePublicKey::fromBase64.
    const auto configuration = readUpdateConfiguration(info(kFeedURL, kKey), kFeedURL);
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->feedURL, kFeedURL);
    EXPECT_EQ(configuration->publicKey.bytes(), UpdatePublicKey::fromBase64(kKey.toStdString())->bytes());
}

TEST(UpdateConfigurationTest, TheFixtureOriginArgumentMarksATestSession) {
    const struct {
        const char* name;
        QStringList arguments;
        bool testSession;
    } rows[] = {
        {"no arguments", {}, false},
        {"program only", {"CorvaneTarnelSetup"}, false},
        {"argument alone", {"CorvaneTarnelSetup", "--fixture-origin", "https://127.0.0.1:8443"}, true},
        {"argument with =", {"CorvaneTarnelSetup", "--fixture-origin=https://127.0.0.1:8443"}, true},
        {"argument last", {"CorvaneTarnelSetup", "--appearance", "dark", "--fixture-origin"}, true},
        {"other case", {"CorvaneTarnelSetup", "--Fixture-Origin"}, false},
        {"longer option", {"CorvaneTarnelSetup", "--fixture-origins"}, false},
        {"value of another option", {"CorvaneTarnelSetup", "--note=--fixture-origin"}, false},
        {"another fixture option", {"CorvaneTarnelSetup", "--fixture-ca", "ca.pem"}, false},
    };
    // The option counts alone, with `=value`, or as the last argument with no value. It fails in
    // other case, as a longer name, inside another option's value, or as a different fixture
    // option.
    for (const auto& row : rows) EXPECT_EQ(isTestSession(row.arguments), row.testSession) << row.name;
}

}  // namespace
}  // namespace tarnelupdater
