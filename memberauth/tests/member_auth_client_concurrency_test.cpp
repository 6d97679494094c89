/*
 * Exercises the single-flight helper, then the client's sign-out when it overlaps a refresh or a
 * sign-in on another thread. Gate lets a worker block at a known point. The test waits until
 * reached() is true, starts more callers or signs out, then calls open() to release the worker.
 * eventually polls a condition, so assertions do not race thread start-up. followers reports how
 * many callers have joined the run in progress for a key.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "corvanememberauth/member_auth_client.h"
#include "corvanememberauth/member_auth_error.h"
#include "single_flight.h"
#include "support/member_auth_fixtures.h"

namespace corvanememberauth {
namespace {

using testing::daysFromNow;
using testing::eventually;
using testing::exchangeReply;
using testing::FakeBrowser;
using testing::Gate;
using testing::queryValue;
using testing::sampleConfiguration;
using testing::sampleSession;
using testing::ScriptedTransport;

// Three overlapping calls on key "k" run the work once. The second and third join as followers
// while the first is blocked, so all three return 7 and runs stays 1.
TEST(SingleFlightTest, OverlappingCallsShareOneRunAndItsOutcome) {
    SingleFlight<int> flight;
    Gate gate;
    std::atomic<int> runs = 0;
    auto work = [&] {
        ++runs;
        gate.wait();
        return 7;
    };
    auto first = std::async(std::launch::async, [&] { return flight.run("k", work); });
    // Waiting for the gate before starting the other threads makes the first call the one that
    // runs; otherwise any of the three could start the run.
    ASSERT_TRUE(eventually([&] { return gate.reached(); }));
    auto second = std::async(std::launch::async, [&] { return flight.run("k", work); });
    auto third = std::async(std::launch::async, [&] { return flight.run("k", work); });
    // Opening the gate only after both followers are counted makes sure they joined the run rather
    // than starting fresh runs after it ended.
    ASSERT_TRUE(eventually([&] { return flight.followers("k") == 2; }));
    gate.open();
    EXPECT_EQ(first.get(), 7);
    EXPECT_EQ(second.get(), 7);
    EXPECT_EQ(third.get(), 7);
    EXPECT_EQ(runs, 1);

    // A finished run releases its key, so the next call runs its own lambda and returns 8. A
    // throwing run is released the same way, which is why 9 follows the exception.
    EXPECT_EQ(flight.run("k", [] { return 8; }), 8) << "a later call starts a new run";
    EXPECT_THROW(flight.run("k", []() -> int { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_EQ(flight.run("k", [] { return 9; }), 9) << "a failed run does not stay in flight";
}

// A follower that joins while the leader is blocked receives the leader's exception and never runs
// its own lambda, which would have returned 1.
TEST(SingleFlightTest, FollowersReceiveTheFailure) {
    SingleFlight<int> flight;
    Gate gate;
    auto first = std::async(std::launch::async, [&] {
        return flight.run("k", [&]() -> int {
            gate.wait();
            throw MemberAuthRefreshError::rateLimited();
        });
    });
    ASSERT_TRUE(eventually([&] { return gate.reached(); }));
    auto second = std::async(std::launch::async, [&] { return flight.run("k", [] { return 1; }); });
    ASSERT_TRUE(eventually([&] { return flight.followers("k") == 1; }));
    gate.open();
    EXPECT_THROW(first.get(), MemberAuthRefreshError);
    EXPECT_THROW(second.get(), MemberAuthRefreshError);
}

// Sign-out happens while the refresh request is still blocked inside the transport. Although the
// reply carries a valid session, the refresh must throw sessionRevoked and the store must stay
// empty.
TEST(MemberAuthClientConcurrencyTest, SignOutDuringARefreshInFlightSavesNothing) {
    Gate gate;
    ScriptedTransport transport([&](const MemberAuthRequest&) {
        gate.wait();
        return MemberAuthReply{200, exchangeReply("new", "2099-01-01T00:00:00Z")};
    });
    auto store = std::make_shared<InMemoryMemberAuthSessionStore>();
    auto browser = std::make_shared<FakeBrowser>([](const tarnelsetup::URL&) { return std::string(); });
    MemberAuthClient client(sampleConfiguration(), store, transport.transport(), browser);
    const auto old = sampleSession(daysFromNow(3), "old");
    store->save(old);

    auto refresh = std::async(std::launch::async, [&] { return client.refresh(old); });
    ASSERT_TRUE(eventually([&] { return gate.reached(); }));
    client.signOut();
    gate.open();
    try {
        refresh.get();
        FAIL() << "the refresh returned a session after sign-out";
    } catch (const MemberAuthRefreshError& error) {
        EXPECT_EQ(error, MemberAuthRefreshError::sessionRevoked());
    }
    EXPECT_EQ(store->load(), std::nullopt);

    // A refresh that starts after the sign-out saves normally.
    gate.open();
    // The session is saved again because sign-out removed it. The gate is already open, so this
    // refresh's request passes straight through.
    store->save(old);
    EXPECT_EQ(client.refresh(old).accessToken(), "new");
    EXPECT_EQ(store->load()->accessToken(), "new");
}

// The browser blocks at the gate, then answers with the state read from the first recorded
// request, the configuration GET. Signing out while it waits must make the sign-in fail as
// browserCancelled, even though the exchange would succeed, and must store nothing.
TEST(MemberAuthClientConcurrencyTest, SignOutDuringASignInSavesNothing) {
    ScriptedTransport transport([](const MemberAuthRequest& request) {
        if (request.method == "GET") return MemberAuthReply{200, R"({"clerkEnabled":true,"signInUrl":"/in"})"};
        return MemberAuthReply{200, exchangeReply("new", "2099-01-01T00:00:00Z")};
    });
    Gate gate;
    auto browser = std::make_shared<FakeBrowser>([&](const tarnelsetup::URL&) {
        gate.wait();
        return "corvane-tarnel-setup://auth?code=C&state=" + queryValue(transport.requests().front(), "state");
    });
    auto store = std::make_shared<InMemoryMemberAuthSessionStore>();
    MemberAuthClient client(sampleConfiguration(), store, transport.transport(), browser);
    auto signIn = std::async(std::launch::async, [&] { return client.signIn(); });
    ASSERT_TRUE(eventually([&] { return gate.reached(); }));
    client.signOut();
    gate.open();
    try {
        signIn.get();
        FAIL() << "the sign-in returned a session after sign-out";
    } catch (const MemberAuthError& error) {
        EXPECT_EQ(error, MemberAuthError::browserCancelled());
    }
    EXPECT_EQ(store->load(), std::nullopt);
}

}  // namespace
}  // namespace corvanememberauth
