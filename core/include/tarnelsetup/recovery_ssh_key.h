// The owner recovery SSH public key check, shared by the preparation request, the access recovery request and
// the recovery key manager.
#pragma once

#include <string_view>

namespace tarnelsetup {

// Accepts one OpenSSH public key line "ssh-ed25519 <Base64 of the 51-byte Ed25519 key blob> [comment]" of at
// most 512 UTF-8 bytes without control characters; fields are separated by runs of spaces (never tabs).
// Throws SetupError(invalidConfiguration) otherwise. Pure and thread-safe.
void validateRecoverySSHKey(std::string_view line);

}  // namespace tarnelsetup
