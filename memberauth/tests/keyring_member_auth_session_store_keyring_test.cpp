// Against the real keyring: run through scripts/with-keyring.sh (a private session bus, an unlocked
// gnome-keyring and a temporary HOME).
#include <gtest/gtest.h>

#include "corvanememberauth/keyring_member_auth_session_store.h"
#include "corvanememberauth/member_auth_error.h"
#include "corvanememberauth/member_auth_pkce.h"
#include "support/member_auth_fixtures.h"
#include "tarnelkeyring/secret_service_store.h"

namespace corvanememberauth {
namespace {

using testing::sampleSession;

// A random account name keeps parallel or repeated runs from meeting each other's items. The
// destructor removes the item whatever the test left behind.
struct RealKeyring {
    MemberAuthInstant now = ReferenceDateClock::now();
    std::shared_ptr<tarnelkeyring::SecretServiceStore> keyring = std::make_shared<tarnelkeyring::SecretServiceStore>();
    std::string account = "member-session-" + pkceRandomString(8);
    // The store's clock returns `now`, so a test moves time by changing that field.
    KeyringMemberAuthSessionStore store{keyring, "app.gocorvane.tarnel-setup.auth", account, [this] { return now; }};

    ~RealKeyring() { keyring->remove({"app.gocorvane.tarnel-setup.auth", account}); }
};

TEST(KeyringSessionStoreKeyringTest, SaveAndLoadRoundTrip) {
    RealKeyring k;
    EXPECT_EQ(k.store.load(), std::nullopt);
    auto session = sampleSession(k.now + ReferenceDateClock::duration(3600));
    k.store.save(session);
    EXPECT_EQ(k.store.load(), session);
    // A session with no expiry replaces the first one under the same account.
    auto next = sampleSession(std::nullopt, "next");
    k.store.save(next);
    EXPECT_EQ(k.store.load(), next);
    k.store.clear();
    EXPECT_EQ(k.store.load(), std::nullopt);
    // Clearing a store that is already empty does not throw.
    EXPECT_NO_THROW(k.store.clear());
}

TEST(KeyringSessionStoreKeyringTest, ExpiredItemIsDeletedOnLoad) {
    RealKeyring k;
    k.store.save(sampleSession(k.now + ReferenceDateClock::duration(5)));
    // Moving the clock exactly to the expiry is enough, because a usable session needs its expiry
    // strictly later.
    k.now += ReferenceDateClock::duration(5);
    EXPECT_EQ(k.store.load(), std::nullopt);
    // The load deleted the keyring item itself rather than just returning nothing.
    EXPECT_EQ(k.keyring->copyMatching({"app.gocorvane.tarnel-setup.auth", k.account}).status,
              tarnelkeyring::SecretStatus::itemNotFound);
}

TEST(KeyringSessionStoreKeyringTest, CorruptItemIsReportedThenReplacedBySave) {
    RealKeyring k;
    // Invalid JSON is stored directly, bypassing the store's own checks.
    ASSERT_EQ(k.keyring->add({"app.gocorvane.tarnel-setup.auth", k.account}, "x", "{not json"),
              tarnelkeyring::SecretStatus::success);
    // Loading twice shows that a corrupt item is not removed by a failed load and keeps failing
    // the same way.
    for (int i = 0; i < 2; ++i) {
        try {
            k.store.load();
            FAIL() << "a corrupt item loaded";
        } catch (const MemberAuthError& error) {
            EXPECT_EQ(error, MemberAuthError::corruptStoredSession());
        }
    }
    auto good = sampleSession(std::nullopt);
    // A save still works over the corrupt item and replaces it.
    k.store.save(good);
    EXPECT_EQ(k.store.load(), good);
}

}  // namespace
}  // namespace corvanememberauth
