// SecretServiceStore: the SecretStore of the desktop keyring, over the Secret Service (libsecret) of the
// user's session bus.
//
// Items are created in the keyring's default collection with the attributes `service` and `account` only, so
// `secret-tool lookup service S account A` finds what this store writes. Reads and deletes match those two
// attributes and nothing else.
//
// The Secret Service has no "add unless present", and its own store call replaces an existing item. Every
// change (add, update, remove) therefore runs under a per-user lock file: the folder holding it must be a
// directory of mode 0700 owned by the user, and neither it nor the file is reached through a symbolic link.
// Two writers of one key, in one process or in two, are serialised: one adds, the other gets duplicateItem.
//
// No session bus, no keyring, a collection that stays locked (no prompt is possible) or an unusable lock
// folder: unavailable. There is no other place a secret could go.
//
// Threads: any thread, concurrently; each call blocks until the keyring answers (a locked collection may show
// the desktop's unlock prompt).
#pragma once

#include <filesystem>

#include "tarnelkeyring/secret_store.h"

namespace tarnelkeyring {

class SecretServiceStore : public SecretStore {
  public:
    // `lockFolder`: where the write lock lives; created with mode 0700 when missing (its parent must exist).
    explicit SecretServiceStore(std::filesystem::path lockFolder = defaultLockFolder());

    SecretReadResult copyMatching(const SecretItemKey& key) override;
    SecretStatus add(const SecretItemKey& key, std::string_view label, std::string_view data) override;
    SecretStatus update(const SecretItemKey& key, std::string_view data) override;
    SecretStatus remove(const SecretItemKey& key) override;

    // "tarnel-setup-keyring" in the user's runtime folder ($XDG_RUNTIME_DIR), or "tarnel-setup-keyring-<uid>"
    // in /tmp when the session has none.
    static std::filesystem::path defaultLockFolder();

  private:
    std::filesystem::path lockFolder_;
};

}  // namespace tarnelkeyring
