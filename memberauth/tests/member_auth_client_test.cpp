/*
 * Drives MemberAuthClient end to end against a scripted transport, an in-memory session store and
 * a fake browser. service answers the sign-in configuration request with a page URL and every
 * other request with one fixed exchange reply. callBackWithSentState makes the browser echo the
 * state the client sent in its first request, so the PKCE round trip can complete. Harness wires
 * the parts together for each test. The tables cover request shapes, refusals, the mapping of
 * replies to errors, refresh outcomes and the refresh window, and most rows also check what the
 * store holds afterwards.
 */
#include "corvanememberauth/member_auth_client.h"

#include <gtest/gtest.h>

#include "corvanememberauth/member_auth_error.h"
#include "corvanememberauth/member_auth_pkce.h"
#include "support/member_auth_fixtures.h"
#include "tarnelsetup/json_reading.h"

namespace corvanememberauth {
namespace {

using testing::daysFromNow;
using testing::exchangeReply;
using testing::FakeBrowser;
using testing::queryValue;
using testing::sampleConfiguration;
using testing::errorOf;
using testing::sampleSession;
using testing::ScriptedTransport;
using Kind = MemberAuthError::Kind;

// This expiry is far in the future, so sessions built with it count as unexpired. The 2020 dates
// in the tables play the expired case.
const std::string kFuture = "2099-01-02T03:04:05Z";

// A service that enables sign-in at `signInUrl` and answers the exchange with `exchangeBody`.
ScriptedTransport::Responder service(std::string signInUrl, MemberAuthReply exchange) {
    // Requests are matched by path suffix, so the configuration endpoint is still recognised when
    // the base URL adds a path such as /base/.
    return [signInUrl, exchange](const MemberAuthRequest& request) -> MemberAuthReply {
        if (request.url.path().ends_with("/v1/auth/tarnel-setup/clerk-config")) {
            return {200, R"({"clerkEnabled":true,"signInUrl":")" + signInUrl + R"("})"};
        }
        return exchange;
    };
}

// A browser that calls back with the state it finds in the recorded sign-in configuration request.
FakeBrowser::Answer callBackWithSentState(ScriptedTransport& transport, std::string extra = "&code=C") {
    // The transport is captured by reference, so it must outlive the browser. front() is the first
    // recorded request, which during sign-in is the configuration GET whose query carries the
    // state. extra defaults to "&code=C" so the callback is complete.
    return [&transport, extra](const tarnelsetup::URL&) {
        return "corvane-tarnel-setup://auth?state=" + queryValue(transport.requests().front(), "state") + extra;
    };
}

// Member declaration order sets initialisation order. transport comes before browser, whose answer
// refers to it, and store and browser come before client, which receives them.
struct Harness {
    explicit Harness(ScriptedTransport::Responder respond, MemberAuthConfiguration configuration = sampleConfiguration())
        : transport(std::move(respond)),
          store(std::make_shared<InMemoryMemberAuthSessionStore>()),
          browser(std::make_shared<FakeBrowser>(callBackWithSentState(transport))),
          client(std::move(configuration), store, transport.transport(), browser) {}

    ScriptedTransport transport;
    std::shared_ptr<InMemoryMemberAuthSessionStore> store;
    std::shared_ptr<FakeBrowser> browser;
    MemberAuthClient client;
};

// Sign-in must make exactly two requests. The first is a GET for the sign-in configuration whose
// query lists state, code_challenge, the S256 method and the native client identifier, in that
// order. The second is a POST exchange whose JSON body returns the code, the same state and a
// verifier. The relative page "/sign-in" is resolved against the configured base before the
// browser opens it.
TEST(MemberAuthClientTest, SignInSendsThePKCERequestsAndSavesTheSession) {
    Harness h(service("/sign-in", {200, exchangeReply("fresh", kFuture)}));
    auto session = h.client.signIn();
    EXPECT_EQ(session.accessToken(), "fresh");
    EXPECT_EQ(h.store->load(), session);

    auto requests = h.transport.requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto& config = requests[0];
    EXPECT_EQ(config.method, "GET");
    // Only the part before '?' is compared, because the state and challenge values are random.
    EXPECT_EQ(config.url.string().substr(0, config.url.string().find('?')),
              "https://corvane.example/v1/auth/tarnel-setup/clerk-config");
    auto items = *config.url.queryItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].name, "state");
    EXPECT_EQ(items[1].name, "code_challenge");
    EXPECT_EQ(items[2], (tarnelsetup::URLQueryItem{"code_challenge_method", "S256"}));
    EXPECT_EQ(items[3], (tarnelsetup::URLQueryItem{"native_client", "tarnel_setup"}));
    EXPECT_EQ(config.headers, (decltype(config.headers){{"Accept", "application/json"}}));
    EXPECT_EQ(config.timeout, 30);

    const auto& exchange = requests[1];
    EXPECT_EQ(exchange.method, "POST");
    EXPECT_EQ(exchange.url.string(), "https://corvane.example/v1/auth/tarnel-setup/exchange");
    EXPECT_EQ(exchange.headers,
              (decltype(exchange.headers){{"Accept", "application/json"}, {"Content-Type", "application/json"}}));
    auto body = tarnelsetup::parseJSON(*exchange.body);
    EXPECT_EQ(body["code"], "C");
    EXPECT_EQ(body["state"], items[0].value);
    // Recomputing the challenge from the posted verifier links the two requests without knowing
    // the random values.
    EXPECT_EQ(pkceCodeChallenge(body["codeVerifier"].get<std::string>()), items[1].value);
    EXPECT_EQ(h.browser->openedURLs(), std::vector<std::string>{"https://corvane.example/sign-in"});
}

// Each reply here must fail before the browser opens and leave the store empty. A disabled flag or
// a page that is missing, plain http, host-less or not a URL gives authNotConfigured. A reply
// without the enabled flag fails to decode and gives invalidResponse instead.
TEST(MemberAuthClientTest, SignInRefusalsTable) {
    struct Row {
        std::string name;
        std::string clerkReply;
        Kind expected;
    };
    const std::vector<Row> rows{
        {"disabled", R"({"clerkEnabled":false,"signInUrl":"/sign-in"})", Kind::authNotConfigured},
        {"no page", R"({"clerkEnabled":true})", Kind::authNotConfigured},
        {"http page", R"({"clerkEnabled":true,"signInUrl":"http://corvane.example/sign-in"})", Kind::authNotConfigured},
        {"page without host", R"({"clerkEnabled":true,"signInUrl":"https:/sign-in"})", Kind::authNotConfigured},
        {"page not a URL", R"({"clerkEnabled":true,"signInUrl":"a b"})", Kind::authNotConfigured},
        {"undecodable", R"({"signInUrl":"/sign-in"})", Kind::invalidResponse},
    };
    for (const auto& row : rows) {
        Harness h([&](const MemberAuthRequest&) { return MemberAuthReply{200, row.clerkReply}; });
        auto error = errorOf([&] { h.client.signIn(); });
        ASSERT_TRUE(error) << row.name;
        EXPECT_EQ(error->kind(), row.expected) << row.name;
        EXPECT_TRUE(h.browser->openedURLs().empty()) << row.name;
        EXPECT_EQ(h.store->load(), std::nullopt) << row.name;
    }
    // An http base is refused as insecureOrigin before any request is sent, so the 500 responder
    // is never reached.
    auto insecure = sampleConfiguration("http://corvane.example");
    Harness h([](const MemberAuthRequest&) { return MemberAuthReply{500, ""}; }, insecure);
    EXPECT_EQ(errorOf([&] { h.client.signIn(); }), MemberAuthError::insecureOrigin());
    EXPECT_TRUE(h.transport.requests().empty());
}

// An absolute page URL is opened as given, query included. The configuration request path is still
// built under the base path /base/.
TEST(MemberAuthClientTest, SignInResolvesThePageAndChecksTheCallback) {
    Harness absolute(service("https://accounts.corvane.example/in?x=1", {200, exchangeReply("t", kFuture)}),
                     sampleConfiguration("https://corvane.example/base/"));
    absolute.client.signIn();
    EXPECT_EQ(absolute.browser->openedURLs().front(), "https://accounts.corvane.example/in?x=1");
    EXPECT_EQ(absolute.transport.requests().front().url.path(), "/base/v1/auth/tarnel-setup/clerk-config");

    Harness wrongState(service("/sign-in", {200, exchangeReply("t", kFuture)}));
    // This browser always answers with state "other". The callback check fails with stateMismatch
    // and no exchange request follows.
    auto browser = std::make_shared<FakeBrowser>(
        [](const tarnelsetup::URL&) { return std::string("corvane-tarnel-setup://auth?state=other&code=C"); });
    MemberAuthClient client(sampleConfiguration(), wrongState.store, wrongState.transport.transport(), browser);
    EXPECT_EQ(errorOf([&] { client.signIn(); }), MemberAuthError::stateMismatch());
    EXPECT_EQ(wrongState.transport.requests().size(), 1u) << "no exchange after a bad callback";

    // A browser that throws while authenticating is reported as browserUnavailable, and nothing is
    // stored.
    struct Failing : MemberAuthBrowser {
        std::string authenticate(const tarnelsetup::URL&, const std::string&, const CallbackFilter&,
                                 std::stop_token) override {
            throw std::runtime_error("no display");
        }
    };
    MemberAuthClient failing(sampleConfiguration(), wrongState.store, wrongState.transport.transport(),
                             std::make_shared<Failing>());
    EXPECT_EQ(errorOf([&] { failing.signIn(); }), MemberAuthError::browserUnavailable());
    EXPECT_EQ(wrongState.store->load(), std::nullopt);
}

// Non-2xx statuses give httpFailure. Its text is the JSON error member kept verbatim, otherwise
// the body trimmed, or no text when the body is not UTF-8; a 302 is returned as is, not followed.
// 2xx bodies that do not decode give invalidResponse. Decoded sessions that fail validation give
// invalidSession: a date without time, an http base, a past expiry, a blank token, or control
// characters in the token.
TEST(MemberAuthClientTest, ReplyRuleTable) {
    struct Row {
        std::string name;
        MemberAuthReply exchange;
        MemberAuthError expected;
    };
    const std::vector<Row> rows{
        {"JSON error member", {400, R"({"error":"bad_code"})"}, MemberAuthError::httpFailure(400, "bad_code")},
        {"error member kept untrimmed", {400, R"({"error":" x "})"}, MemberAuthError::httpFailure(400, " x ")},
        {"plain text trimmed", {502, "  Bad gateway \n"}, MemberAuthError::httpFailure(502, "Bad gateway")},
        {"empty body", {500, ""}, MemberAuthError::httpFailure(500, "")},
        {"JSON without error member", {500, R"({"message":"m"})"}, MemberAuthError::httpFailure(500, R"({"message":"m"})")},
        {"not UTF-8", {500, "\xff\xfe"}, MemberAuthError::httpFailure(500, std::nullopt)},
        {"redirect is the reply", {302, ""}, MemberAuthError::httpFailure(302, "")},
        {"2xx not JSON", {200, "<html>"}, MemberAuthError::invalidResponse()},
        {"2xx without scopes", {200, R"({"token":"t","baseUrl":"https://c.example","workspaceId":"w","memberId":"m","expiresAt":"2099-01-01T00:00:00Z"})"},
         MemberAuthError::invalidResponse()},
        {"bare date", {200, exchangeReply("t", "2030-01-02")}, MemberAuthError::invalidSession()},
        {"http base URL", {200, exchangeReply("t", kFuture, "m1", "w1", "http://corvane.example")},
         MemberAuthError::invalidSession()},
        {"expired", {200, exchangeReply("t", "2020-01-02T03:04:05Z")}, MemberAuthError::invalidSession()},
        {"blank token", {200, exchangeReply(" ", kFuture)}, MemberAuthError::invalidSession()},
        {"token with a line break", {200, exchangeReply("t\r\nX-Injected: 1", kFuture)},
         MemberAuthError::invalidSession()},
        {"token with a delete character", {200, exchangeReply("t\x7f", kFuture)}, MemberAuthError::invalidSession()},
    };
    // A fresh Harness per row keeps recorded requests and stored sessions from leaking between
    // rows.
    for (const auto& row : rows) {
        Harness h(service("/sign-in", row.exchange));
        EXPECT_EQ(errorOf([&] { h.client.signIn(); }), row.expected) << row.name;
        EXPECT_EQ(h.store->load(), std::nullopt) << row.name;
    }
}

// Both whole-second and fractional-second expiry times decode. Null or absent optional name and
// role fields come out as nullopt.
TEST(MemberAuthClientTest, ExchangePayloadForms) {
    const std::vector<std::pair<std::string, std::string>> rows{
        {"whole seconds", R"({"token":"t","baseUrl":"https://c.example","workspaceId":"w","memberId":"m","scopes":[],"expiresAt":"2099-01-02T03:04:05Z"})"},
        {"fraction, null optionals", R"({"token":"t","studioName":null,"role":null,"baseUrl":"https://c.example","workspaceId":"w","memberId":"m","scopes":["a"],"expiresAt":"2099-01-02T03:04:05.678Z"})"},
    };
    for (const auto& [name, body] : rows) {
        Harness h(service("/sign-in", {200, body}));
        auto session = h.client.signIn();
        EXPECT_EQ(session.workspaceName(), std::nullopt) << name;
        EXPECT_EQ(session.role(), std::nullopt) << name;
        EXPECT_EQ(session.identity(), (CorvaneMemberIdentity{"m", "w"})) << name;
    }
}

// Each row sets exactly one of refusal and error, which names the exception type the refresh must
// throw.
struct RefreshRow {
    std::string name;
    MemberAuthReply reply;
    std::optional<MemberAuthRefreshError> refusal;
    std::optional<MemberAuthError> error;
};

// 429 is rate limiting whatever the body, and 401 is refined by its JSON error code. A 500 falls
// through to httpFailure. A 200 reply for a different member or workspace is a refusal
// (identityMismatch), while a reply that fails session checks is an ordinary invalidSession. The
// old session stays stored in every row.
TEST(MemberAuthClientTest, RefreshTable) {
    const std::vector<RefreshRow> rows{
        {"429", {429, R"({"error":"token_revoked"})"}, MemberAuthRefreshError::rateLimited(), std::nullopt},
        {"401 revoked", {401, R"({"error":"token_revoked"})"}, MemberAuthRefreshError::sessionRevoked(), std::nullopt},
        {"401 expired", {401, R"({"error":"token_expired"})"}, MemberAuthRefreshError::sessionExpired(), std::nullopt},
        {"401 plain", {401, "no"}, MemberAuthRefreshError::notAuthorized(), std::nullopt},
        {"500", {500, "oops"}, std::nullopt, MemberAuthError::httpFailure(500, "oops")},
        {"other member", {200, exchangeReply("new", kFuture, "m2", "w1")}, MemberAuthRefreshError::identityMismatch(),
         std::nullopt},
        {"other workspace", {200, exchangeReply("new", kFuture, "m1", "w2")}, MemberAuthRefreshError::identityMismatch(),
         std::nullopt},
        {"expired reply", {200, exchangeReply("new", "2020-01-02T03:04:05Z")}, std::nullopt,
         MemberAuthError::invalidSession()},
        {"token with a line break", {200, exchangeReply("new\n", kFuture)}, std::nullopt,
         MemberAuthError::invalidSession()},
    };
    for (const auto& row : rows) {
        // The responder answers every request with the row's reply, since refresh sends only one
        // request.
        Harness h([&](const MemberAuthRequest&) { return row.reply; });
        const auto old = sampleSession(daysFromNow(3), "old");
        h.store->save(old);
        try {
            h.client.refresh(old);
            ADD_FAILURE() << row.name << ": refreshed";
        } catch (const MemberAuthRefreshError& refusal) {
            EXPECT_EQ(std::optional(refusal), row.refusal) << row.name;
        } catch (const MemberAuthError& error) {
            EXPECT_EQ(std::optional(error), row.error) << row.name;
        }
        EXPECT_EQ(h.store->load(), old) << row.name << ": a failed refresh leaves the stored session";
    }
}

// Refresh targets the session's own base URL, including its /api/ path, rather than the configured
// elsewhere.example. It posts no body, sends the old token as a bearer header, and the fresh
// session replaces the stored one.
TEST(MemberAuthClientTest, RefreshSendsTheBearerToTheSessionsOriginAndSaves) {
    Harness h([](const MemberAuthRequest&) { return MemberAuthReply{200, exchangeReply("new", kFuture)}; },
              sampleConfiguration("https://elsewhere.example"));
    auto old = CorvaneMemberSession("old", *tarnelsetup::URL::parse("https://corvane.example/api/"), {"m1", "w1"},
                                    "Studio", std::nullopt, {}, daysFromNow(3));
    auto fresh = h.client.refresh(old);
    EXPECT_EQ(fresh.accessToken(), "new");
    EXPECT_EQ(h.store->load(), fresh);
    auto request = h.transport.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url.string(), "https://corvane.example/api/v1/auth/tarnel-setup/refresh");
    EXPECT_EQ(request.headers,
              (decltype(request.headers){{"Accept", "application/json"}, {"Authorization", "Bearer old"}}));
    EXPECT_FALSE(request.body);

    // A session whose token is blank fails locally as invalidSession, so the request count stays
    // at one.
    auto invalid = sampleSession(daysFromNow(3), " ");
    EXPECT_EQ(errorOf([&] { h.client.refresh(invalid); }), MemberAuthError::invalidSession());
    EXPECT_EQ(h.transport.requests().size(), 1u) << "an invalid session is never sent";
}

// The window is one week, 604800 seconds. An empty store gives nullopt with no request. A session
// 10 days from expiry is returned unchanged. One 6 days away falls inside the window, so it is
// refreshed once and the new session is stored.
TEST(MemberAuthClientTest, ValidSessionRefreshesOnlyInsideTheWindow) {
    const double week = 604800;
    Harness h([](const MemberAuthRequest&) { return MemberAuthReply{200, exchangeReply("new", kFuture)}; });
    EXPECT_EQ(h.client.validSession(ReferenceDateClock::now(), week), std::nullopt);
    EXPECT_TRUE(h.transport.requests().empty());

    auto tenDays = sampleSession(daysFromNow(10), "ten");
    h.store->save(tenDays);
    EXPECT_EQ(h.client.validSession(ReferenceDateClock::now(), week), tenDays);
    EXPECT_TRUE(h.transport.requests().empty());

    h.store->save(sampleSession(daysFromNow(6), "six"));
    EXPECT_EQ(h.client.validSession(ReferenceDateClock::now(), week)->accessToken(), "new");
    EXPECT_EQ(h.transport.requests().size(), 1u);
    EXPECT_EQ(h.client.loadStoredSession()->accessToken(), "new");

    // Sign-out clears the stored session, so loading it afterwards gives nullopt.
    h.client.signOut();
    EXPECT_EQ(h.client.loadStoredSession(), std::nullopt);
}

}  // namespace
}  // namespace corvanememberauth
