/*
 * Tests the in-memory session store. A fresh store loads nothing, and clear on an empty store does
 * not throw. save refuses expired or blank-token sessions with invalidSession and leaves the store
 * empty, but accepts sessions with no expiry or a future one. Expiry is judged only when saving:
 * load still returns a session whose injected clock has since passed its expiry.
 */
#include "corvanememberauth/member_auth_session_store.h"

#include <gtest/gtest.h>

#include "corvanememberauth/member_auth_error.h"
#include "support/member_auth_fixtures.h"

namespace corvanememberauth {
namespace {

using testing::daysFromNow;
using testing::sampleSession;

TEST(InMemorySessionStoreTest, RefusesUnusableSessionsAndKeepsTheRest) {
    InMemoryMemberAuthSessionStore store;
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_NO_THROW(store.clear());

    struct Row {
        std::string name;
        CorvaneMemberSession session;
        bool saved;
    };
    const std::vector<Row> rows{
        {"expired a second ago",
         sampleSession(ReferenceDateClock::now() - ReferenceDateClock::duration(1)), false},
        {"blank token", sampleSession(daysFromNow(1), " "), false},
        {"no expiry", sampleSession(std::nullopt), true},
        {"expires tomorrow", sampleSession(daysFromNow(1)), true},
    };
    for (const auto& row : rows) {
        // Clearing before each row means an empty load after a refused save proves that save
        // stored nothing, rather than showing a leftover from an earlier row.
        store.clear();
        if (row.saved) {
            store.save(row.session);
            EXPECT_EQ(store.load(), row.session) << row.name;
        } else {
            try {
                store.save(row.session);
                FAIL() << row.name;
            } catch (const MemberAuthError& error) {
                EXPECT_EQ(error, MemberAuthError::invalidSession()) << row.name;
            }
            EXPECT_EQ(store.load(), std::nullopt) << row.name;
        }
    }
}

TEST(InMemorySessionStoreTest, ReturnsASessionThatExpiredSinceItWasSaved) {
    auto now = ReferenceDateClock::now();
    MemberAuthInstant clock = now;
    // The second argument is a clock callable that captures the local clock by reference, so
    // assigning to clock moves the store's notion of now.
    InMemoryMemberAuthSessionStore store(std::nullopt, [&] { return clock; });
    auto session = sampleSession(now + ReferenceDateClock::duration(10));
    store.save(session);
    // The clock is now 10 past the session's expiry, yet load returns the session unchanged.
    clock = now + ReferenceDateClock::duration(20);
    EXPECT_EQ(store.load(), session);
}

}  // namespace
}  // namespace corvanememberauth
