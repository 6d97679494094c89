/*
 * Tests EnrollmentTicket. A table of changes to a valid sample is checked by validate at the fixed
 * sampleNow. Shape problems give invalidConfiguration, while a near, past or unreadable expiry
 * gives expiredTicket, and shape is checked first. The JSON test shows that allowReinstall false
 * and a missing tarnelName are left out when writing and accepted as absent when reading.
 */
#include "tarnelsetup/enrollment_ticket.h"

#include <gtest/gtest.h>

#include "tarnelsetup/internet_date.h"
#include "tarnelsetup/json_reading.h"
#include "tarneltesting/failures.h"
#include "tarneltesting/sample_records.h"

namespace tarnelsetup {
namespace {

using tarneltesting::failureOf;
using tarneltesting::sampleExpiry;
using tarneltesting::sampleNow;
using tarneltesting::sampleTicket;

constexpr auto kInvalid = SetupFailure::invalidConfiguration;
constexpr auto kExpired = SetupFailure::expiredTicket;

TEST(EnrollmentTicketTest, ValidateTable) {
    struct Row {
        const char* name;
        std::function<void(EnrollmentTicket&)> change;
        std::optional<SetupFailure> expected;
    };
    using std::chrono::seconds;
    // origin must be https with a host and an optional port, an empty or '/' path, and no user,
    // query or fragment. code is 'pair_' followed by exactly 64 lower-case digits. id has 8 to 100
    // characters, drawn from letters, digits, '_' and '-', with no trailing newline.
    const std::vector<Row> rows{
        {"sample", [](auto&) {}, std::nullopt},
        {"origin with root path", [](auto& t) { t.origin = "https://corvane.example/"; }, std::nullopt},
        {"origin with port", [](auto& t) { t.origin = "https://corvane.example:8443"; }, std::nullopt},
        {"origin with path", [](auto& t) { t.origin = "https://corvane.example/v1"; }, kInvalid},
        {"origin http", [](auto& t) { t.origin = "http://corvane.example"; }, kInvalid},
        {"origin with user", [](auto& t) { t.origin = "https://u@corvane.example"; }, kInvalid},
        {"origin with query", [](auto& t) { t.origin = "https://corvane.example?a"; }, kInvalid},
        {"origin with fragment", [](auto& t) { t.origin = "https://corvane.example#a"; }, kInvalid},
        {"origin not a URL", [](auto& t) { t.origin = "https://exa mple"; }, kInvalid},
        {"code upper-case", [](auto& t) { t.code = "pair_" + std::string(64, 'A'); }, kInvalid},
        {"code 63 digits", [](auto& t) { t.code = "pair_" + std::string(63, 'a'); }, kInvalid},
        {"code 65 digits", [](auto& t) { t.code = "pair_" + std::string(65, 'a'); }, kInvalid},
        {"code other prefix", [](auto& t) { t.code = "pear_" + std::string(64, 'a'); }, kInvalid},
        {"code trailing newline", [](auto& t) { t.code = "pair_" + std::string(64, 'a') + "\n"; }, kInvalid},
        {"id 8 characters", [](auto& t) { t.id = "Ab_-0123"; }, std::nullopt},
        {"id 100 characters", [](auto& t) { t.id = std::string(100, 'x'); }, std::nullopt},
        {"id 7 characters", [](auto& t) { t.id = "Ab_-012"; }, kInvalid},
        {"id 101 characters", [](auto& t) { t.id = std::string(101, 'x'); }, kInvalid},
        {"id with dot", [](auto& t) { t.id = "ticket.0123"; }, kInvalid},
        {"id with space", [](auto& t) { t.id = "ticket 0123"; }, kInvalid},
        {"id trailing newline", [](auto& t) { t.id = "ticket0123\n"; }, kInvalid},
        {"expiry now+60", [](auto& t) { t.expiresAt = sampleExpiry(seconds(60)); }, kExpired},
        {"expiry now+61", [](auto& t) { t.expiresAt = sampleExpiry(seconds(61)); }, std::nullopt},
        {"expiry in the past", [](auto& t) { t.expiresAt = sampleExpiry(seconds(-3600)); }, kExpired},
        {"expiry with fraction", [](auto& t) { t.expiresAt = "2025-06-01T12:01:00.5Z"; }, std::nullopt},
        {"expiry fraction at the edge", [](auto& t) { t.expiresAt = "2025-06-01T12:01:00.000Z"; }, kExpired},
        {"expiry with offset", [](auto& t) { t.expiresAt = "2025-06-01T14:05:00+02:00"; }, std::nullopt},
        {"expiry unreadable", [](auto& t) { t.expiresAt = "tomorrow"; }, kExpired},
        {"malformed and expired",
         [](auto& t) {
             // A bad id together with an unreadable expiry gives invalidConfiguration, not
             // expiredTicket, because shape is checked before expiry.
             t.id = "bad";
             t.expiresAt = "tomorrow";
         },
         kInvalid},
        {"bad origin before bad code",
         [](auto& t) {
             t.origin = "http://x";
             t.code = "x";
         },
         kInvalid},
    };
    // Each row starts from a fresh sample. The expiry rows place sampleNow at 12:00:00Z:
    // 12:01:00.000Z is exactly the refused now+60 edge, while 12:01:00.5Z passes. 14:05+02:00 is
    // read as 12:05Z and passes.
    for (const auto& row : rows) {
        EnrollmentTicket ticket = sampleTicket();
        row.change(ticket);
        EXPECT_EQ(failureOf([&] { ticket.validate(sampleNow()); }), row.expected) << row.name;
    }
}

TEST(EnrollmentTicketTest, JSONOptionalMembers) {
    EnrollmentTicket ticket = sampleTicket();
    auto json = ticket.toJSON();
    // Only id, code, origin and expiresAt are written.
    EXPECT_EQ(json.size(), 4u) << "allowReinstall false and no name are left out";
    EXPECT_FALSE(json.contains("allowReinstall"));

    const auto read = EnrollmentTicket::fromJSON(json);
    EXPECT_FALSE(read.allowReinstall);
    EXPECT_FALSE(read.tarnelName);
    EXPECT_EQ(read.code, ticket.code);
    EXPECT_EQ(read.expiresAt, ticket.expiresAt);

    ticket.allowReinstall = true;
    ticket.tarnelName = "Studio";
    json = ticket.toJSON();
    EXPECT_EQ(json["allowReinstall"], true);
    EXPECT_EQ(json["tarnelName"], "Studio");
    const auto again = EnrollmentTicket::fromJSON(json);
    EXPECT_TRUE(again.allowReinstall);
    EXPECT_EQ(again.tarnelName, "Studio");

    auto nullName = json;
    nullName["tarnelName"] = nullptr;
    // A null tarnelName reads as absent, but a null allowReinstall is refused, so that member may
    // be left out but never set to null.
    EXPECT_FALSE(EnrollmentTicket::fromJSON(nullName).tarnelName);
    auto nullReinstall = json;
    nullReinstall["allowReinstall"] = nullptr;
    EXPECT_THROW(EnrollmentTicket::fromJSON(nullReinstall), JSONDecodingError);
    // The four members that are always written are each required when reading.
    for (const char* key : {"id", "code", "origin", "expiresAt"}) {
        auto missing = json;
        missing.erase(key);
        EXPECT_THROW(EnrollmentTicket::fromJSON(missing), JSONDecodingError) << key;
    }
}

}  // namespace
}  // namespace tarnelsetup
