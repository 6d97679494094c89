/*
 * Tests that PreparationRequest survives a JSON round trip and checks which JSON inputs fromJSON
 * accepts. A table of edits applied to the sample request's JSON records whether decoding succeeds
 * or throws JSONDecodingError. Further tests show that absent and null optionals both read as no
 * value, and that every file in the seed directory decodes and passes validate at the fixed sample
 * time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/preparation_request.h"
#include "tarneltesting/sample_records.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelsetup {
namespace {

using tarneltesting::sampleRecovery;
using tarneltesting::sampleRecoveryKey;
using tarneltesting::sampleRequest;

// Every optional member is filled in, so the round trip covers the whole record and not just the
// required part.
TEST(PreparationRequestJSONTest, RoundTripKeepsEveryMember) {
    PreparationRequest request = sampleRequest();
    request.developmentFixture = false;
    request.installation = InstallationPolicy{"confirm-on-device", false, false};
    request.connectedTestConnection = ConnectedTestConnection{"https://10.0.0.2", "PEM"};
    request.recoverySSHKey = sampleRecoveryKey();
    request.recovery = sampleRecovery();
    const auto json = request.toJSON();
    const auto read = PreparationRequest::fromJSON(parseJSON(writeJSON(json)));
    // The re-encoded JSON must equal the first encoding, so a member dropped on either side shows
    // up here.
    EXPECT_EQ(read.toJSON(), json);
    // An explicit false is kept as a present false. Comparing the optional with false only passes
    // when it holds a value.
    EXPECT_EQ(read.developmentFixture, false);
    EXPECT_EQ(read.recovery, request.recovery);
    EXPECT_EQ(read.wifiNetworks, request.wifiNetworks);
}

// Unknown members are ignored, even inside the ticket. Optional members may be null. Required
// members must be present, non-null and of the right type, and the whole value must be an object.
TEST(PreparationRequestJSONTest, DecodingTable) {
    const nlohmann::json base = sampleRequest().toJSON();
    struct Row {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        bool decodes;
    };
    const std::vector<Row> rows{
        {"sample", [](auto&) {}, true},
        {"unknown member", [](auto& j) { j["colour"] = "blue"; }, true},
        {"unknown member inside the ticket", [](auto& j) { j["ticket"]["issuedAt"] = 5; }, true},
        {"optional members null",
         [](auto& j) {
             // All five optional members are nulled together to show that none of them needs a
             // value.
             for (const char* key : {"developmentFixture", "installation", "connectedTestConnection",
                                     "recoverySSHKey", "recovery"}) {
                 j[key] = nullptr;
             }
         },
         true},
        {"fixture of the wrong type", [](auto& j) { j["developmentFixture"] = "false"; }, false},
        {"policy missing a key",
         [](auto& j) {
             j["installation"] = {{"mode", "confirm-on-device"}};
         },
         false},
        {"recovery missing a key",
         [](auto& j) {
             // The sample recovery is written in first so that the only thing wrong with it is the
             // missing "action" key.
             j["recovery"] = nlohmann::json(sampleRecovery().toJSON());
             j["recovery"].erase("action");
         },
         false},
        {"no imageID", [](auto& j) { j.erase("imageID"); }, false},
        {"no inputPath", [](auto& j) { j.erase("inputPath"); }, false},
        {"no outputPath", [](auto& j) { j.erase("outputPath"); }, false},
        {"no tarnelName", [](auto& j) { j.erase("tarnelName"); }, false},
        {"no ticket", [](auto& j) { j.erase("ticket"); }, false},
        {"no wifiNetworks", [](auto& j) { j.erase("wifiNetworks"); }, false},
        {"null tarnelName", [](auto& j) { j["tarnelName"] = nullptr; }, false},
        {"wifiNetworks an object", [](auto& j) { j["wifiNetworks"] = nlohmann::json::object(); }, false},
        {"network missing security", [](auto& j) { j["wifiNetworks"][0].erase("security"); }, false},
        {"priority with a fraction", [](auto& j) { j["wifiNetworks"][0]["priority"] = 1.5; }, false},
        {"ticket not an object", [](auto& j) { j["ticket"] = "ticket"; }, false},
        {"not an object", [](auto& j) { j = nlohmann::json::array(); }, false},
    };
    // Each row starts from a fresh copy of the base JSON, so no change carries over into the next
    // row.
    for (const auto& row : rows) {
        nlohmann::json json = base;
        row.change(json);
        bool decoded = true;
        // Only JSONDecodingError counts as a refusal. Any other exception escapes and fails the
        // whole test.
        try {
            PreparationRequest::fromJSON(json);
        } catch (const JSONDecodingError&) {
            decoded = false;
        }
        EXPECT_EQ(decoded, row.decodes) << row.name;
    }
}

TEST(PreparationRequestJSONTest, AbsentAndNullOptionalsReadAsNoValue) {
    // The sample request leaves these optionals unset, so they are absent from its JSON to begin
    // with.
    auto json = sampleRequest().toJSON();
    const auto absent = PreparationRequest::fromJSON(json);
    EXPECT_FALSE(absent.developmentFixture);
    EXPECT_FALSE(absent.installation);
    EXPECT_FALSE(absent.recoverySSHKey);
    EXPECT_FALSE(absent.recovery);
    json["developmentFixture"] = nullptr;
    json["installation"] = nullptr;
    const auto null = PreparationRequest::fromJSON(json);
    EXPECT_FALSE(null.developmentFixture);
    EXPECT_FALSE(null.installation);
    // A null read back re-encodes as a missing key, not as a null.
    EXPECT_FALSE(null.toJSON().contains("developmentFixture"));
}

TEST(PreparationRequestJSONTest, FuzzSeedsAreValidRequests) {
    std::size_t seeds = 0;
    // TARNEL_REQUEST_SEEDS_DIR comes from the build. Every entry there is read as a request file.
    for (const auto& entry : std::filesystem::directory_iterator(TARNEL_REQUEST_SEEDS_DIR)) {
        const std::string name = entry.path().filename().string();
        ++seeds;
        // This call sits outside any EXPECT, so a seed that fails to decode throws and fails the
        // test outright.
        const auto request = PreparationRequest::fromJSON(parseJSON(tarneltesting::readFile(entry.path())));
        EXPECT_NO_THROW(request.validate(tarneltesting::sampleNow())) << name;
    }
    // Requiring at least three seeds stops an empty or misplaced directory from passing without
    // checking anything.
    EXPECT_GE(seeds, 3u);
}

}  // namespace
}  // namespace tarnelsetup
