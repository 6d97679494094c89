/*
 * Tests CorvaneMemberSession in four areas. Validity covers the token, the identity and the base
 * URL. Usable and refresh decisions are made against an explicit now and window. The JSON stored
 * form is checked for key order, omitted absent members and legacy identity keys. Free-text names
 * are checked for NUL stripping. withFields builds a session from only a token, a URL and an
 * identity, so each table row varies a single input.
 */
#include "corvanememberauth/member_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/member_auth_fixtures.h"

namespace corvanememberauth {
namespace {

using testing::daysFromNow;
using testing::sampleSession;

// The two optional names are left absent, scopes empty and expiry absent.
CorvaneMemberSession withFields(std::string token, std::string baseURL, CorvaneMemberIdentity identity) {
    return CorvaneMemberSession(std::move(token), *tarnelsetup::URL::parse(baseURL), std::move(identity),
                                std::nullopt, std::nullopt, {}, std::nullopt);
}

TEST(MemberSessionTest, ValidityTable) {
    struct Row {
        std::string name;
        std::string token;
        std::string baseURL;
        CorvaneMemberIdentity identity;
        bool valid;
    };
    // The rows show what validity needs. The token and both identity IDs must be non-blank, and
    // whitespace including U+2003 counts as blank. The base URL must use https in any letter case,
    // with a non-empty host and no query (even an empty one), no fragment and no user or password.
    const std::vector<Row> rows{
        {"plain", "t", "https://corvane.example", {"m", "w"}, true},
        {"token with spaces kept", "  t \n", "https://corvane.example/api", {"m", "w"}, true},
        {"blank token", " \n\t\u2003", "https://corvane.example", {"m", "w"}, false},
        {"blank member", "t", "https://corvane.example", {" ", "w"}, false},
        {"blank workspace", "t", "https://corvane.example", {"m", "\n"}, false},
        {"http", "t", "http://corvane.example", {"m", "w"}, false},
        {"capital scheme", "t", "HTTPS://corvane.example", {"m", "w"}, true},
        {"no host", "t", "https:/path", {"m", "w"}, false},
        {"empty host", "t", "https:///path", {"m", "w"}, false},
        {"relative", "t", "/path", {"m", "w"}, false},
        {"query", "t", "https://corvane.example?x=1", {"m", "w"}, false},
        {"empty query", "t", "https://corvane.example?", {"m", "w"}, false},
        {"fragment", "t", "https://corvane.example#f", {"m", "w"}, false},
        {"user", "t", "https://me@corvane.example", {"m", "w"}, false},
        {"password", "t", "https://me:pw@corvane.example", {"m", "w"}, false},
    };
    for (const auto& row : rows) {
        auto session = withFields(row.token, row.baseURL, row.identity);
        EXPECT_EQ(session.isValid(), row.valid) << row.name;
        // accessToken returns the token exactly as given, padding included, even when the session
        // is invalid.
        EXPECT_EQ(session.accessToken(), row.token) << row.name;
    }
}

TEST(MemberSessionTest, UsableAndRefreshWindowTable) {
    const auto now = ReferenceDateClock::now();
    // Every row is measured from the same captured now, so the boundary rows compare exact
    // instants.
    const auto at = [&](double seconds) { return now + ReferenceDateClock::duration(seconds); };
    const double week = CorvaneMemberSession::defaultRefreshWindow;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        std::string name;
        std::optional<MemberAuthInstant> expiresAt;
        double window;
        bool usable;
        bool needsRefresh;
    };
    // A refresh is needed when the expiry is at or before now plus the window: 6 days left in a
    // 7-day window needs one, and so does exactly now + window, but one second later does not. An
    // expiry of exactly now is not usable. Unusable sessions, sessions with no expiry and zero,
    // negative or NaN windows never need refresh.
    const std::vector<Row> rows{
        {"ten days left, seven-day window", at(10 * 86400), week, true, false},
        {"six days left, seven-day window", at(6 * 86400), week, true, true},
        {"exactly now plus window", at(week), week, true, true},
        {"just past the window", at(week + 1), week, true, false},
        {"expires exactly now", now, week, false, false},
        {"expired", at(-1), week, false, false},
        {"no expiry", std::nullopt, week, true, false},
        {"zero window", at(1), 0, true, false},
        {"negative window", at(1), -5, true, false},
        {"not-a-number window", at(1), nan, true, false},
    };
    for (const auto& row : rows) {
        auto session = sampleSession(row.expiresAt);
        EXPECT_EQ(session.isUsable(now), row.usable) << row.name;
        EXPECT_EQ(session.needsRefresh(now, row.window), row.needsRefresh) << row.name;
    }
    // 604800 is 7 × 86400, one week in seconds.
    EXPECT_EQ(CorvaneMemberSession::defaultRefreshWindow, 604800);
    EXPECT_FALSE(withFields(" ", "https://corvane.example", {"m", "w"}).needsRefresh(now, week));
    // isUsable called without a now argument is measured against the current time.
    EXPECT_TRUE(sampleSession(daysFromNow(1)).isUsable());
}

TEST(MemberSessionTest, StoredFormRoundTripsAndOmitsAbsentMembers) {
    // 789.125 is exact in binary, so the encoded number is exact. Keys come out in alphabetical
    // order, '/' is escaped as \/ and expiresAt is written as reference seconds.
    auto full = sampleSession(instantFromReferenceSeconds(789.125));
    EXPECT_EQ(encodeMemberSession(full),
              R"({"accessToken":"token-1","baseURL":"https:\/\/corvane.example","expiresAt":789.125,)"
              R"("identity":{"memberID":"m1","workspaceID":"w1"},"role":"owner","scopes":["tarnels:write"],)"
              R"("workspaceName":"Studio"})");
    EXPECT_EQ(decodeMemberSession(encodeMemberSession(full)), full);

    auto now = sampleSession(ReferenceDateClock::now());
    // An arbitrary current instant must survive encoding as a number and decoding back, with no
    // drift.
    EXPECT_EQ(decodeMemberSession(encodeMemberSession(now)), now) << "an arbitrary instant reads back exactly";

    // Absent expiresAt, role and workspaceName are omitted from the output, but scopes is written
    // even when it is empty.
    auto bare = withFields("t", "https://corvane.example", {"m", "w"});
    EXPECT_EQ(encodeMemberSession(bare),
              R"({"accessToken":"t","baseURL":"https:\/\/corvane.example","identity":{"memberID":"m","workspaceID":"w"},"scopes":[]})");
    EXPECT_EQ(decodeMemberSession(encodeMemberSession(bare)), bare);
    // An expiry at the reference epoch is encoded as 0 rather than omitted.
    EXPECT_EQ(encodeMemberSession(sampleSession(instantFromReferenceSeconds(0))).find("\"expiresAt\":0,") !=
                  std::string::npos,
              true)
        << "2001-01-01 is the number 0";
}

TEST(MemberSessionTest, DecodingTable) {
    const std::string head = R"({"accessToken":"t","baseURL":"https://c.example",)";
    struct Row {
        std::string name;
        std::string json;
        bool reads;
    };
    // The rows give the decoding rules. memberID and workspaceID may use the older memberId and
    // workspaceId spellings. A null current key falls back to the older one, but a current key of
    // the wrong type fails. scopes is required and must hold strings. expiresAt must be a number
    // or null, not text. Extra keys are ignored, and a missing token, a bad URL or bad JSON throws
    // MemberSessionDecodingError.
    const std::vector<Row> rows{
        {"current keys", head + R"("identity":{"memberID":"m","workspaceID":"w"},"scopes":[]})", true},
        {"older keys", head + R"("identity":{"memberId":"m","workspaceId":"w"},"scopes":[]})", true},
        {"null current key falls back", head + R"("identity":{"memberID":null,"memberId":"m","workspaceID":"w"},"scopes":[]})",
         true},
        {"current key of wrong type", head + R"("identity":{"memberID":5,"memberId":"m","workspaceID":"w"},"scopes":[]})",
         false},
        {"no member key at all", head + R"("identity":{"workspaceID":"w"},"scopes":[]})", false},
        {"no scopes", head + R"("identity":{"memberID":"m","workspaceID":"w"}})", false},
        {"scope not a string", head + R"("identity":{"memberID":"m","workspaceID":"w"},"scopes":[1]})", false},
        {"expiry as text", head + R"("identity":{"memberID":"m","workspaceID":"w"},"scopes":[],"expiresAt":"2030-01-02T03:04:05Z"})",
         false},
        {"expiry null", head + R"("identity":{"memberID":"m","workspaceID":"w"},"scopes":[],"expiresAt":null})", true},
        {"extra keys", head + R"("identity":{"memberID":"m","workspaceID":"w"},"scopes":[],"other":1})", true},
        {"base URL not a URL", R"({"accessToken":"t","baseURL":"https://c example","identity":{"memberID":"m","workspaceID":"w"},"scopes":[]})",
         false},
        {"no token", R"({"baseURL":"https://c.example","identity":{"memberID":"m","workspaceID":"w"},"scopes":[]})", false},
        {"not JSON", "{", false},
    };
    for (const auto& row : rows) {
        if (row.reads) {
            EXPECT_NO_THROW(decodeMemberSession(row.json)) << row.name;
        } else {
            EXPECT_THROW(decodeMemberSession(row.json), MemberSessionDecodingError) << row.name;
        }
    }
    // A record read with the older keys is re-encoded with the current spellings.
    auto legacy = decodeMemberSession(head + R"("identity":{"memberId":"m","workspaceId":"w"},"scopes":[]})");
    EXPECT_TRUE(legacy.identity().isValid());
    EXPECT_NE(encodeMemberSession(legacy).find(R"("identity":{"memberID":"m","workspaceID":"w"})"), std::string::npos);
}

// Names are the service's free text: kept as received, control characters and all, except a NUL, in the
// session made from a reply and in the one read back from the stored form.
TEST(MemberSessionTest, NamesKeepWhatWasReceivedLessNUL) {
    using namespace std::string_literals;
    struct Row {
        std::string name;
        std::string received;
        std::string kept;
    };
    // The s suffix builds std::string values that keep embedded NULs; a plain literal would stop
    // at the first one. Text made only of NULs becomes an empty name rather than an absent one,
    // while U+202E and a line break are kept.
    const std::vector<Row> rows{
        {"plain", "Harbor Lab", "Harbor Lab"},
        {"NUL inside", "Harbor\0Lab"s, "HarborLab"},
        {"only NULs", "\0\0"s, ""},
        {"line break and override kept", "\u202EHarbor\nLab", "\u202EHarbor\nLab"},
    };
    for (const auto& row : rows) {
        const CorvaneMemberSession made("t", *tarnelsetup::URL::parse("https://c.example"), {"m", "w"},
                                        row.received, row.received, {}, std::nullopt);
        EXPECT_EQ(made.workspaceName(), row.kept) << row.name;
        EXPECT_EQ(made.role(), row.kept) << row.name;
        const auto stored = encodeMemberSession(made);
        EXPECT_EQ(stored.find("\\u0000"), std::string::npos) << row.name;
        EXPECT_EQ(decodeMemberSession(stored), made) << row.name;
    }
    const auto read = decodeMemberSession(
        R"({"accessToken":"t","baseURL":"https://c.example","identity":{"memberID":"m","workspaceID":"w"},)"
        R"("scopes":[],"workspaceName":"Harbor\u0000Lab"})");
    EXPECT_EQ(read.workspaceName(), "HarborLab") << "an earlier stored record";
}

}  // namespace
}  // namespace corvanememberauth
