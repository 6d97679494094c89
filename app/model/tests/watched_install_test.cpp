/*
 * Round-trip and rejection tests for WatchedInstall's stored JSON. encode must give the exact
 * text, including key order, and decoding that text must give back an equal value. startedAt is
 * stored as seconds, possibly with a fraction, counted from 978307200 Unix seconds. So at() builds
 * timestamps from Unix seconds, and the rows add or subtract that base.
 */
#include "tarnelapp/watched_install.h"

#include <gtest/gtest.h>

#include "tarnelsetup/json_reading.h"

namespace tarnelapp {
namespace {

tarnelsetup::Timestamp at(std::int64_t unixSeconds) {
    // Built from a seconds duration: at(978307200) is what a stored startedAt of 0 decodes to.
    return tarnelsetup::Timestamp(std::chrono::seconds(unixSeconds));
}

TEST(WatchedInstallJSON, WritesTheStoredForm) {
    struct Row {
        std::string name;
        WatchedInstall value;
        std::string json;
    };
    // With every optional left empty, only three keys are written. Base plus 1000 seconds is
    // stored as 1000.
    WatchedInstall minimal{"ticket_abc",         "Den",        std::nullopt,
                           at(978307200 + 1000), std::nullopt, std::nullopt};
    WatchedInstall full = minimal;
    full.replacesTarnelID = "tarnel_1";
    // One second before the base plus half a second is half a second before it, stored as -0.5.
    full.startedAt = at(978307200 - 1) + std::chrono::microseconds(500000);
    full.usbWrite = tarnelsetup::USBWriteResult{"SanDisk", 4096, std::string(64, 'a'), true, false, 12};
    // A false automaticInstall is written out, so a set false is kept apart from an absent value.
    full.automaticInstall = false;
    const std::vector<Row> rows{
        {"absent optionals are left out", minimal,
         R"({"ticketID":"ticket_abc","tarnelName":"Den","startedAt":1000})"},
        {"every field, a start before 2001 with a fraction", full,
         R"({"ticketID":"ticket_abc","tarnelName":"Den","replacesTarnelID":"tarnel_1","startedAt":-0.5,)"
         R"("usbWrite":{"drive":"SanDisk","bytes":4096,"sha256":")" +
             std::string(64, 'a') +
             R"(","verified":true,"ejected":false,"elapsedSeconds":12},"automaticInstall":false})"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.value.encode(), row.json) << row.name;
        // Decoding is checked against the whole value, so every field must come back, not just the
        // keys that were read.
        EXPECT_EQ(WatchedInstall::decode(row.json), row.value) << row.name;
    }
}

TEST(WatchedInstallJSON, RefusesStoredDataItCannotRead) {
    // Each row must throw JSONDecodingError specifically. A start of 1e300 is refused as out of
    // range, and an empty usbWrite object is refused instead of being read as absent.
    const std::vector<std::pair<std::string, std::string>> rows{
        {"not JSON", "{"},
        {"not an object", "[]"},
        {"no ticket", R"({"tarnelName":"Den","startedAt":1})"},
        {"no start", R"({"ticketID":"t","tarnelName":"Den"})"},
        {"start as text", R"({"ticketID":"t","tarnelName":"Den","startedAt":"2025-01-01"})"},
        {"start beyond the year 9999", R"({"ticketID":"t","tarnelName":"Den","startedAt":1e300})"},
        {"broken USB write", R"({"ticketID":"t","tarnelName":"Den","startedAt":1,"usbWrite":{}})"},
    };
    for (const auto& [name, json] : rows) {
        EXPECT_THROW(WatchedInstall::decode(json), tarnelsetup::JSONDecodingError) << name;
    }
}

TEST(WatchedInstallJSON, ReadsNullOptionalsAsAbsent) {
    const auto value = WatchedInstall::decode(
        R"({"ticketID":"t","tarnelName":"Den","startedAt":0,"replacesTarnelID":null,"usbWrite":null})");
    EXPECT_EQ(value.replacesTarnelID, std::nullopt);
    EXPECT_EQ(value.usbWrite, std::nullopt);
    // A stored start of 0 is the base itself.
    EXPECT_EQ(value.startedAt, at(978307200));
}

}  // namespace
}  // namespace tarnelapp
