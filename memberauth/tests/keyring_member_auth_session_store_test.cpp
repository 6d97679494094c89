/*
 * Tests the keyring session store against an in-memory keyring, any of whose operations can be
 * forced to return a chosen status. The cases cover the save, load and clear cycle, deletion of
 * expired items on load, corrupt items that stay until the next save, refusals of unusable
 * sessions, and how each keyring failure becomes sessionStoreFailure carrying the status code.
 * Each Fixture supplies its own keyring and a clock that the test moves by changing `now`.
 */
#include "corvanememberauth/keyring_member_auth_session_store.h"

#include <gtest/gtest.h>

#include "corvanememberauth/member_auth_error.h"
#include "support/member_auth_fixtures.h"
#include "tarnelkeyring/in_memory_secret_store.h"

namespace corvanememberauth {
namespace {

using tarnelkeyring::SecretStatus;
using testing::errorOf;
using testing::sampleSession;

// The service and account every store in these tests uses, so a test can reach the item directly.
const tarnelkeyring::SecretItemKey kKey{"app.gocorvane.tarnel-setup.auth", "member-session"};

// Wraps the in-memory keyring and answers one operation with a forced status.
struct FailingKeyring : tarnelkeyring::InMemorySecretStore {
    // Each status that is set is returned in place of the in-memory operation, until it is reset.
    std::optional<SecretStatus> failRead, failUpdate, failAdd, failRemove;
    tarnelkeyring::SecretReadResult copyMatching(const tarnelkeyring::SecretItemKey& key) override {
        // A forced read failure comes back with empty data.
        if (failRead) return {*failRead, {}};
        return InMemorySecretStore::copyMatching(key);
    }
    SecretStatus update(const tarnelkeyring::SecretItemKey& key, std::string_view data) override {
        return failUpdate ? *failUpdate : InMemorySecretStore::update(key, data);
    }
    SecretStatus add(const tarnelkeyring::SecretItemKey& key, std::string_view label, std::string_view data) override {
        return failAdd ? *failAdd : InMemorySecretStore::add(key, label, data);
    }
    SecretStatus remove(const tarnelkeyring::SecretItemKey& key) override {
        return failRemove ? *failRemove : InMemorySecretStore::remove(key);
    }
};

struct Fixture {
    MemberAuthInstant now = ReferenceDateClock::now();
    std::shared_ptr<FailingKeyring> keyring = std::make_shared<FailingKeyring>();
    // The clock lambda captures `this`, so a Fixture must stay where it was created.
    KeyringMemberAuthSessionStore store{keyring, kKey.service, kKey.account, [this] { return now; }};
};

TEST(KeyringSessionStoreTest, SaveLoadClearAndOneItem) {
    Fixture f;
    EXPECT_EQ(f.store.load(), std::nullopt);
    // Clearing a store that is already empty does not throw.
    EXPECT_NO_THROW(f.store.clear());
    auto first = sampleSession(std::nullopt, "first");
    f.store.save(first);
    EXPECT_EQ(f.store.load(), first);
    auto second = sampleSession(f.now + ReferenceDateClock::duration(60), "second");
    f.store.save(second);
    EXPECT_EQ(f.store.load(), second);
    // The second save updated the existing item instead of adding a new one.
    EXPECT_EQ(f.keyring->itemCount(), 1u) << "the second save updates the one item";
    // The label checked here comes from the store, not from the test.
    EXPECT_EQ(f.keyring->label(kKey), "Corvane member session");
    f.store.clear();
    EXPECT_EQ(f.store.load(), std::nullopt);
    EXPECT_EQ(f.keyring->itemCount(), 0u);
}

TEST(KeyringSessionStoreTest, ExpiredItemIsDeletedOnLoad) {
    Fixture f;
    f.store.save(sampleSession(f.now + ReferenceDateClock::duration(10)));
    // The clock moves exactly to the expiry, where the session stops being usable.
    f.now += ReferenceDateClock::duration(10);
    EXPECT_EQ(f.store.load(), std::nullopt);
    // The expired item was deleted, so a second load also finds nothing.
    EXPECT_EQ(f.keyring->itemCount(), 0u);
    EXPECT_EQ(f.store.load(), std::nullopt);
}

// Each row is stored raw and must then fail to load with corruptStoredSession. "not JSON" does not
// parse and "no scopes" lacks a required field. "blank token" and "http origin" decode, but their
// sessions are not valid.
TEST(KeyringSessionStoreTest, CorruptItemsTable) {
    const std::vector<std::pair<std::string, std::string>> rows{
        {"not JSON", "not json"},
        {"no scopes", R"({"accessToken":"t","baseURL":"https://c.example","identity":{"memberID":"m","workspaceID":"w"}})"},
        {"blank token", R"({"accessToken":" ","baseURL":"https://c.example","identity":{"memberID":"m","workspaceID":"w"},"scopes":[]})"},
        {"http origin", R"({"accessToken":"t","baseURL":"http://c.example","identity":{"memberID":"m","workspaceID":"w"},"scopes":[]})"},
    };
    for (const auto& [name, data] : rows) {
        // A fresh Fixture for each row keeps one row's item out of the next.
        Fixture f;
        ASSERT_EQ(f.keyring->add(kKey, "x", data), SecretStatus::success);
        EXPECT_EQ(errorOf([&] { f.store.load(); }), MemberAuthError::corruptStoredSession()) << name;
        // A failed load leaves the corrupt item where it is.
        EXPECT_EQ(f.keyring->itemCount(), 1u) << name << ": the item stays";
        auto good = sampleSession(std::nullopt);
        f.store.save(good);
        EXPECT_EQ(f.store.load(), good) << name << ": the next save replaces it";
    }
}

TEST(KeyringSessionStoreTest, RefusalsAndKeyringFailuresTable) {
    const auto failure = [](SecretStatus status) {
        // The expected error carries the keyring status converted to int32.
        return MemberAuthError::sessionStoreFailure(static_cast<std::int32_t>(status));
    };
    Fixture f;
    // Sessions that expire one second before now, or exactly at now, are refused, and nothing is
    // stored.
    EXPECT_EQ(errorOf([&] { f.store.save(sampleSession(f.now - ReferenceDateClock::duration(1))); }),
              MemberAuthError::invalidSession());
    EXPECT_EQ(errorOf([&] { f.store.save(sampleSession(f.now)); }), MemberAuthError::invalidSession());
    EXPECT_EQ(f.keyring->itemCount(), 0u);

    f.keyring->failRead = SecretStatus::unavailable;
    EXPECT_EQ(errorOf([&] { f.store.load(); }), failure(SecretStatus::unavailable));
    f.keyring->failRead.reset();

    // The store is empty, so this save adds an item and the forced add status comes back.
    f.keyring->failAdd = SecretStatus::duplicateItem;
    EXPECT_EQ(errorOf([&] { f.store.save(sampleSession(std::nullopt)); }), failure(SecretStatus::duplicateItem));
    f.keyring->failAdd.reset();

    auto kept = sampleSession(f.now + ReferenceDateClock::duration(10), "kept");
    f.store.save(kept);
    // An item now exists, so this save takes the update path and meets the forced status.
    f.keyring->failUpdate = SecretStatus::unavailable;
    EXPECT_EQ(errorOf([&] { f.store.save(sampleSession(std::nullopt, "new")); }), failure(SecretStatus::unavailable));
    f.keyring->failUpdate.reset();
    EXPECT_EQ(f.store.load(), kept) << "a failed save leaves the previous item";

    // A failed remove is reported by clear.
    f.keyring->failRemove = SecretStatus::unavailable;
    EXPECT_EQ(errorOf([&] { f.store.clear(); }), failure(SecretStatus::unavailable));
    // At kept's expiry the load tries to delete the item, and the forced remove failure comes back
    // as an error instead of an empty result.
    f.now += ReferenceDateClock::duration(10);
    EXPECT_EQ(errorOf([&] { f.store.load(); }), failure(SecretStatus::unavailable));
}

}  // namespace
}  // namespace corvanememberauth
