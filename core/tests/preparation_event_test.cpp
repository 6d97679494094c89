/*
 * Tests how PreparationEvent and PreparationResult convert to and from JSON, going through
 * writeJSON for the text form and parseJSON plus fromJSON for the way back. Most cases run in both
 * directions: the encoded text must match exactly, and decoding that text must give back an equal
 * value. The checks cover sorted keys, optional members left out when absent, null read as no
 * value, missing or mistyped members rejected with JSONDecodingError, and non-finite progress
 * refused at encoding.
 */
#include "tarnelsetup/preparation_event.h"

#include <gtest/gtest.h>

#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"

namespace tarnelsetup {
namespace {

// Each row is checked both ways. The output keys come out in alphabetical order ("code" before
// "phase"), absent optionals are left out rather than written as null, and a progress of 1.0 is
// written as the integer 1.
TEST(PreparationEventTest, EncodingTable) {
    struct Row {
        const char* name;
        PreparationEvent event;
        std::string expected;
    };
    const std::vector<Row> rows{
        {"phase only", {"checking_layout", std::nullopt, std::nullopt}, R"({"phase":"checking_layout"})"},
        {"failure record", {"failed", std::nullopt, "cancelled"}, R"({"code":"cancelled","phase":"failed"})"},
        {"fraction",
         {"verifying_source", 0.4, std::nullopt},
         R"({"phase":"verifying_source","progress":0.4})"},
        {"complete", {"complete", 1.0, std::nullopt}, R"({"phase":"complete","progress":1})"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(writeJSON(row.event.toJSON()), row.expected) << row.name;
        // Decoding the expected text must give the exact same event, so both writing and reading
        // are pinned by the same string.
        EXPECT_EQ(PreparationEvent::fromJSON(parseJSON(row.expected)), row.event) << row.name;
    }
}

TEST(PreparationEventTest, DecodingAbsentNullAndMissing) {
    // A null progress or code reads the same as an absent one. A missing phase, or a progress that
    // is a string, is refused.
    EXPECT_FALSE(
        PreparationEvent::fromJSON(parseJSON(R"({"phase":"x","progress":null,"code":null})")).progress);
    EXPECT_THROW(PreparationEvent::fromJSON(parseJSON(R"({"progress":0.5})")), JSONDecodingError);
    EXPECT_THROW(PreparationEvent::fromJSON(parseJSON(R"({"phase":"x","progress":"half"})")),
                 JSONDecodingError);
}

TEST(PreparationEventTest, NonFiniteProgressIsNeverWritten) {
    const PreparationEvent event{"downloading", std::numeric_limits<double>::quiet_NaN(), std::nullopt};
    // A NaN progress has no JSON form, so encoding throws instead of producing text.
    EXPECT_THROW(writeJSON(event.toJSON()), JSONEncodingError);
}

TEST(PreparationResultTest, OptionalMembersAndFullRange) {
    // A byte count of 5,000,000,000 does not fit in 32 bits, so this pins the 64-bit path. Both
    // mode members are absent, so they must be missing from the text.
    const PreparationResult plain{"/out/tarnel.iso", std::string(64, 'c'), 5'000'000'000, false,
                                  std::nullopt,      std::nullopt};
    const std::string text = writeJSON(plain.toJSON());
    // The writer escapes each forward slash as "\/" and sorts the keys, which is why "bytes" comes
    // first.
    EXPECT_EQ(text, "{\"bytes\":5000000000,\"fixture\":false,\"path\":\"\\/out\\/tarnel.iso\",\"sha256\":\"" +
                        std::string(64, 'c') + "\"}");
    EXPECT_EQ(PreparationResult::fromJSON(parseJSON(text)), plain);

    PreparationResult full = plain;
    // INT64_MAX is the top of the range and must survive the round trip without loss.
    full.bytes = INT64_MAX;
    full.connectionMode = "corvane";
    full.imageMode = "access-recovery";
    EXPECT_EQ(PreparationResult::fromJSON(parseJSON(writeJSON(full.toJSON()))), full);

    // Each required key is removed on its own, so the test shows that every one of the four is
    // mandatory.
    for (const char* key : {"path", "sha256", "bytes", "fixture"}) {
        auto missing = plain.toJSON();
        missing.erase(key);
        EXPECT_THROW(PreparationResult::fromJSON(missing), JSONDecodingError) << key;
    }
    auto nullMode = full.toJSON();
    // A null mode is accepted and reads as no value, the same as a missing key.
    nullMode["imageMode"] = nullptr;
    EXPECT_FALSE(PreparationResult::fromJSON(nullMode).imageMode);
}

}  // namespace
}  // namespace tarnelsetup
