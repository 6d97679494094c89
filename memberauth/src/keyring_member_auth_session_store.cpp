/*
 * Keeps one member session in the keyring as its encoded JSON, under the service and account given
 * at construction. load reads and decodes the item, reports an unreadable or structurally invalid
 * record as corruptStoredSession, and deletes an expired record so that it returns nothing. save
 * updates the item in place and adds it only when none exists; clear removes it. Any other keyring
 * status becomes sessionStoreFailure carrying the status as an integer.
 */
#include "corvanememberauth/keyring_member_auth_session_store.h"

#include "corvanememberauth/member_auth_error.h"
#include "tarnelkeyring/secret_store.h"

namespace corvanememberauth {
namespace {

using tarnelkeyring::SecretStatus;

// The status is passed as its integer value so the error's description can name it.
[[noreturn]] void storeFailed(SecretStatus status) {
    throw MemberAuthError::sessionStoreFailure(static_cast<std::int32_t>(status));
}

}  // namespace

KeyringMemberAuthSessionStore::KeyringMemberAuthSessionStore(std::shared_ptr<tarnelkeyring::SecretStore> keyring,
                                                             std::string service, std::string account,
                                                             MemberAuthClock clock)
    : keyring_(std::move(keyring)), service_(std::move(service)), account_(std::move(account)), clock_(std::move(clock)) {}

std::optional<CorvaneMemberSession> KeyringMemberAuthSessionStore::load() {
    const tarnelkeyring::SecretItemKey key{service_, account_};
    auto read = keyring_->copyMatching(key);
    // A missing item is the ordinary signed-out case, not a failure.
    if (read.status == SecretStatus::itemNotFound) return std::nullopt;
    if (read.status != SecretStatus::success) storeFailed(read.status);
    std::optional<CorvaneMemberSession> session;
    try {
        // A decoding error is replaced by corruptStoredSession, so nothing from the record's text
        // reaches the caller's error.
        session = decodeMemberSession(read.data);
    } catch (const MemberSessionDecodingError&) {
        throw MemberAuthError::corruptStoredSession();
    }
    // A record that decodes but fails the structural check (no token, blank identity, non-https
    // origin) counts as corrupt too.
    if (!session->isValid()) throw MemberAuthError::corruptStoredSession();
    // `!(expiresAt > now)` treats an expiry equal to now as already expired. A session with no
    // expiry is never removed here. An item that is already gone counts as removed.
    if (session->expiresAt() && !(*session->expiresAt() > clock_())) {
        auto removed = keyring_->remove(key);
        if (removed != SecretStatus::success && removed != SecretStatus::itemNotFound) storeFailed(removed);
        return std::nullopt;
    }
    return session;
}

void KeyringMemberAuthSessionStore::save(const CorvaneMemberSession& session) {
    // The session is checked against the current time before anything is encoded or written.
    requireStorable(session, clock_());
    const std::string data = encodeMemberSession(session);
    const tarnelkeyring::SecretItemKey key{service_, account_};
    // Update first, so an existing item is replaced rather than duplicated. Only itemNotFound
    // leads to add; any other non-success status fails.
    auto updated = keyring_->update(key, data);
    if (updated == SecretStatus::itemNotFound) {
        auto added = keyring_->add(key, "Corvane member session", data);
        if (added != SecretStatus::success) storeFailed(added);
        return;
    }
    if (updated != SecretStatus::success) storeFailed(updated);
}

void KeyringMemberAuthSessionStore::clear() {
    // Clearing when nothing is stored is not a failure.
    auto removed = keyring_->remove({service_, account_});
    if (removed != SecretStatus::success && removed != SecretStatus::itemNotFound) storeFailed(removed);
}

}  // namespace corvanememberauth
