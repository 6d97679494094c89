// KeyringMemberAuthSessionStore: keeps the member session as one generic-password item (service, account) in
// the desktop keyring, holding the session's stored JSON form. Nothing touches the keyring until the first
// operation.
//
// load returns no session for a missing item and deletes an expired one (then returns none); an item that does
// not read as a valid session throws corruptStoredSession and stays until the next save replaces it or clear
// deletes it. save refuses an invalid or expired session with invalidSession before touching the keyring, then
// updates the item in place or adds it. Every other keyring outcome throws sessionStoreFailure with the
// keyring's status. Keeps no state of its own: any thread, concurrently; calls block while the keyring answers.
#pragma once

#include <memory>
#include <string>

#include "corvanememberauth/member_auth_session_store.h"

namespace tarnelkeyring {
class SecretStore;
}

namespace corvanememberauth {

class KeyringMemberAuthSessionStore : public MemberAuthSessionStore {
public:
    static constexpr const char* defaultService = "com.corvane.member-auth.session.v1";
    static constexpr const char* defaultAccount = "member-session";

    KeyringMemberAuthSessionStore(std::shared_ptr<tarnelkeyring::SecretStore> keyring, std::string service,
                                  std::string account = defaultAccount, MemberAuthClock clock = ReferenceDateClock::now);

    const std::string& service() const { return service_; }
    const std::string& account() const { return account_; }

    std::optional<CorvaneMemberSession> load() override;
    void save(const CorvaneMemberSession& session) override;
    void clear() override;

private:
    std::shared_ptr<tarnelkeyring::SecretStore> keyring_;
    std::string service_;
    std::string account_;
    MemberAuthClock clock_;
};

}  // namespace corvanememberauth
