/*
 * Serves fake sign-in endpoints on a FakeCorvaneService. clerk-config records a pending state with
 * its PKCE challenge and a fresh code. The sign-in page redirects to the app scheme with that
 * code. exchange checks the state, code and verifier against the pending entry and issues a
 * session, and refresh reissues one only for the latest token. The pending map, serial counter,
 * current token and counters are all guarded by lock_, because handlers run on the server while
 * tests read the accessors.
 */
#include "fake_sign_in_endpoints.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "corvanememberauth/member_auth_pkce.h"
#include "tarnelsetup/internet_date.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"

namespace corvanememberauth::testing {
namespace {

using tarneltesting::FakeCorvaneService;
using tarneltesting::HTTPSTestServer;

constexpr const char* kPage = "/v1/auth/tarnel-setup/sign-in";

// 720 hours is 30 days from the system clock's now, formatted as an internet date-time.
std::string inThirtyDays() {
    return tarnelsetup::formatInternetDateTime(tarnelsetup::systemClock()() + std::chrono::hours(720));
}

// Each refusal has a JSON body of the form {"error": error} with the given status.
void refuse(httplib::Response& response, int status, const std::string& error) {
    HTTPSTestServer::respond(response, status, tarnelsetup::writeJSON(nlohmann::json{{"error", error}}),
                             "application/json");
}

}  // namespace

// When sessionToken is set, every issued session carries it instead of a numbered token.
FakeSignInEndpoints::FakeSignInEndpoints(FakeCorvaneService& service, std::optional<std::string> sessionToken)
    : service_(service), sessionToken_(std::move(sessionToken)) {
    service.route("GET", "/v1/auth/tarnel-setup/clerk-config",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      const auto state = request.get_param_value("state");
                      // A missing state, a method other than S256 or the wrong native_client gets
                      // a 400 invalid_request, and nothing is recorded.
                      if (state.empty() || request.get_param_value("code_challenge_method") != "S256" ||
                          request.get_param_value("native_client") != "tarnel_setup") {
                          return refuse(response, 400, "invalid_request");
                      }
                      {
                          std::lock_guard guard(lock_);
                          // One serial counter serves both codes and tokens: the first config
                          // yields code-1, and the exchange that follows issues session-token-2.
                          // Repeating a state overwrites its earlier entry with the new challenge
                          // and code.
                          pending_[state] = {request.get_param_value("code_challenge"),
                                             "code-" + std::to_string(++serial_)};
                      }
                      auto body = nlohmann::json{{"clerkEnabled", true},
                                                 {"publishableKey", "pk_test"},
                                                 {"signInUrl", std::string(kPage) + "?state=" + state}};
                      HTTPSTestServer::respond(response, 200, tarnelsetup::writeJSON(body), "application/json");
                  },
                  FakeCorvaneService::Access::open);
    service.route("GET", kPage,
                  [this](const httplib::Request& request, httplib::Response& response) {
                      const auto state = request.get_param_value("state");
                      // codeFor takes lock_ itself, so this handler must not hold it here.
                      auto code = codeFor(state);
                      if (!code) return refuse(response, 404, "unknown_state");
                      HTTPSTestServer::redirect(response,
                                                "corvane-tarnel-setup://auth?state=" + state + "&code=" + *code);
                  },
                  FakeCorvaneService::Access::open);
    service.route("POST", "/v1/auth/tarnel-setup/exchange",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      std::string code, state, verifier;
                      // A body that fails to parse, or that lacks any of the three strings, gets a
                      // 400 invalid_request.
                      try {
                          auto body = tarnelsetup::parseJSON(request.body);
                          code = tarnelsetup::json_read::requiredString(body, "code");
                          state = tarnelsetup::json_read::requiredString(body, "state");
                          verifier = tarnelsetup::json_read::requiredString(body, "codeVerifier");
                      } catch (const tarnelsetup::JSONDecodingError&) {
                          return refuse(response, 400, "invalid_request");
                      }
                      // The lock stays held from the lookup through the erase, so two exchanges
                      // for one state cannot both succeed.
                      std::lock_guard guard(lock_);
                      auto found = pending_.find(state);
                      // The verifier's S256 challenge must equal the one recorded at config time.
                      if (found == pending_.end() || found->second.code != code ||
                          found->second.challenge != pkceCodeChallenge(verifier)) {
                          return refuse(response, 400, "invalid_grant");
                      }
                      // Erasing the entry makes each code redeemable once; a second exchange, and
                      // codeFor, then find nothing.
                      pending_.erase(found);
                      ++exchanges_;
                      HTTPSTestServer::respond(response, 200, issueSession(guard), "application/json");
                  },
                  FakeCorvaneService::Access::open);
    service.route("POST", "/v1/auth/tarnel-setup/refresh",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      std::lock_guard guard(lock_);
                      // Only the most recently issued token refreshes. The empty check stops a
                      // bare "Bearer " header from matching before any session exists.
                      if (token_.empty() || request.get_header_value("Authorization") != "Bearer " + token_) {
                          return refuse(response, 401, "token_revoked");
                      }
                      ++refreshes_;
                      HTTPSTestServer::respond(response, 200, issueSession(guard), "application/json");
                  },
                  FakeCorvaneService::Access::open);
}

// The unnamed guard parameter means callers must hand over a lock_guard, and both callers pass the
// one they hold on lock_.
std::string FakeSignInEndpoints::issueSession(std::lock_guard<std::mutex>&) {
    ++serial_;
    // Replacing token_ here is what turns every earlier token into a 401 on refresh.
    token_ = sessionToken_.value_or("session-token-" + std::to_string(serial_));
    // baseUrl is the service's own origin, and expiresAt is always 30 days out.
    return tarnelsetup::writeJSON(nlohmann::json{{"token", token_},
                                                 {"studioName", "Test Workspace"},
                                                 {"baseUrl", service_.origin()},
                                                 {"workspaceId", "workspace-1"},
                                                 {"memberId", "member-1"},
                                                 {"role", "owner"},
                                                 {"scopes", {"tarnel-setup"}},
                                                 {"expiresAt", inThirtyDays()}});
}

// Returns nullopt for a state that was never configured or has already been exchanged.
std::optional<std::string> FakeSignInEndpoints::codeFor(const std::string& state) const {
    std::lock_guard guard(lock_);
    auto found = pending_.find(state);
    if (found == pending_.end()) return std::nullopt;
    return found->second.code;
}

// The result stays empty until the first session is issued.
std::string FakeSignInEndpoints::currentToken() const {
    std::lock_guard guard(lock_);
    return token_;
}

int FakeSignInEndpoints::exchanges() const {
    std::lock_guard guard(lock_);
    return exchanges_;
}

int FakeSignInEndpoints::refreshes() const {
    std::lock_guard guard(lock_);
    return refreshes_;
}

}  // namespace corvanememberauth::testing
