/*
 * Checks the callback URL parser and the state check against tables of URLs built on one callback
 * scheme, with expected state "S" and host "auth". Each CallbackRow holds a URL and either the
 * code the parser must return or the error kind and text it must throw. The loop tells the two
 * cases apart by whether the row has a code. The second test passes URLs to the state check, which
 * only answers yes or no and is looser than the parser: it accepts a capitalised parameter name
 * and a repeated state item.
 */
#include "corvanememberauth/member_auth_callback.h"

#include <gtest/gtest.h>

#include "corvanememberauth/member_auth_error.h"

namespace corvanememberauth {
namespace {

using Kind = MemberAuthError::Kind;

// A row with a code expects success. A row without one expects a thrown MemberAuthError whose kind
// and text match error and errorText. These default to invalidCallback with empty text, so only
// callback-error rows need to set the text.
struct CallbackRow {
    std::string name;
    std::string url;
    std::optional<std::string> code;  // expected code on success
    Kind error = Kind::invalidCallback;
    std::string errorText = "";
};

TEST(MemberAuthCallbackTest, ParseCallbackTable) {
    const std::string s = "corvane-tarnel-setup";
    // The rows group by outcome. URL shape problems (scheme, host, user, fragment with content,
    // token-named items, bad encoding) give invalidCallback. Query-item problems (missing,
    // repeated, extra, wrong-case or valueless state) give stateMismatch. A non-empty error with
    // the right state gives callbackError, and an absent or empty code gives
    // missingAuthorizationCode. The rows also show that an empty or valueless error beside a code
    // is ignored. A '+' in the code stays a plus, while in the error text it becomes a space.
    const std::vector<CallbackRow> rows{
        {"plain", s + "://auth?state=S&code=C", "C"},
        {"capitals in scheme, host and names", "CORVANE-TARNEL-SETUP://AUTH?STATE=S&CODE=C", "C"},
        {"no authority", s + ":auth?state=S&code=C", "C"},
        {"empty authority", s + ":///auth?state=S&code=C", "C"},
        {"host-less with slashes around", s + ":/auth/?state=S&code=C", "C"},
        {"order free", s + "://auth?code=C&state=S", "C"},
        {"percent-encoded code", s + "://auth?state=S&code=a%2Bb%20c", "a+b c"},
        {"plus in code kept", s + "://auth?state=S&code=a+b", "a+b"},
        {"empty error beside code", s + "://auth?state=S&code=C&error=", "C"},
        {"error without value beside code", s + "://auth?state=S&code=C&error", "C"},
        {"error description ignored", s + "://auth?state=S&code=C&error_description=x&error_description=y", "C"},
        {"bare fragment", s + "://auth?state=S&code=C#", "C"},
        {"other scheme", "https://auth?state=S&code=C", std::nullopt, Kind::invalidCallback},
        {"not a URL", s + "://auth?state=S&code=C C", std::nullopt, Kind::invalidCallback},
        {"other host", s + "://new?state=S&code=C", std::nullopt, Kind::invalidCallback},
        {"host-less other path", s + ":other?state=S&code=C", std::nullopt, Kind::invalidCallback},
        {"host plus path", s + "://auth/extra?state=S&code=C", "C"},
        {"user", s + "://me@auth?state=S&code=C", std::nullopt, Kind::invalidCallback},
        {"password", s + "://me:pw@auth?state=S&code=C", std::nullopt, Kind::invalidCallback},
        {"fragment", s + "://auth?state=S&code=C#x", std::nullopt, Kind::invalidCallback},
        {"no query", s + "://auth", std::nullopt, Kind::invalidCallback},
        {"query not UTF-8", s + "://auth?state=S&code=%FF", std::nullopt, Kind::invalidCallback},
        {"access token with right state and code", s + "://auth?state=S&code=C&access_token=t", std::nullopt,
         Kind::invalidCallback},
        {"token name in capitals", s + "://auth?state=S&code=C&ID_TOKEN=t", std::nullopt, Kind::invalidCallback},
        {"refresh token", s + "://auth?state=S&refresh_token=t", std::nullopt, Kind::invalidCallback},
        {"empty query", s + "://auth?", std::nullopt, Kind::stateMismatch},
        {"extra item", s + "://auth?state=S&code=C&foo=1", std::nullopt, Kind::stateMismatch},
        {"two codes", s + "://auth?state=S&code=C&code=D", std::nullopt, Kind::stateMismatch},
        {"two errors", s + "://auth?state=S&error=a&error=b", std::nullopt, Kind::stateMismatch},
        {"two states", s + "://auth?state=S&state=S&code=C", std::nullopt, Kind::stateMismatch},
        {"no state", s + "://auth?code=C", std::nullopt, Kind::stateMismatch},
        {"other state", s + "://auth?state=T&code=C", std::nullopt, Kind::stateMismatch},
        {"state in other case", s + "://auth?state=s&code=C", std::nullopt, Kind::stateMismatch},
        {"state without value", s + "://auth?state&code=C", std::nullopt, Kind::stateMismatch},
        {"error with wrong state", s + "://auth?state=T&error=access+denied", std::nullopt, Kind::stateMismatch},
        {"error", s + "://auth?state=S&error=access+denied", std::nullopt, Kind::callbackError, "access denied"},
        {"error beside code", s + "://auth?state=S&code=C&error=denied", std::nullopt, Kind::callbackError, "denied"},
        {"no code", s + "://auth?state=S", std::nullopt, Kind::missingAuthorizationCode},
        {"empty code", s + "://auth?state=S&code=", std::nullopt, Kind::missingAuthorizationCode},
        {"code without value", s + "://auth?state=S&code", std::nullopt, Kind::missingAuthorizationCode},
    };
    for (const auto& row : rows) {
        try {
            // The arguments are the callback URL, the expected state, then the scheme and host. On
            // success the result must equal a MemberAuthCallback carrying the row's code and the
            // same state "S".
            auto callback = parseCallback(row.url, "S", s, "auth");
            // ASSERT returns from the whole test, so the first wrongly accepted row stops checking
            // of every later row.
            ASSERT_TRUE(row.code) << row.name << ": accepted";
            EXPECT_EQ(callback, (MemberAuthCallback{*row.code, "S"})) << row.name;
        } catch (const MemberAuthError& error) {
            // error.code() names the thrown kind, which shows what went wrong when a success row
            // throws.
            ASSERT_FALSE(row.code) << row.name << ": " << error.code();
            EXPECT_EQ(error.kind(), row.error) << row.name << ": " << error.code();
            EXPECT_EQ(error.text(), row.errorText) << row.name;
        }
    }
}

// The check reports only whether the query carries the expected state. Per the rows, a matching
// value among repeated state items counts, and the parameter name matches regardless of case while
// the value must match exactly ("s" and "SS" fail). A state that appears only in the fragment, or
// a URL that does not parse, never counts.
TEST(MemberAuthCallbackTest, ACallbackCarriesItsSignInsStateOrNot) {
    const std::string s = "corvane-tarnel-setup";
    const struct {
        std::string name;
        std::string url;
        bool carries;
    } rows[] = {
        {"its state", s + "://auth?state=S&code=C", true},
        {"name in capitals", s + "://auth?STATE=S&code=C", true},
        {"its state with an error", s + "://auth?state=S&error=access+denied", true},
        {"its state beside a second one", s + "://auth?state=T&state=S&code=C", true},
        {"forged state", s + "://auth?state=forged&code=x", false},
        {"state in other case", s + "://auth?state=s&code=C", false},
        {"state as a prefix", s + "://auth?state=SS&code=C", false},
        {"no state", s + "://auth?code=C", false},
        {"state without value", s + "://auth?state&code=C", false},
        {"no query", s + "://auth", false},
        {"not a URL", s + "://auth?state=S&code=C C", false},
        {"state only in the fragment", s + "://auth?code=C#state=S", false},
    };
    // EXPECT does not stop the loop, so every row is checked and each failure is labelled with its
    // row name.
    for (const auto& row : rows) EXPECT_EQ(callbackCarriesState(row.url, "S"), row.carries) << row.name;
}

}  // namespace
}  // namespace corvanememberauth
