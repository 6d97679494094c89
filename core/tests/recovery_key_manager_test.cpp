#include "tarnelsetup/recovery_key_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "recovery_key_fixtures.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/setup_failure.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;
using namespace recovery_key_fixtures;
using tarneltesting::TempDir;

const std::string kAccount = "ticket_0123-abcd";

using Fixture = ManagerFixture;

TEST(RecoveryKeyManagerTest, AccountIsCheckedBeforeAnyStoreCall) {
    struct Row {
        const char* name;
        std::string account;
        bool accepted;
    };
    const std::vector<Row> rows{
        {"8 characters", "abcdEF_-", true},
        {"100 characters", std::string(100, '7'), true},
        {"7 characters", "abcdEF_", false},
        {"101 characters", std::string(101, 'a'), false},
        {"a dot", "abcd.efgh", false},
        {"only a dot", ".", false},
        {"trailing newline", "abcdefgh\n", false},
        {"a space", "abcd efgh", false},
        {"non-ASCII letter", "abcdefg\u00e9", false},
        {"empty", "", false},
    };
    for (const auto& row : rows) {
        Fixture f;
        const fs::path output = f.dir / "exported";
        // A stored pair, so an accepted account never reaches ssh-keygen here.
        if (row.accepted) f.store->write(row.account, blobOf(publicKeyLine(), privateKeyOfSize(400)));
        const std::vector<std::pair<const char*, std::function<void()>>> operations{
            {"load", [&] { f.manager.load(row.account); }},
            {"loadOrCreatePublicKey", [&] { f.manager.loadOrCreatePublicKey(row.account); }},
            {"exportPrivateKey", [&] { f.manager.exportPrivateKey(row.account, output); }},
        };
        for (const auto& [operation, run] : operations) {
            const int callsBefore = f.store->calls();
            const Outcome outcome = outcomeOf(run);
            if (row.accepted) {
                EXPECT_EQ(outcome.kind, "ok") << row.name << " / " << operation;
                EXPECT_GT(f.store->calls(), callsBefore) << row.name << " / " << operation;
            } else {
                EXPECT_EQ(outcome.kind, "invalidConfiguration") << row.name << " / " << operation;
                EXPECT_EQ(f.store->calls(), callsBefore) << row.name << " / " << operation;
                EXPECT_FALSE(fs::exists(f.workspace)) << row.name << " / " << operation;
            }
        }
        if (!row.accepted) {
            EXPECT_FALSE(fs::exists(output)) << row.name;
        }
        EXPECT_NO_THROW(RecoveryKeyManager::validateAccount(row.accepted ? row.account : "abcdefgh"))
            << row.name;
    }
}

TEST(RecoveryKeyManagerTest, StoredMaterialChecks) {
    const std::string goodPublic = publicKeyLine();
    const std::string goodPrivate = privateKeyOfSize(411);
    // A blob padded with an ignored key to an exact size.
    auto blobOfSize = [&](std::size_t size) {
        const std::string base = "{\"publicKey\":\"" + goodPublic + "\",\"privateKey\":\"" +
                                 encodeBase64(goodPrivate) + "\",\"padding\":\"\"}";
        std::string blob = base;
        blob.insert(blob.size() - 2, std::string(size - base.size(), 'p'));
        return blob;
    };
    std::string notUTF8 = privateKeyOfSize(400);
    notUTF8[100] = '\xff';

    struct Row {
        const char* name;
        std::string blob;
        std::string expected;
    };
    const std::vector<Row> rows{
        {"a pair as ssh-keygen writes it", blobOf(goodPublic, goodPrivate), "ok"},
        {"blob of 32768 bytes", blobOfSize(32768), "ok"},
        {"blob of 32769 bytes", blobOfSize(32769), "unavailable"},
        {"private key of 63 bytes", blobOf(goodPublic, privateKeyOfSize(63)), "unavailable"},
        {"private key of 64 bytes (too short for its end marker)", blobOf(goodPublic, privateKeyOfSize(64)),
         "unavailable"},
        {"private key of 16384 bytes", blobOf(goodPublic, privateKeyOfSize(16384)), "ok"},
        {"private key of 16385 bytes", blobOf(goodPublic, privateKeyOfSize(16385)), "unavailable"},
        {"CRLF after the begin marker",
         blobOf(goodPublic,
                "-----BEGIN OPENSSH PRIVATE KEY-----\r\n" + privateKeyOfSize(400).substr(kBeginLine.size())),
         "unavailable"},
        {"no end marker", blobOf(goodPublic, kBeginLine + secretBody() + std::string(100, 'S') + "\n"),
         "unavailable"},
        {"text before the begin marker", blobOf(goodPublic, "x" + privateKeyOfSize(400)), "unavailable"},
        {"trailing blank lines", blobOf(goodPublic, privateKeyOfSize(400, "\n\n \n\r\n")), "ok"},
        {"not UTF-8", blobOf(goodPublic, notUTF8), "unavailable"},
        {"bad public key", blobOf("ssh-rsa AAAA Corvane Tarnel owner recovery", goodPrivate),
         "invalidConfiguration"},
        {"empty blob", "", "decodingError"},
        {"not JSON", "secret: " + goodPrivate, "decodingError"},
        {"JSON array", "[]", "decodingError"},
        {"no privateKey", "{\"publicKey\":\"" + goodPublic + "\"}", "decodingError"},
        {"privateKey not Base64",
         "{\"publicKey\":\"" + goodPublic + "\",\"privateKey\":\"" + secretBody() + "!\"}", "decodingError"},
        {"privateKey not a string", "{\"publicKey\":\"" + goodPublic + "\",\"privateKey\":7}",
         "decodingError"},
    };
    for (const auto& row : rows) {
        Fixture f;
        f.store->write(kAccount, row.blob);
        const Outcome outcome = outcomeOf([&] { f.manager.load(kAccount); });
        EXPECT_EQ(outcome.kind, row.expected) << row.name;
        EXPECT_EQ(outcome.message.find(secretBody()), std::string::npos) << row.name;
        EXPECT_EQ(outcome.message.find(goodPublic), std::string::npos) << row.name;
    }
}

TEST(RecoveryKeyManagerTest, PrivateKeyChecksInOrder) {
    using enum RecoveryKeyManager::PrivateKeyCheck;
    std::string shortNotUTF8 = privateKeyOfSize(63);
    shortNotUTF8[50] = '\xff';
    struct Row {
        const char* name;
        std::string privateKey;
        RecoveryKeyManager::PrivateKeyCheck expected;
    };
    const std::vector<Row> rows{
        {"63 bytes", privateKeyOfSize(63), wrongLength},
        {"64 bytes passes the length test", privateKeyOfSize(64), noEndMarker},
        {"16384 bytes", privateKeyOfSize(16384), passed},
        {"16385 bytes", privateKeyOfSize(16385), wrongLength},
        {"length before UTF-8", shortNotUTF8, wrongLength},
        {"not UTF-8", privateKeyOfSize(64).replace(50, 1, "\xff"), notUTF8},
        {"CRLF after the begin marker",
         "-----BEGIN OPENSSH PRIVATE KEY-----\r\n" + privateKeyOfSize(400).substr(kBeginLine.size()),
         noBeginMarker},
        {"no end marker", kBeginLine + std::string(100, 'S') + "\n", noEndMarker},
        {"end marker then blank lines", privateKeyOfSize(400, "\n\n\t\n\r\n  "), passed},
        {"text after the end marker", privateKeyOfSize(400, "\nx\n"), noEndMarker},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(RecoveryKeyManager::checkPrivateKey(row.privateKey), row.expected) << row.name;
    }
}

TEST(RecoveryKeyManagerTest, MaterialRoundTripsThroughItsJSONForm) {
    const RecoveryKeyManager::Material material{publicKeyLine(), privateKeyOfSize(411)};
    const std::string blob = RecoveryKeyManager::encodeMaterial(material);
    const nlohmann::json object = parseJSON(blob);
    EXPECT_EQ(object.size(), 2u);
    EXPECT_EQ(object.at("publicKey"), material.publicKey);
    EXPECT_EQ(object.at("privateKey"), encodeBase64(material.privateKey));
    EXPECT_EQ(RecoveryKeyManager::decodeMaterial(blob), material);
    Fixture f;
    f.store->write(kAccount, blob);
    EXPECT_EQ(f.manager.load(kAccount), material);
    EXPECT_EQ(f.manager.loadOrCreatePublicKey(kAccount), material.publicKey);
    EXPECT_EQ(f.store->writes, 1);
    EXPECT_FALSE(fs::exists(f.workspace));
}

TEST(RecoveryKeyManagerTest, MissingPairIsMissing) {
    Fixture f;
    EXPECT_EQ(outcomeOf([&] { f.manager.load(kAccount); }).kind, "missing");
    EXPECT_EQ(outcomeOf([&] { f.manager.exportPrivateKey(kAccount, f.dir / "out"); }).kind, "missing");
    EXPECT_FALSE(fs::exists(f.dir / "out"));
    EXPECT_FALSE(fs::exists(f.workspace));
}

TEST(RecoveryKeyManagerTest, ExportWritesANewPrivateFileOnly) {
    const std::string privateKey = privateKeyOfSize(411);
    struct Row {
        const char* name;
        std::function<void(const fs::path& dir, const fs::path& target)> prepare;
        std::string expected;
    };
    const std::vector<Row> rows{
        {"new path", [](const fs::path&, const fs::path&) {}, "ok"},
        {"existing file",
         [](const fs::path&, const fs::path& target) { tarneltesting::writeFile(target, "keep me"); },
         "outputExists"},
        {"dangling symbolic link",
         [](const fs::path& dir, const fs::path& target) { fs::create_symlink(dir / "nowhere", target); },
         "outputExists"},
        {"symbolic link to a file",
         [](const fs::path& dir, const fs::path& target) {
             tarneltesting::writeFile(dir / "victim", "keep me");
             fs::create_symlink(dir / "victim", target);
         },
         "outputExists"},
        {"existing folder", [](const fs::path&, const fs::path& target) { fs::create_directory(target); },
         "outputExists"},
        {"missing parent folder", [](const fs::path&, const fs::path&) {}, "unavailable"},
    };
    for (const auto& row : rows) {
        Fixture f;
        f.store->write(kAccount, blobOf(publicKeyLine(), privateKey));
        const fs::path target =
            std::string(row.name) == "missing parent folder" ? f.dir / "none" / "key" : f.dir / "key";
        row.prepare(f.dir.path(), target);
        const auto before = fs::symlink_status(target).type();
        const std::string linkBefore = fs::is_symlink(target) ? fs::read_symlink(target).string() : "";

        const Outcome outcome = outcomeOf([&] { f.manager.exportPrivateKey(kAccount, target); });
        EXPECT_EQ(outcome.kind, row.expected) << row.name;
        EXPECT_EQ(outcome.message.find(secretBody()), std::string::npos) << row.name;
        if (row.expected == "ok") {
            struct stat info {};
            ASSERT_EQ(::lstat(target.c_str(), &info), 0) << row.name;
            EXPECT_EQ(info.st_mode & 07777, 0600u) << row.name;
            EXPECT_TRUE(S_ISREG(info.st_mode)) << row.name;
            EXPECT_TRUE(tarneltesting::readFile(target) == privateKey) << row.name;
            continue;
        }
        EXPECT_EQ(fs::symlink_status(target).type(), before) << row.name;
        if (!linkBefore.empty()) {
            EXPECT_EQ(fs::read_symlink(target).string(), linkBefore) << row.name;
        }
        if (fs::is_regular_file(fs::symlink_status(target))) {
            EXPECT_EQ(tarneltesting::readFile(target), "keep me") << row.name;
        }
        EXPECT_FALSE(fs::exists(f.dir / "nowhere")) << row.name;
        if (fs::exists(f.dir / "victim")) {
            EXPECT_EQ(tarneltesting::readFile(f.dir / "victim"), "keep me") << row.name;
        }
    }
}

TEST(KeychainRecoverySecretStoreTest, KeepsOneItemPerAccountWithItsLabel) {
    auto keychain = std::make_shared<tarnelkeyring::InMemorySecretStore>();
    KeychainRecoverySecretStore store(std::string(KeychainRecoverySecretStore::defaultService), keychain);
    EXPECT_EQ(store.service(), "app.gocorvane.tarnel-setup.recovery");
    EXPECT_EQ(outcomeOf([&] { store.read(kAccount); }).kind, "missing");
    EXPECT_NO_THROW(store.remove(kAccount));

    store.write(kAccount, "first");
    EXPECT_EQ(outcomeOf([&] { store.write(kAccount, "second"); }).kind, "duplicate");
    EXPECT_EQ(store.read(kAccount), "first");
    EXPECT_EQ(keychain->label({"app.gocorvane.tarnel-setup.recovery", kAccount}),
              "Corvane Tarnel recovery \u00b7 " + kAccount);
    EXPECT_EQ(keychain->itemCount(), 1u);

    store.remove(kAccount);
    EXPECT_EQ(keychain->itemCount(), 0u);
}

// A keychain that cannot answer (no keyring, locked, ambiguous).
class UnavailableKeychain : public tarnelkeyring::SecretStore {
  public:
    tarnelkeyring::SecretReadResult copyMatching(const tarnelkeyring::SecretItemKey&) override { return {}; }
    tarnelkeyring::SecretStatus add(const tarnelkeyring::SecretItemKey&, std::string_view,
                                    std::string_view) override {
        return tarnelkeyring::SecretStatus::unavailable;
    }
    tarnelkeyring::SecretStatus update(const tarnelkeyring::SecretItemKey&, std::string_view) override {
        return tarnelkeyring::SecretStatus::unavailable;
    }
    tarnelkeyring::SecretStatus remove(const tarnelkeyring::SecretItemKey&) override {
        return tarnelkeyring::SecretStatus::unavailable;
    }
};

TEST(KeychainRecoverySecretStoreTest, AnyOtherKeychainStatusIsUnavailable) {
    KeychainRecoverySecretStore store("app.test", std::make_shared<UnavailableKeychain>());
    EXPECT_EQ(outcomeOf([&] { store.read(kAccount); }).kind, "unavailable");
    EXPECT_EQ(outcomeOf([&] { store.write(kAccount, "x"); }).kind, "unavailable");
    EXPECT_EQ(outcomeOf([&] { store.remove(kAccount); }).kind, "unavailable");
}

}  // namespace
}  // namespace tarnelsetup
