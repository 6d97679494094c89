// RecoveryKeys: the owner recovery key of each enrollment ticket. The production one is the core's
// RecoveryKeyManager over the keyring. Blocks (keyring, ssh-keygen): pool work only. Failures:
// tarnelsetup::RecoveryKeyException, tarnelsetup::SetupError (invalidConfiguration for a bad account).
#pragma once

#include <string>

namespace tarnelapp {

class RecoveryKeys {
  public:
    virtual ~RecoveryKeys() = default;
    // The stored public key line of the ticket's key pair, creating and storing a pair when there is none.
    virtual std::string loadOrCreatePublicKey(const std::string& account) = 0;
};

}  // namespace tarnelapp
