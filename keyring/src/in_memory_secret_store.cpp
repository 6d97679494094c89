/*
 * Keeps items in a map keyed by the (service, account) pair, and each method holds the one mutex
 * for its whole body, so concurrent callers see every change whole. The statuses follow the
 * keyring's: add never overwrites, update keeps the label, and removing an absent key reports
 * itemNotFound.
 */
#include "tarnelkeyring/in_memory_secret_store.h"

namespace tarnelkeyring {

SecretReadResult InMemorySecretStore::copyMatching(const SecretItemKey& key) {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = items_.find({key.service, key.account});
    if (found == items_.end()) return {SecretStatus::itemNotFound, {}};
    return {SecretStatus::success, found->second.data};
}

SecretStatus InMemorySecretStore::add(const SecretItemKey& key, std::string_view label,
                                      std::string_view data) {
    std::lock_guard<std::mutex> guard(lock_);
    // try_emplace leaves an existing entry untouched and reports false, which becomes
    // duplicateItem, so the label and data of the first add stay.
    bool inserted =
        items_.try_emplace({key.service, key.account}, Item{std::string(label), std::string(data)}).second;
    return inserted ? SecretStatus::success : SecretStatus::duplicateItem;
}

SecretStatus InMemorySecretStore::update(const SecretItemKey& key, std::string_view data) {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = items_.find({key.service, key.account});
    if (found == items_.end()) return SecretStatus::itemNotFound;
    // Only the data changes; the label given to add is kept.
    found->second.data = std::string(data);
    return SecretStatus::success;
}

SecretStatus InMemorySecretStore::remove(const SecretItemKey& key) {
    std::lock_guard<std::mutex> guard(lock_);
    return items_.erase({key.service, key.account}) == 0 ? SecretStatus::itemNotFound : SecretStatus::success;
}

std::optional<std::string> InMemorySecretStore::label(const SecretItemKey& key) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = items_.find({key.service, key.account});
    if (found == items_.end()) return std::nullopt;
    return found->second.label;
}

std::size_t InMemorySecretStore::itemCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return items_.size();
}

}  // namespace tarnelkeyring
