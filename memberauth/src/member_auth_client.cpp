/*
 * Drives member sign-in, refresh and sign-out against the service through the transport. signIn
 * fetches the sign-in configuration with a fresh PKCE state and challenge, opens the returned page
 * through the browser, checks the callback, and exchanges the code for a session that it stores.
 * refresh sends the current bearer token and stores the replacement. A generation counter under
 * saveLock_ ties each save to the signed-in state at the time the operation began. signOut bumps
 * the counter, so a sign-in or refresh finishing afterwards is not saved. Overlapping refreshes of
 * the same token share one request.
 */
#include "corvanememberauth/member_auth_client.h"

#include <nlohmann/json.hpp>

#include "corvanememberauth/member_auth_callback.h"
#include "corvanememberauth/member_auth_error.h"
#include "corvanememberauth/member_auth_exchange_payload.h"
#include "corvanememberauth/member_auth_pkce.h"
#include "member_auth_reply.h"
#include "single_flight.h"
#include "tarnelsetup/json_writer.h"

namespace corvanememberauth {
namespace {

using tarnelsetup::URL;

// Every request asks for JSON and starts with no body; callers add headers and a body after this.
MemberAuthRequest makeRequest(std::string method, URL url, double timeout) {
    MemberAuthRequest request{std::move(method), std::move(url), {{"Accept", "application/json"}}, std::nullopt,
                              timeout};
    return request;
}

}  // namespace

MemberAuthClient::MemberAuthClient(MemberAuthConfiguration configuration,
                                   std::shared_ptr<MemberAuthSessionStore> sessionStore, MemberAuthTransport transport,
                                   std::shared_ptr<MemberAuthBrowser> browser, MemberAuthClock clock)
    : configuration_(std::move(configuration)),
      sessionStore_(std::move(sessionStore)),
      transport_(std::move(transport)),
      browser_(std::move(browser)),
      clock_(std::move(clock)),
      refreshes_(std::make_unique<SingleFlight<CorvaneMemberSession>>()) {}

MemberAuthClient::~MemberAuthClient() = default;

std::optional<CorvaneMemberSession> MemberAuthClient::loadStoredSession() { return sessionStore_->load(); }

CorvaneMemberSession MemberAuthClient::signIn(std::stop_token stop) {
    // Taken before any network step, so a signOut at any later point makes the final save fail.
    const std::uint64_t generation = currentGeneration();
    if (!configuration_.isValid()) throw MemberAuthError::insecureOrigin();
    const auto pkce = MemberAuthPKCEParameters::generate();
    const auto clerkConfig = fetchClerkConfig(pkce.state, pkce.codeChallenge, stop);
    // The service must both enable sign-in and give a sign-in URL; otherwise the result is
    // authNotConfigured.
    if (!clerkConfig.clerkEnabled || !clerkConfig.signInURLString) throw MemberAuthError::authNotConfigured();
    const auto signInURL = resolveSignInURL(*clerkConfig.signInURLString);
    if (!signInURL) throw MemberAuthError::authNotConfigured();

    std::string callbackURL;
    try {
        // The filter lets the browser ignore delivered URLs that do not carry this sign-in's
        // state, so a URL meant for another sign-in cannot end this one.
        callbackURL = browser_->authenticate(
            *signInURL, configuration_.callbackScheme,
            [state = pkce.state](std::string_view url) { return callbackCarriesState(url, state); }, stop);
    } catch (const MemberAuthError&) {
        // Errors the browser has already classified keep their kind; any other std::exception is
        // reported as browserUnavailable.
        throw;
    } catch (const std::exception&) {
        throw MemberAuthError::browserUnavailable();
    }
    const auto callback =
        parseCallback(callbackURL, pkce.state, configuration_.callbackScheme, configuration_.callbackHost);
    auto session = exchange(callback.code, pkce.state, pkce.codeVerifier, stop);
    // If the user signed out during the flow, the new session is dropped and the outcome is
    // reported as a cancelled sign-in.
    if (!saveIfStillSignedIn(session, generation)) throw MemberAuthError::browserCancelled();
    return session;
}

std::optional<URL> MemberAuthClient::resolveSignInURL(const std::string& signInURLString) const {
    const auto base = URL::parse(configuration_.baseURL.string());
    const auto reference = URL::parse(signInURLString);
    if (!base || !reference) return std::nullopt;
    auto resolved = reference->resolvedAgainst(*base);
    // The result must be https with a non-empty host, so an http or host-less sign-in link from
    // the service is refused.
    if (!resolved || resolved->lowercaseScheme() != "https" || !resolved->host() || resolved->host()->empty()) {
        return std::nullopt;
    }
    return resolved;
}

MemberAuthClerkConfig MemberAuthClient::fetchClerkConfig(const std::string& state, const std::string& codeChallenge,
                                                         std::stop_token stop) {
    if (!configuration_.isValid()) throw MemberAuthError::insecureOrigin();
    auto endpoint = MemberAuthConfiguration::endpointURL(configuration_.baseURL, configuration_.clerkConfigPath);
    if (!endpoint) throw MemberAuthError::insecureOrigin();
    using tarnelsetup::percentEncodedQueryPart;
    // The state and challenge travel to the service here; the method is always S256. Each value is
    // percent-encoded for a query.
    const std::string query = "state=" + percentEncodedQueryPart(state) +
                              "&code_challenge=" + percentEncodedQueryPart(codeChallenge) +
                              "&code_challenge_method=S256" +
                              "&native_client=" + percentEncodedQueryPart(configuration_.nativeClientIdentifier);
    // The built URL is re-parsed from its string form; a result that does not parse gives
    // invalidURL.
    auto url = URL::parse(endpoint->withQuery(query).string());
    if (!url) throw MemberAuthError::invalidURL();
    const auto reply = send(makeRequest("GET", std::move(*url), configuration_.requestTimeout), stop);
    return decodeResponse(reply, decodeClerkConfig);
}

CorvaneMemberSession MemberAuthClient::exchange(const std::string& code, const std::string& state,
                                                const std::string& codeVerifier, std::stop_token stop) {
    // Empty inputs are rejected before any request is built.
    if (code.empty() || state.empty() || codeVerifier.empty()) throw MemberAuthError::invalidCallback();
    if (!configuration_.isValid()) throw MemberAuthError::insecureOrigin();
    auto endpoint = MemberAuthConfiguration::endpointURL(configuration_.baseURL, configuration_.exchangePath);
    if (!endpoint) throw MemberAuthError::insecureOrigin();
    auto request = makeRequest("POST", std::move(*endpoint), configuration_.requestTimeout);
    request.headers.emplace_back("Content-Type", "application/json");
    // The code, state and verifier go in a JSON body under these three keys.
    request.body = tarnelsetup::writeJSON(nlohmann::json{{"code", code}, {"state", state}, {"codeVerifier", codeVerifier}});
    const auto reply = send(std::move(request), stop);
    auto session = makeSession(decodeResponse(reply, decodeExchangePayload));
    // A session that is malformed or already expired by the clock is refused, not returned.
    if (!session.isUsable(clock_())) throw MemberAuthError::invalidSession();
    return session;
}

CorvaneMemberSession MemberAuthClient::refresh(const CorvaneMemberSession& current, std::stop_token stop) {
    // Overlapping refreshes of one session join the first: the service replaces the token on each refresh, so a
    // second request would race the first one's save with a token that is already spent.
    return refreshes_->run(current.baseURL().string() + '\n' + current.accessToken(),
                           [&] { return sendRefresh(current, stop); });
}

CorvaneMemberSession MemberAuthClient::sendRefresh(const CorvaneMemberSession& current, std::stop_token stop) {
    // Taken before the request, so a signOut while it is in flight stops the save below.
    const std::uint64_t generation = currentGeneration();
    if (!current.isValid()) throw MemberAuthError::invalidSession();
    auto endpoint = MemberAuthConfiguration::endpointURL(current.baseURL(), configuration_.refreshPath);
    if (!endpoint) throw MemberAuthError::insecureOrigin();
    auto request = makeRequest("POST", std::move(*endpoint), configuration_.requestTimeout);
    request.headers.emplace_back("Authorization", "Bearer " + current.accessToken());
    const auto reply = send(std::move(request), stop);
    // 429 and 401 are turned into refresh errors before the body is read as a session; other
    // statuses go on to decodeResponse.
    if (auto refusal = mapRefreshRefusal(static_cast<int>(reply.statusCode), reply.body)) throw *refusal;
    auto session = makeSession(decodeResponse(reply, decodeExchangePayload));
    // A reply for a different member or workspace is refused even when otherwise usable.
    if (!session.hasSameIdentity(current.identity())) throw MemberAuthRefreshError::identityMismatch();
    if (!session.isUsable(clock_())) throw MemberAuthError::invalidSession();
    // Signed out while refreshing: the new session is not stored and the caller sees
    // sessionRevoked.
    if (!saveIfStillSignedIn(session, generation)) throw MemberAuthRefreshError::sessionRevoked();
    return session;
}

std::optional<CorvaneMemberSession> MemberAuthClient::validSession(MemberAuthInstant now, double refreshWithin,
                                                                   std::stop_token stop) {
    auto stored = sessionStore_->load();
    if (!stored) return std::nullopt;
    // With the default seven-day window, a stored session expiring in three days is refreshed,
    // while one expiring in ten days is returned as stored.
    if (stored->needsRefresh(now, refreshWithin)) return refresh(*stored, stop);
    return stored;
}

void MemberAuthClient::signOut() {
    // The bump and the clear happen under the same lock as saves, so a save either finishes before
    // the clear or sees the new generation and is skipped.
    std::lock_guard guard(saveLock_);
    ++generation_;
    sessionStore_->clear();
}

MemberAuthReply MemberAuthClient::send(MemberAuthRequest request, std::stop_token stop) {
    // Transfer errors from the handler pass through unchanged.
    return transport_.handler(request, std::move(stop));
}

std::uint64_t MemberAuthClient::currentGeneration() {
    std::lock_guard guard(saveLock_);
    return generation_;
}

bool MemberAuthClient::saveIfStillSignedIn(const CorvaneMemberSession& session, std::uint64_t generation) {
    std::lock_guard guard(saveLock_);
    // The comparison and the save happen under one lock, so no signOut can slip between them.
    if (generation != generation_) return false;
    sessionStore_->save(session);
    return true;
}

}  // namespace corvanememberauth
