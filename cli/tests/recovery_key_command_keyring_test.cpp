// recovery-key against the real keyring (run through scripts/with-keyring.sh).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cli_run.h"
#include "tarnelsetup/recovery_key_manager.h"
#include "tarnelsetup/text.h"
#include "tarneltesting/child_process.h"
#include "tarneltesting/keyring_items.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelcli {
namespace {

namespace fs = std::filesystem;
using tarnelsetup::KeychainRecoverySecretStore;
using tarnelsetup::RecoveryKeyManager;

std::string freshTicket() {
    // A unique account name for each call, so runs never share keyring entries.
    return tarneltesting::uniqueAccount("tkt_cli_");
}

// A new manager for each call, so a test that stores through one instance and reads through
// another shows that the key persists in the keyring rather than in the object.
RecoveryKeyManager keyringManager(const fs::path& workspace) {
    return RecoveryKeyManager(std::make_unique<KeychainRecoverySecretStore>(
                                  std::string(KeychainRecoverySecretStore::defaultService)),
                              workspace);
}

class RecoveryKeyCommandKeyringTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Removes only ticket_'s secret; the fresh ticket of the "no key stored" row is expected
        // never to be stored.
        KeychainRecoverySecretStore(std::string(KeychainRecoverySecretStore::defaultService)).remove(ticket_);
    }
    std::string ticket_ = freshTicket();
    tarneltesting::TempDir dir_;
};

TEST_F(RecoveryKeyCommandKeyringTest, ExportsTheStoredKeyToANewPrivateFile) {
    const std::string publicKey = keyringManager(dir_ / "workspace").loadOrCreatePublicKey(ticket_);
    const std::string privateKey = keyringManager(dir_ / "workspace").load(ticket_).privateKey;
    // The space in the file name checks that the path is passed through intact.
    const fs::path output = dir_ / "owner key";

    CLIRun result = run({"recovery-key", "--ticket", ticket_, "--output", output.string(), "--workspace",
                         (dir_ / "workspace").string()});
    EXPECT_EQ(result.code, 0);
    std::string escaped = output.string();
    // The JSON writer escapes "/" as "\/", so each slash is replaced and the search moves two
    // characters on, past the new pair: "/tmp/x" becomes "\/tmp\/x".
    for (std::size_t at = 0; (at = escaped.find('/', at)) != std::string::npos; at += 2)
        escaped.replace(at, 1, "\\/");
    EXPECT_EQ(result.out, "{\"path\":\"" + escaped + "\",\"phase\":\"recovery-key-exported\"}\n");
    EXPECT_EQ(result.err, "");

    struct stat info {};
    // lstat reports a link itself, so the output must be a real file and not a symbolic link.
    ASSERT_EQ(::lstat(output.c_str(), &info), 0);
    // Exactly 0600, with no set-id or sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_TRUE(tarneltesting::readFile(output) == privateKey);
    // ssh-keygen -y derives the public key from the exported file, which must match the key stored
    // for the ticket once trimmed.
    const auto derived = tarneltesting::runToEnd("/usr/bin/ssh-keygen", {"-y", "-f", output.string()});
    EXPECT_EQ(derived.exitCode(), 0);
    EXPECT_EQ(tarnelsetup::trimWhitespaceAndNewlines(derived.out), publicKey);
}

TEST_F(RecoveryKeyCommandKeyringTest, FailuresPrintOnlyTheirCodeAndWriteNothing) {
    const fs::path workspace = dir_ / "workspace";
    keyringManager(workspace).loadOrCreatePublicKey(ticket_);
    const std::string privateKey = keyringManager(workspace).load(ticket_).privateKey;
    // Forty characters from inside the private key, which no failure output may contain.
    const std::string body = privateKey.substr(40, 40);
    tarneltesting::writeFile(dir_ / "existing", "keep me");
    // A link whose target does not exist, so that writing through it would create that target.
    fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");

    struct Row {
        const char* name;
        std::string ticket;
        fs::path output;
        std::string expectedOut;
    };
    const std::vector<Row> rows{
        {"no key stored for the ticket", freshTicket(), dir_ / "new-key",
         "{\"code\":\"preparationFailed\",\"phase\":\"failed\"}\n"},
        {"existing output file", ticket_, dir_ / "existing",
         "{\"code\":\"outputExists\",\"phase\":\"failed\"}\n"},
        {"dangling symbolic link", ticket_, dir_ / "dangling",
         "{\"code\":\"outputExists\",\"phase\":\"failed\"}\n"},
    };
    for (const auto& row : rows) {
        CLIRun result = run({"recovery-key", "--ticket", row.ticket, "--output", row.output.string(),
                             "--workspace", workspace.string()});
        EXPECT_EQ(result.code, 1) << row.name;
        EXPECT_EQ(result.out, row.expectedOut) << row.name;
        EXPECT_EQ(result.err, "") << row.name;
        EXPECT_EQ(result.out.find(body), std::string::npos) << row.name;
    }
    // symlink_status counts even a link, so nothing at all may be created for the failed export.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "new-key")));
    EXPECT_EQ(tarneltesting::readFile(dir_ / "existing"), "keep me");
    EXPECT_EQ(fs::read_symlink(dir_ / "dangling"), dir_ / "nowhere");
    // The dangling link is untouched and its target was not created through it.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "nowhere")));
}

}  // namespace
}  // namespace tarnelcli
