// InMemorySecretStore: a SecretStore kept in process memory behind a lock, with the same statuses as the
// keyring (duplicateItem on a second add, itemNotFound on a missing item). For tests of logic that uses a
// SecretStore; nothing outlives the object.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "tarnelkeyring/secret_store.h"

namespace tarnelkeyring {

class InMemorySecretStore : public SecretStore {
  public:
    SecretReadResult copyMatching(const SecretItemKey& key) override;
    SecretStatus add(const SecretItemKey& key, std::string_view label, std::string_view data) override;
    SecretStatus update(const SecretItemKey& key, std::string_view data) override;
    SecretStatus remove(const SecretItemKey& key) override;

    // The label of the item with this key, for tests that check what a caller wrote.
    std::optional<std::string> label(const SecretItemKey& key) const;
    std::size_t itemCount() const;

  private:
    struct Item {
        std::string label;
        std::string data;
    };
    using Key = std::pair<std::string, std::string>;

    mutable std::mutex lock_;
    std::map<Key, Item> items_;
};

}  // namespace tarnelkeyring
