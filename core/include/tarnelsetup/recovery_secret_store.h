// Where owner recovery key pairs live: one opaque blob per account (an enrollment ticket's identifier).
//
// RecoverySecretStore is the interface the key manager holds; KeychainRecoverySecretStore keeps each blob as
// one generic-password item of the desktop keyring, under a fixed service, with the label "Corvane Tarnel
// recovery · <account>". An item, once written, is never overwritten by this code.
//
// Failures are RecoveryKeyException carrying a RecoveryKeyError; they have no user sentence (the front ends
// show their general message or the code "preparationFailed") and their what() never holds key material.
//
// Threads: any thread, concurrently; each call blocks while the keyring answers.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tarnelkeyring/secret_store.h"

namespace tarnelsetup {

enum class RecoveryKeyError {
    missing,      // no item for the account
    duplicate,    // an item already exists for the account
    unavailable,  // anything else: keyring failure, a stored item that fails its checks, ssh-keygen, export
                  // write
};

std::string_view code(RecoveryKeyError error);

class RecoveryKeyException : public std::runtime_error {
  public:
    explicit RecoveryKeyException(RecoveryKeyError error);
    RecoveryKeyError error() const { return error_; }

  private:
    RecoveryKeyError error_;
};

// Throws RecoveryKeyException(error).
[[noreturn]] void fail(RecoveryKeyError error);

class RecoverySecretStore {
  public:
    virtual ~RecoverySecretStore() = default;
    // The blob stored for the account; missing when there is none.
    virtual std::string read(const std::string& account) = 0;
    // Stores a new blob; duplicate when one already exists (the existing blob is kept).
    virtual void write(const std::string& account, std::string_view data) = 0;
    // Removes the blob; succeeds when there was none. (The keychain's "delete", a keyword here.)
    virtual void remove(const std::string& account) = 0;
};

class KeychainRecoverySecretStore : public RecoverySecretStore {
  public:
    static constexpr std::string_view defaultService = "app.gocorvane.tarnel-setup.recovery";

    // Over the desktop keyring of this session.
    explicit KeychainRecoverySecretStore(std::string service);
    // Over any SecretStore (an in-memory one in tests).
    KeychainRecoverySecretStore(std::string service, std::shared_ptr<tarnelkeyring::SecretStore> keychain);

    std::string read(const std::string& account) override;
    void write(const std::string& account, std::string_view data) override;
    void remove(const std::string& account) override;

    const std::string& service() const { return service_; }
    // "Corvane Tarnel recovery · " followed by the account.
    static std::string itemLabel(const std::string& account);

  private:
    std::string service_;
    std::shared_ptr<tarnelkeyring::SecretStore> keychain_;
};

}  // namespace tarnelsetup
