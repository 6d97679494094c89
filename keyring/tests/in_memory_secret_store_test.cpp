/*
 * Walks one key through the store's life, checking the status at each step: every operation on an
 * absent key, an add and a refused second add, a read, an update and a remove. A second test pins
 * the names statusName returns.
 */
#include "tarnelkeyring/in_memory_secret_store.h"

#include <gtest/gtest.h>

namespace tarnelkeyring {
namespace {

TEST(InMemorySecretStoreTest, KeepsTheKeychainStatuses) {
    InMemorySecretStore store;
    const SecretItemKey key{"service.a", "account-1"};
    const SecretItemKey otherService{"service.b", "account-1"};

    EXPECT_EQ(store.copyMatching(key).status, SecretStatus::itemNotFound);
    EXPECT_EQ(store.update(key, "x"), SecretStatus::itemNotFound);
    EXPECT_EQ(store.remove(key), SecretStatus::itemNotFound);

    // The three bytes with a zero in the middle check that data is kept by length and not cut at
    // the zero.
    EXPECT_EQ(store.add(key, "label one", std::string("a\0b", 3)), SecretStatus::success);
    EXPECT_EQ(store.add(key, "label two", "replacement"), SecretStatus::duplicateItem);
    SecretReadResult read = store.copyMatching(key);
    EXPECT_EQ(read.status, SecretStatus::success);
    EXPECT_EQ(read.data, std::string("a\0b", 3));
    EXPECT_EQ(store.label(key), "label one");
    // Same account, other service: the key is the pair, so nothing is found.
    EXPECT_EQ(store.copyMatching(otherService).status, SecretStatus::itemNotFound);

    EXPECT_EQ(store.update(key, "newer"), SecretStatus::success);
    EXPECT_EQ(store.copyMatching(key).data, "newer");
    EXPECT_EQ(store.label(key), "label one");

    EXPECT_EQ(store.remove(key), SecretStatus::success);
    EXPECT_EQ(store.itemCount(), 0u);
}

TEST(SecretStatusTest, NamesAreStable) {
    EXPECT_EQ(statusName(SecretStatus::success), "success");
    EXPECT_EQ(statusName(SecretStatus::itemNotFound), "itemNotFound");
    EXPECT_EQ(statusName(SecretStatus::duplicateItem), "duplicateItem");
    EXPECT_EQ(statusName(SecretStatus::unavailable), "unavailable");
}

}  // namespace
}  // namespace tarnelkeyring
