// RecoveryKeyManager with the real /usr/bin/ssh-keygen, over a keyring store kept in memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "recovery_key_fixtures.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/recovery_key_manager.h"
#include "tarnelsetup/recovery_ssh_key.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/text.h"
#include "tarneltesting/child_process.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;
using namespace recovery_key_fixtures;
using tarneltesting::TempDir;

const std::string kAccount = "tkt_integration-01";

std::vector<std::string> scratchFolders(const fs::path& workspace) {
    std::vector<std::string> names;
    if (!fs::exists(workspace)) return names;
    for (const auto& entry : fs::directory_iterator(workspace)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("recovery-key-", 0) == 0) names.push_back(name);
    }
    return names;
}

using Fixture = ManagerFixture;

TEST(RecoveryKeyManagerIntegrationTest, CreatesStoresAndReturnsTheTrimmedPublicLine) {
    Fixture f;
    const std::string line = f.manager.loadOrCreatePublicKey(kAccount);
    EXPECT_NO_THROW(validateRecoverySSHKey(line));
    EXPECT_EQ(line.rfind("ssh-ed25519 ", 0), 0u);
    EXPECT_TRUE(line.ends_with(" Corvane Tarnel owner recovery"));
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(f.store->writes, 1);

    const RecoveryKeyManager::Material material = f.manager.load(kAccount);
    EXPECT_EQ(material.publicKey, line);
    EXPECT_EQ(RecoveryKeyManager::checkPrivateKey(material.privateKey),
              RecoveryKeyManager::PrivateKeyCheck::passed);

    struct stat info {};
    ASSERT_EQ(::stat(f.workspace.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((f.dir / "Application Support").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(scratchFolders(f.workspace).empty());
}

TEST(RecoveryKeyManagerIntegrationTest, ASecondCallReturnsTheSameLineWithoutScratchFolder) {
    Fixture f;
    const std::string first = f.manager.loadOrCreatePublicKey(kAccount);
    // Were a scratch folder made again, the workspace would reappear.
    fs::remove_all(f.workspace);
    EXPECT_EQ(f.manager.loadOrCreatePublicKey(kAccount), first);
    EXPECT_FALSE(fs::exists(f.workspace));
    EXPECT_EQ(f.store->writes, 1);
}

TEST(RecoveryKeyManagerIntegrationTest, FailuresAfterTheScratchFolderLeaveNoneBehind) {
    struct Row {
        const char* name;
        std::function<void(CountingStore&, const std::string&)> beforeWrite;
        std::string expected;
    };
    const std::vector<Row> rows{
        {"keyring unavailable",
         [](CountingStore&, const std::string&) { fail(RecoveryKeyError::unavailable); }, "unavailable"},
        {"any other error passes through",
         [](CountingStore&, const std::string&) { throw std::runtime_error("injected"); }, "other"},
        {"another creator won, then its pair cannot be read",
         [](CountingStore& store, const std::string& account) {
             if (store.writes == 1) store.write(account, "{\"publicKey\":\"x\"}");
         },
         "decodingError"},
    };
    for (const auto& row : rows) {
        Fixture f;
        f.store->beforeWrite = [&](const std::string& account) { row.beforeWrite(*f.store, account); };
        const std::string outcome = outcomeOf([&] { f.manager.loadOrCreatePublicKey(kAccount); }).kind;
        EXPECT_EQ(outcome, row.expected) << row.name;
        EXPECT_TRUE(fs::is_directory(f.workspace)) << row.name;
        EXPECT_TRUE(scratchFolders(f.workspace).empty()) << row.name;
    }
}

TEST(RecoveryKeyManagerIntegrationTest, ALosingCreatorReturnsTheWinnersKey) {
    Fixture f;
    const std::string winner = publicKeyLine('w');
    f.store->beforeWrite = [&](const std::string& account) {
        if (f.store->writes == 1) f.store->write(account, blobOf(winner, privateKeyOfSize(411)));
    };
    EXPECT_EQ(f.manager.loadOrCreatePublicKey(kAccount), winner);
    EXPECT_EQ(f.manager.load(kAccount).publicKey, winner);
    EXPECT_TRUE(scratchFolders(f.workspace).empty());
}

TEST(RecoveryKeyManagerIntegrationTest, ExportedKeyReproducesTheStoredPublicKey) {
    Fixture f;
    const std::string line = f.manager.loadOrCreatePublicKey(kAccount);
    const fs::path exported = f.dir / "owner-key";
    f.manager.exportPrivateKey(kAccount, exported);

    struct stat info {};
    ASSERT_EQ(::lstat(exported.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    const auto derived = tarneltesting::runToEnd("/usr/bin/ssh-keygen", {"-y", "-f", exported.string()});
    EXPECT_EQ(derived.exitCode(), 0);
    EXPECT_EQ(trimWhitespaceAndNewlines(derived.out), line);
}

}  // namespace
}  // namespace tarnelsetup
