// RecoveryKeyManager: the owner recovery SSH key pair of each enrollment ticket.
//
// A pair is created with /usr/bin/ssh-keygen (Ed25519, no passphrase) the first time the ticket needs one,
// stored once in a RecoverySecretStore and never replaced; the public key line goes into preparation
// requests, the private key leaves the store only through exportPrivateKey, into a new file of mode 0600.
//
// Guarantees:
// - Every operation checks the account ("^[A-Za-z0-9_-]{8,100}$") first and throws
//   SetupError(invalidConfiguration) before the store is touched.
// - Concurrent creators of one account all return the one stored key: the store's duplicate refusal picks the
//   winner and the others read it back.
// - Key generation happens in a fresh 0700 folder "recovery-key-<UUID>" under the workspace, removed on every
//   exit of loadOrCreatePublicKey.
// - exportPrivateKey never follows a symbolic link, never touches an existing path
// (SetupError(outputExists)),
//   and removes the file it created when a later step fails.
// - No error message holds key material.
//
// Failures: RecoveryKeyException (missing, duplicate, unavailable), SetupError (invalidConfiguration,
// outputExists), JSONDecodingError for a stored blob that is not the key pair's JSON, std::system_error for
// file-system and launch failures as the system reports them.
//
// Threads: any thread; all calls are synchronous and block (keyring, files, the ssh-keygen child). No
// cancellation: ssh-keygen runs to its end.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tarnelsetup/recovery_secret_store.h"

namespace tarnelsetup {

class RecoveryKeyManager {
  public:
    // One stored key pair.
    struct Material {
        std::string publicKey;   // "ssh-ed25519 <Base64> Corvane Tarnel owner recovery", trimmed
        std::string privateKey;  // the OpenSSH private key file exactly as ssh-keygen wrote it

        bool operator==(const Material&) const = default;
    };

    // `workspace`: the folder under which key-generation folders are made; created (0700) when first needed.
    RecoveryKeyManager(std::unique_ptr<RecoverySecretStore> store, std::filesystem::path workspace);

    static void validateAccount(const std::string& account);

    // The stored pair, checked: blob at most 32768 bytes, the public key line valid, the private key 64 to
    // 16384 bytes of UTF-8 between the OpenSSH begin and end marker lines.
    Material load(const std::string& account);

    // The public key line of the account's pair, creating and storing a pair when there is none.
    std::string loadOrCreatePublicKey(const std::string& account);

    // Writes the stored private key to a new file at `path` (mode 0600, flushed). Never creates a pair.
    void exportPrivateKey(const std::string& account, const std::filesystem::path& path);

    // The checks of a stored private key, in the order load applies them: the first that fails, or passed.
    enum class PrivateKeyCheck { passed, wrongLength, notUTF8, noBeginMarker, noEndMarker };
    static PrivateKeyCheck checkPrivateKey(std::string_view privateKey);

    // The stored blob of a pair: {"publicKey": ..., "privateKey": <standard Base64>}.
    static std::string encodeMaterial(const Material& material);
    // Reads both keys (others are ignored); JSONDecodingError when either is missing or malformed.
    static Material decodeMaterial(std::string_view blob);

  private:
    std::unique_ptr<RecoverySecretStore> store_;
    std::filesystem::path workspace_;
};

}  // namespace tarnelsetup
