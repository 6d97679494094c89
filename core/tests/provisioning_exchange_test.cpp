#include "tarnelsetup/provisioning_exchange.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarnelsetup {
namespace {

using Kind = ProvisioningAPIError::Kind;

std::optional<Kind> requestFailure(const std::string& origin,
                                   const std::string& path = "/v1/tarnel-setup/session") {
    try {
        makeProvisioningRequest(origin, "token", "GET", path, std::nullopt);
        return std::nullopt;
    } catch (const ProvisioningAPIError& error) {
        return error.kind();
    }
}

TEST(ProvisioningExchangeTest, ErrorSentences) {
    const std::vector<std::pair<ProvisioningAPIError, std::string>> rows{
        {ProvisioningAPIError::rejected("  Name taken. "), "  Name taken. "},
        {ProvisioningAPIError::unavailable(),
         "Tarnel provisioning is unavailable. Check your connection and whether this Corvane server supports "
         "Tarnel Setup."},
        {ProvisioningAPIError::notAuthorized(),
         "Sign in as the workspace owner to prepare Tarnel installers."},
        {ProvisioningAPIError::invalidResponse(), "Corvane returned an invalid provisioning response."},
    };
    for (const auto& [error, sentence] : rows) {
        EXPECT_EQ(error.description(), sentence);
        EXPECT_EQ(std::string(error.what()), sentence);
    }
    EXPECT_EQ(ProvisioningAPIError::rejected("x").kind(), Kind::rejected);
}

TEST(ProvisioningExchangeTest, OriginTable) {
    struct Row {
        const char* name;
        const char* origin;
        const char* url;  // null: refused with invalidResponse
    };
    const std::vector<Row> rows{
        {"no path", "https://corvane.test", "https://corvane.test/v1/tarnel-setup/session"},
        {"root path", "https://corvane.test/", "https://corvane.test/v1/tarnel-setup/session"},
        {"port kept", "https://corvane.test:8443", "https://corvane.test:8443/v1/tarnel-setup/session"},
        {"address", "https://127.0.0.1:9/", "https://127.0.0.1:9/v1/tarnel-setup/session"},
        {"ipv6", "https://[::1]:9", "https://[::1]:9/v1/tarnel-setup/session"},
        {"http", "http://corvane.test", nullptr},
        {"upper-case scheme", "HTTPS://corvane.test", nullptr},
        {"no scheme", "//corvane.test", nullptr},
        {"user", "https://owner@corvane.test", nullptr},
        {"empty user", "https://@corvane.test", nullptr},
        {"password", "https://owner:secret@corvane.test", nullptr},
        {"empty password", "https://owner:@corvane.test", nullptr},
        {"empty query", "https://corvane.test/?", nullptr},
        {"query", "https://corvane.test?a=b", nullptr},
        {"empty fragment", "https://corvane.test#", nullptr},
        {"fragment", "https://corvane.test/#top", nullptr},
        {"longer path", "https://corvane.test/api", nullptr},
        {"two slashes", "https://corvane.test//", nullptr},
        {"no host", "https:///", nullptr},
        {"blank", "https://corvane test", nullptr},
        {"port not digits", "https://corvane.test:44x", nullptr},
        {"not a URL", "corvane.test", nullptr},
        {"empty", "", nullptr},
    };
    for (const auto& row : rows) {
        if (row.url == nullptr) {
            EXPECT_EQ(requestFailure(row.origin), Kind::invalidResponse) << row.name;
        } else {
            EXPECT_EQ(
                makeProvisioningRequest(row.origin, "t", "GET", "/v1/tarnel-setup/session", std::nullopt).url,
                row.url)
                << row.name;
        }
    }
}

TEST(ProvisioningExchangeTest, PathsThatDoNotFormAnEndpointAreRefused) {
    for (const char* path :
         {"", "v1/x", "//evil.test/x", "/v1/../x", "/v1/./x", "/v1/x?y=1", "/v1/x#y", "/v1 x"}) {
        EXPECT_EQ(requestFailure("https://corvane.test", path), Kind::invalidResponse) << path;
    }
    EXPECT_EQ(requestFailure("https://corvane.test", "/v1/tarnel-setup/tickets/ticket_a-1_B/target"),
              std::nullopt);
}

TEST(ProvisioningExchangeTest, HeadersAreExactlyTokenAcceptAndContentTypeWithABody) {
    auto get =
        makeProvisioningRequest("https://corvane.test", "tok.en", "GET", "/v1/tarnel-setup/tickets", {});
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.headers,
              (std::vector<std::string>{"Authorization: Bearer tok.en", "Accept: application/json"}));
    EXPECT_FALSE(get.body.has_value());
    EXPECT_EQ(get.timeout, std::chrono::seconds(30));

    auto post =
        makeProvisioningRequest("https://corvane.test", "", "POST", "/v1/auth/tarnel-setup/revoke", "{}");
    EXPECT_EQ(post.headers, (std::vector<std::string>{"Authorization: Bearer ", "Accept: application/json",
                                                      "Content-Type: application/json"}));
    EXPECT_EQ(post.body, "{}");
}

TEST(ProvisioningExchangeTest, ATokenThatWouldBreakTheHeaderIsNeverSent) {
    for (const char* token : {"a\r\nX-Evil: 1", "a\nb", "a\rb", "a\tb"}) {
        try {
            makeProvisioningRequest("https://corvane.test", token, "GET", "/v1/tarnel-setup/session", {});
            ADD_FAILURE() << "accepted token";
        } catch (const ProvisioningAPIError& error) {
            EXPECT_EQ(error.kind(), Kind::notAuthorized);
        }
    }
}

std::string errorBody(const std::string& text) {
    return R"({"error":")" + text + R"("})";
}

std::string repeated(const std::string& unit, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += unit;
    return out;
}

TEST(ProvisioningExchangeTest, ReplyRulesInTheirOrder) {
    struct Row {
        const char* name;
        long status;
        std::string body;
        std::optional<Kind> expected;  // no value: read as the record
        std::string rejectedText = {};
    };
    const std::string text240 = repeated("e\u0301", 240);  // 240 characters, 720 bytes
    const std::vector<Row> rows{
        {"200", 200, "{}", std::nullopt},
        {"201", 201, "{}", std::nullopt},
        {"204 goes on to the record", 204, "", std::nullopt},
        {"299", 299, "{}", std::nullopt},
        {"401", 401, "{}", Kind::notAuthorized},
        {"401 with an error text", 401, errorBody("nope"), Kind::notAuthorized},
        {"403", 403, "", Kind::notAuthorized},
        {"400 text", 400, errorBody("Bad name"), Kind::rejected, "Bad name"},
        {"404 text", 404, errorBody("No such ticket"), Kind::rejected, "No such ticket"},
        {"409 text untrimmed", 409, errorBody("  Taken  "), Kind::rejected, "  Taken  "},
        {"429 text", 429, R"({"error":"Slow down","hint":"later"})", Kind::rejected, "Slow down"},
        {"409 240 characters", 409, errorBody(text240), Kind::rejected, text240},
        {"409 241 characters", 409, errorBody(text240 + "x"), Kind::unavailable},
        {"409 empty text", 409, errorBody(""), Kind::unavailable},
        {"409 missing key", 409, R"({"message":"x"})", Kind::unavailable},
        {"409 not JSON", 409, "Conflict", Kind::unavailable},
        {"409 number value", 409, R"({"error":"x","code":7})", Kind::unavailable},
        {"409 nested value", 409, R"({"error":"x","more":{}})", Kind::unavailable},
        {"409 error not a string", 409, R"({"error":5})", Kind::unavailable},
        {"409 array", 409, R"(["error"])", Kind::unavailable},
        {"422 text", 422, errorBody("x"), Kind::unavailable},
        {"402 text", 402, errorBody("x"), Kind::unavailable},
        {"500 text", 500, errorBody("x"), Kind::unavailable},
        {"503", 503, "", Kind::unavailable},
        {"600 text", 600, errorBody("x"), Kind::unavailable},
        {"999", 999, "", Kind::unavailable},
        {"302", 302, "", Kind::unavailable},
        {"101", 101, "", Kind::unavailable},
        {"no HTTP status", 0, "{}", Kind::invalidResponse},
        {"131072 bytes", 200, std::string(kProvisioningReplyLimit, ' '), std::nullopt},
        {"131073 bytes", 200, std::string(kProvisioningReplyLimit + 1, ' '), Kind::invalidResponse},
        {"size before 401", 401, std::string(kProvisioningReplyLimit + 1, ' '), Kind::invalidResponse},
    };
    for (const auto& row : rows) {
        auto error = provisioningReplyError(row.status, row.body);
        if (!row.expected) {
            EXPECT_FALSE(error.has_value()) << row.name;
            continue;
        }
        ASSERT_TRUE(error.has_value()) << row.name;
        EXPECT_EQ(error->kind(), *row.expected) << row.name;
        if (row.expected == Kind::rejected) {
            EXPECT_EQ(error->description(), row.rejectedText) << row.name;
        }
    }
}

TEST(ProvisioningExchangeTest, SuccessBodiesThatDoNotReadAreInvalidResponses) {
    struct Record {
        static Record fromJSON(const nlohmann::json& json) {
            json_read::requiredBool(json, "ok");
            return {};
        }
    };
    for (const char* body : {"", "{", R"({"ok":1})", "{}", "[]", "null"}) {
        try {
            decodeProvisioningReply<Record>(body);
            ADD_FAILURE() << body;
        } catch (const ProvisioningAPIError& error) {
            EXPECT_EQ(error.kind(), Kind::invalidResponse) << body;
        }
    }
    EXPECT_NO_THROW(decodeProvisioningReply<Record>(R"({"ok":false,"extra":[1]})"));
}

}  // namespace
}  // namespace tarnelsetup
