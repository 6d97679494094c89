// SecretStore: the desktop keyring seen through generic-password items.
//
// An item is found by exactly two attributes, `service` and `account`, carries a human-readable label and
// holds opaque secret bytes. Every operation answers a status in the vocabulary of a password keychain, so
// callers map outcomes one to one: success (the item was found / written / deleted), itemNotFound,
// duplicateItem, and unavailable for everything else (no keyring, a locked keyring that cannot be unlocked,
// an ambiguous match, any platform error). An implementation never falls back to a plain file and never names
// the platform's error in what it returns.
//
// Threads: every implementation may be called from any thread at once. Calls block while the keyring answers.
#pragma once

#include <string>
#include <string_view>

namespace tarnelkeyring {

enum class SecretStatus {
    success,
    itemNotFound,
    duplicateItem,
    unavailable,
};

// "success", "itemNotFound", "duplicateItem" or "unavailable": safe to show, holds no secret.
std::string_view statusName(SecretStatus status);

struct SecretItemKey {
    std::string service;
    std::string account;
};

struct SecretReadResult {
    SecretStatus status = SecretStatus::unavailable;
    // The item's bytes; empty unless status is success.
    std::string data;
};

class SecretStore {
  public:
    virtual ~SecretStore() = default;

    // The data of the one item with this key. itemNotFound when there is none; unavailable when more than one
    // item matches (never a guess between them).
    virtual SecretReadResult copyMatching(const SecretItemKey& key) = 0;

    // Adds a new item. duplicateItem, with nothing changed, when an item with this key already exists: an
    // existing item is never overwritten.
    virtual SecretStatus add(const SecretItemKey& key, std::string_view label, std::string_view data) = 0;

    // Replaces the data of the one item with this key, keeping its label. itemNotFound when there is none;
    // unavailable when more than one matches.
    virtual SecretStatus update(const SecretItemKey& key, std::string_view data) = 0;

    // Deletes every item with this key. itemNotFound when there was none.
    virtual SecretStatus remove(const SecretItemKey& key) = 0;
};

}  // namespace tarnelkeyring
