#include "tarnelsetup/recovery_secret_store.h"

#include "tarnelkeyring/secret_service_store.h"

namespace tarnelsetup {

using tarnelkeyring::SecretStatus;

std::string_view code(RecoveryKeyError error) {
    switch (error) {
        case RecoveryKeyError::missing:
            return "missing";
        case RecoveryKeyError::duplicate:
            return "duplicate";
        case RecoveryKeyError::unavailable:
            return "unavailable";
    }
    return "unavailable";
}

RecoveryKeyException::RecoveryKeyException(RecoveryKeyError error)
    : std::runtime_error("recovery key " + std::string(code(error))), error_(error) {}

void fail(RecoveryKeyError error) {
    throw RecoveryKeyException(error);
}

KeychainRecoverySecretStore::KeychainRecoverySecretStore(std::string service)
    : KeychainRecoverySecretStore(std::move(service), std::make_shared<tarnelkeyring::SecretServiceStore>()) {
}

KeychainRecoverySecretStore::KeychainRecoverySecretStore(std::string service,
                                                         std::shared_ptr<tarnelkeyring::SecretStore> keychain)
    : service_(std::move(service)), keychain_(std::move(keychain)) {}

std::string KeychainRecoverySecretStore::itemLabel(const std::string& account) {
    return "Corvane Tarnel recovery \u00b7 " + account;
}

std::string KeychainRecoverySecretStore::read(const std::string& account) {
    tarnelkeyring::SecretReadResult result = keychain_->copyMatching({service_, account});
    if (result.status == SecretStatus::itemNotFound) fail(RecoveryKeyError::missing);
    if (result.status != SecretStatus::success) fail(RecoveryKeyError::unavailable);
    return std::move(result.data);
}

void KeychainRecoverySecretStore::write(const std::string& account, std::string_view data) {
    const SecretStatus status = keychain_->add({service_, account}, itemLabel(account), data);
    if (status == SecretStatus::duplicateItem) fail(RecoveryKeyError::duplicate);
    if (status != SecretStatus::success) fail(RecoveryKeyError::unavailable);
}

void KeychainRecoverySecretStore::remove(const std::string& account) {
    const SecretStatus status = keychain_->remove({service_, account});
    if (status != SecretStatus::success && status != SecretStatus::itemNotFound)
        fail(RecoveryKeyError::unavailable);
}

}  // namespace tarnelsetup
