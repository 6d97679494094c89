// The recovery keys in the real keyring (run through scripts/with-keyring.sh) with the real ssh-keygen.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "recovery_key_fixtures.h"
#include "tarnelsetup/recovery_key_manager.h"
#include "tarneltesting/child_process.h"
#include "tarneltesting/keyring_items.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelsetup {
namespace {

using namespace recovery_key_fixtures;
using tarneltesting::TempDir;

const std::string kService(KeychainRecoverySecretStore::defaultService);

std::size_t itemCount(const std::string& account) {
    return tarneltesting::keyringItemLabels(kService, account).size();
}

class RecoveryKeyringTest : public ::testing::Test {
  protected:
    void TearDown() override { KeychainRecoverySecretStore(kService).remove(account_); }
    std::string account_ = tarneltesting::uniqueAccount("tkt_");
};

TEST_F(RecoveryKeyringTest, StoreRoundTripsRefusesADuplicateAndLabelsTheItem) {
    KeychainRecoverySecretStore store(kService);
    EXPECT_NO_THROW(store.remove(account_));
    try {
        store.read(account_);
        ADD_FAILURE() << "read of an absent item returned";
    } catch (const RecoveryKeyException& error) {
        EXPECT_EQ(error.error(), RecoveryKeyError::missing);
    }

    const std::string blob = blobOf(publicKeyLine(), privateKeyOfSize(411));
    store.write(account_, blob);
    EXPECT_TRUE(store.read(account_) == blob);
    try {
        store.write(account_, blobOf(publicKeyLine('x'), privateKeyOfSize(411)));
        ADD_FAILURE() << "second write returned";
    } catch (const RecoveryKeyException& error) {
        EXPECT_EQ(error.error(), RecoveryKeyError::duplicate);
    }
    EXPECT_TRUE(store.read(account_) == blob);

    EXPECT_EQ(tarneltesting::keyringItemLabels(kService, account_),
              std::vector<std::string>{"Corvane Tarnel recovery \u00b7 " + account_});
    EXPECT_TRUE(
        tarneltesting::runToEnd("/usr/bin/secret-tool", {"lookup", "service", kService, "account", account_})
            .out == blob);

    store.remove(account_);
    EXPECT_EQ(itemCount(account_), 0u);
    EXPECT_NO_THROW(store.remove(account_));
}

// Holds every write until `parties` writers have arrived, so concurrent creators really collide.
class WriteBarrier {
  public:
    explicit WriteBarrier(int parties) : parties_(parties) {}
    void arriveAndWait() {
        std::unique_lock<std::mutex> lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::seconds(30), [&] { return arrived_ >= parties_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int parties_;
    int arrived_ = 0;
};

TEST_F(RecoveryKeyringTest, TwoConcurrentCreatorsGetOneKeyAndTheKeyringOneItem) {
    TempDir dir;
    WriteBarrier barrier(2);
    std::array<std::shared_ptr<CountingStore>, 2> stores;
    std::array<std::string, 2> lines;
    std::array<std::string, 2> failures;
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < 2; ++i) {
        stores[i] = std::make_shared<CountingStore>(std::make_shared<KeychainRecoverySecretStore>(kService));
        stores[i]->beforeWrite = [&](const std::string&) { barrier.arriveAndWait(); };
        threads.emplace_back([&, i] {
            try {
                RecoveryKeyManager manager(std::make_unique<SharedStore>(stores[i]), dir / "workspace");
                lines[i] = manager.loadOrCreatePublicKey(account_);
            } catch (const std::exception& error) {
                failures[i] = error.what();
            }
        });
    }
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    EXPECT_FALSE(lines[0].empty());
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(stores[0]->writes + stores[1]->writes, 2) << "both creators reached the keyring";
    EXPECT_EQ(itemCount(account_), 1u);

    RecoveryKeyManager reader(std::make_unique<KeychainRecoverySecretStore>(kService), dir / "workspace");
    EXPECT_EQ(reader.load(account_).publicKey, lines[0]);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "workspace"));
}

}  // namespace
}  // namespace tarnelsetup
