// GatedSecretStore: the in-memory secret store whose reads first pass a gate, as a locked keyring keeps its
// callers waiting while it shows its unlock prompt. Thread-safe like the store it extends.
#pragma once

#include "gate.h"
#include "tarnelkeyring/in_memory_secret_store.h"

namespace tarnelapp::testing {

class GatedSecretStore : public tarnelkeyring::InMemorySecretStore {
  public:
    tarnelkeyring::SecretReadResult copyMatching(const tarnelkeyring::SecretItemKey& key) override {
        readGate.pass();
        return InMemorySecretStore::copyMatching(key);
    }

    Gate readGate;
};

}  // namespace tarnelapp::testing
