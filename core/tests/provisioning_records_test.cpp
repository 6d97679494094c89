#include "tarnelsetup/provisioning_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/provisioning_api.h"

namespace tarnelsetup {
namespace {

nlohmann::json goodTarnel() {
    return nlohmann::json::parse(R"({
        "id": "tarnel_1", "name": "Attic", "ticketId": "ticket_abc", "online": true,
        "lastSeenAt": "2025-01-02T03:04:05Z", "createdAt": "2025-01-01T00:00:00Z",
        "hardware": {"os": "Ubuntu 24.04", "architecture": "x86_64", "memoryBytes": 17179869184},
        "modelRuntimeState": "ready", "runtimeReady": true, "tailscale": "connected",
        "setupPending": 0, "error": "disk warm"})");
}

nlohmann::json goodTicket() {
    return nlohmann::json::parse(
        R"({"id":"ticket_a","tarnelName":"Attic","expiresAt":"2025-01-02T00:00:00Z","status":"pending",
            "replacesTarnelId":"tarnel_0"})");
}

struct DecodeRow {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    bool reads;
};

template <class T>
void runDecodeTable(const nlohmann::json& good, const std::vector<DecodeRow>& rows) {
    for (const auto& row : rows) {
        nlohmann::json json = good;
        row.edit(json);
        if (row.reads) {
            EXPECT_NO_THROW(T::fromJSON(json)) << row.name;
        } else {
            EXPECT_THROW(T::fromJSON(json), JSONDecodingError) << row.name;
        }
    }
}

TEST(ProvisioningRecordsTest, SetupTarnelDecodingTable) {
    auto without = [](const char* key) { return [key](nlohmann::json& j) { j.erase(key); }; };
    auto nulled = [](const char* key) { return [key](nlohmann::json& j) { j[key] = nullptr; }; };
    auto set = [](const char* key, nlohmann::json value) {
        return [key, value](nlohmann::json& j) { j[key] = value; };
    };
    const std::vector<DecodeRow> rows{
        {"complete", [](nlohmann::json&) {}, true},
        {"extra key", set("colour", "blue"), true},
        {"missing id", without("id"), false},
        {"missing name", without("name"), false},
        {"missing online", without("online"), false},
        {"missing lastSeenAt", without("lastSeenAt"), false},
        {"missing createdAt", without("createdAt"), false},
        {"missing hardware", without("hardware"), false},
        {"missing runtimeReady", without("runtimeReady"), false},
        {"missing setupPending", without("setupPending"), false},
        {"null required name", nulled("name"), false},
        {"null hardware", nulled("hardware"), false},
        {"missing ticketId", without("ticketId"), true},
        {"null ticketId", nulled("ticketId"), true},
        {"null modelRuntimeState", nulled("modelRuntimeState"), true},
        {"null tailscale", nulled("tailscale"), true},
        {"null error", nulled("error"), true},
        {"empty hardware", set("hardware", nlohmann::json::object()), true},
        {"hardware not an object", set("hardware", "x86"), false},
        {"setupPending a string", set("setupPending", "0"), false},
        {"setupPending a fraction", set("setupPending", 1.5), false},
        {"online a number", set("online", 1), false},
        {"online a string", set("online", "true"), false},
        {"id a number", set("id", 7), false},
        {"ticketId a number", set("ticketId", 7), false},
        {"memoryBytes a string", [](nlohmann::json& j) { j["hardware"]["memoryBytes"] = "16G"; }, false},
        {"memoryBytes null", [](nlohmann::json& j) { j["hardware"]["memoryBytes"] = nullptr; }, true},
        {"os a number", [](nlohmann::json& j) { j["hardware"]["os"] = 24; }, false},
    };
    runDecodeTable<SetupTarnel>(goodTarnel(), rows);
}

TEST(ProvisioningRecordsTest, SetupTarnelReadsEveryField) {
    auto tarnel = SetupTarnel::fromJSON(goodTarnel());
    EXPECT_EQ(tarnel.id, "tarnel_1");
    EXPECT_EQ(tarnel.name, "Attic");
    EXPECT_EQ(tarnel.ticketId, "ticket_abc");
    EXPECT_TRUE(tarnel.online);
    EXPECT_EQ(tarnel.lastSeenAt, "2025-01-02T03:04:05Z");
    EXPECT_EQ(tarnel.createdAt, "2025-01-01T00:00:00Z");
    EXPECT_EQ(tarnel.hardware.os, "Ubuntu 24.04");
    EXPECT_EQ(tarnel.hardware.architecture, "x86_64");
    EXPECT_EQ(tarnel.hardware.memoryBytes, 17179869184.0);
    EXPECT_EQ(tarnel.modelRuntimeState, "ready");
    EXPECT_TRUE(tarnel.runtimeReady);
    EXPECT_EQ(tarnel.tailscale, "connected");
    EXPECT_EQ(tarnel.setupPending, 0);
    EXPECT_EQ(tarnel.error, "disk warm");

    auto json = goodTarnel();
    json["hardware"] = nlohmann::json::object();
    json.erase("error");
    auto bare = SetupTarnel::fromJSON(json);
    EXPECT_EQ(bare.hardware, SetupTarnel::Hardware{});
    EXPECT_FALSE(bare.error.has_value());
}

TEST(ProvisioningRecordsTest, SetupTarnelWritesAndReadsBack) {
    auto tarnel = SetupTarnel::fromJSON(goodTarnel());
    EXPECT_EQ(SetupTarnel::fromJSON(parseJSON(writeJSON(tarnel.toJSON()))), tarnel);

    SetupTarnel bare = tarnel;
    bare.ticketId.reset();
    bare.error.reset();
    bare.hardware = {};
    auto written = bare.toJSON();
    EXPECT_FALSE(written.contains("ticketId"));
    EXPECT_FALSE(written.contains("error"));
    EXPECT_EQ(written["hardware"], nlohmann::json::object());
    EXPECT_EQ(SetupTarnel::fromJSON(written), bare);
}

TEST(ProvisioningRecordsTest, SetupTarnelEquality) {
    const auto base = SetupTarnel::fromJSON(goodTarnel());
    struct Row {
        const char* name;
        std::function<void(SetupTarnel&)> edit;
        bool equal;
    };
    const std::vector<Row> rows{
        {"same", [](SetupTarnel&) {}, true},
        {"name", [](SetupTarnel& t) { t.name = "Cellar"; }, false},
        {"absent against present", [](SetupTarnel& t) { t.error.reset(); }, false},
        {"online", [](SetupTarnel& t) { t.online = false; }, false},
        {"setupPending", [](SetupTarnel& t) { t.setupPending = 1; }, false},
        {"memory", [](SetupTarnel& t) { t.hardware.memoryBytes = 1.0; }, false},
        {"memory absent", [](SetupTarnel& t) { t.hardware.memoryBytes.reset(); }, false},
    };
    for (const auto& row : rows) {
        SetupTarnel other = base;
        row.edit(other);
        EXPECT_EQ(other == base, row.equal) << row.name;
    }
    SetupTarnel nan = base;
    nan.hardware.memoryBytes = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(nan == nan);
    SetupTarnel noOptionals = base;
    noOptionals.error.reset();
    SetupTarnel alsoNone = noOptionals;
    EXPECT_TRUE(noOptionals == alsoNone);
}

TEST(ProvisioningRecordsTest, TicketSummaryDecodingTable) {
    const std::vector<DecodeRow> rows{
        {"complete", [](nlohmann::json&) {}, true},
        {"missing replacesTarnelId", [](nlohmann::json& j) { j.erase("replacesTarnelId"); }, true},
        {"null replacesTarnelId", [](nlohmann::json& j) { j["replacesTarnelId"] = nullptr; }, true},
        {"missing status", [](nlohmann::json& j) { j.erase("status"); }, false},
        {"missing id", [](nlohmann::json& j) { j.erase("id"); }, false},
        {"missing tarnelName", [](nlohmann::json& j) { j.erase("tarnelName"); }, false},
        {"missing expiresAt", [](nlohmann::json& j) { j.erase("expiresAt"); }, false},
        {"null status", [](nlohmann::json& j) { j["status"] = nullptr; }, false},
        {"expiresAt a number", [](nlohmann::json& j) { j["expiresAt"] = 1735776000; }, false},
        {"replacesTarnelId a bool", [](nlohmann::json& j) { j["replacesTarnelId"] = true; }, false},
        {"not an object", [](nlohmann::json& j) { j = nlohmann::json::array({j}); }, false},
    };
    runDecodeTable<TicketSummary>(goodTicket(), rows);
    auto ticket = TicketSummary::fromJSON(goodTicket());
    EXPECT_EQ(ticket.replacesTarnelId, "tarnel_0");
    EXPECT_EQ(ticket.status, "pending");
    auto json = goodTicket();
    json["replacesTarnelId"] = nullptr;
    EXPECT_FALSE(TicketSummary::fromJSON(json).replacesTarnelId.has_value());
    EXPECT_FALSE(TicketSummary::fromJSON(json).toJSON().contains("replacesTarnelId"));
}

TEST(ProvisioningRecordsTest, ReplyWrappersFailAsAWholeOnOneBadElement) {
    auto badTicket = goodTicket();
    badTicket.erase("status");
    auto badTarnel = goodTarnel();
    badTarnel["setupPending"] = "3";
    struct Row {
        const char* name;
        std::function<void()> read;
        bool reads;
    };
    const std::vector<Row> rows{
        {"tickets",
         [&] {
             ProvisioningAPI::TicketList::fromJSON({{"tickets", {goodTicket(), goodTicket()}}});
         },
         true},
        {"no tickets",
         [&] {
             ProvisioningAPI::TicketList::fromJSON({{"tickets", nlohmann::json::array()}});
         },
         true},
        {"one bad ticket",
         [&] {
             ProvisioningAPI::TicketList::fromJSON({{"tickets", {goodTicket(), badTicket}}});
         },
         false},
        {"tickets missing", [&] { ProvisioningAPI::TicketList::fromJSON(nlohmann::json::object()); }, false},
        {"tickets not an array",
         [&] {
             ProvisioningAPI::TicketList::fromJSON({{"tickets", goodTicket()}});
         },
         false},
        {"tarnels",
         [&] {
             ProvisioningAPI::TarnelList::fromJSON({{"tarnels", {goodTarnel()}}});
         },
         true},
        {"one bad tarnel",
         [&] {
             ProvisioningAPI::TarnelList::fromJSON({{"tarnels", {goodTarnel(), badTarnel}}});
         },
         false},
        {"tarnels null",
         [&] {
             ProvisioningAPI::TarnelList::fromJSON({{"tarnels", nullptr}});
         },
         false},
        {"ok missing", [&] { ProvisioningAPI::OK::fromJSON(nlohmann::json::object()); }, false},
        {"ok a string",
         [&] {
             ProvisioningAPI::OK::fromJSON({{"ok", "true"}});
         },
         false},
        {"revoked missing",
         [&] {
             ProvisioningAPI::Revoked::fromJSON({{"ok", true}});
         },
         false},
        {"target not an object", [&] { ProvisioningAPI::Target::fromJSON(nlohmann::json::array()); }, false},
        {"target a number",
         [&] {
             ProvisioningAPI::Target::fromJSON({{"tarnelId", 4}});
         },
         false},
        {"identity hours not integers",
         [&] {
             ProvisioningIdentity::fromJSON({{"workspaceName", "W"}, {"allowedHours", {1, "24"}}});
         },
         false},
        {"identity without hours",
         [&] {
             ProvisioningIdentity::fromJSON({{"workspaceName", "W"}});
         },
         false},
    };
    for (const auto& row : rows) {
        if (row.reads) {
            EXPECT_NO_THROW(row.read()) << row.name;
        } else {
            EXPECT_THROW(row.read(), JSONDecodingError) << row.name;
        }
    }
}

TEST(ProvisioningRecordsTest, ReplyWrapperValues) {
    EXPECT_FALSE(ProvisioningAPI::Target::fromJSON(nlohmann::json::object()).tarnelId.has_value());
    EXPECT_FALSE(ProvisioningAPI::Target::fromJSON({{"tarnelId", nullptr}}).tarnelId.has_value());
    EXPECT_EQ(ProvisioningAPI::Target::fromJSON({{"tarnelId", "tarnel_9"}}).tarnelId, "tarnel_9");
    EXPECT_FALSE(ProvisioningAPI::OK::fromJSON({{"ok", false}}).ok);
    EXPECT_TRUE(ProvisioningAPI::Revoked::fromJSON({{"revoked", true}, {"extra", 1}}).revoked);
    auto identity = ProvisioningIdentity::fromJSON(
        {{"workspaceName", "Home"}, {"allowedHours", nlohmann::json::array()}});
    EXPECT_EQ(identity.workspaceName, "Home");
    EXPECT_TRUE(identity.allowedHours.empty());
    identity =
        ProvisioningIdentity::fromJSON({{"workspaceName", "Home"}, {"allowedHours", {1, 24, 72, 168}}});
    EXPECT_EQ(identity.allowedHours, (std::vector<std::int64_t>{1, 24, 72, 168}));
}

TEST(ProvisioningRecordsTest, TicketRequestBytesInKeyOrder) {
    struct Row {
        const char* name;
        ProvisioningAPI::TicketRequest request;
        std::string bytes;
    };
    const std::vector<Row> rows{
        {"three keys",
         {"Attic", 24, "6F1C", std::nullopt, std::nullopt},
         R"({"tarnelName":"Attic","activationHours":24,"requestId":"6F1C"})"},
        {"reinstall",
         {"Attic", 1, "r", true, std::nullopt},
         R"({"tarnelName":"Attic","activationHours":1,"requestId":"r","allowReinstall":true})"},
        {"replaced tarnel",
         {"Attic", 168, "r", std::nullopt, "tarnel_7"},
         R"({"tarnelName":"Attic","activationHours":168,"requestId":"r","tarnelId":"tarnel_7"})"},
        {"both",
         {"Zimmer \u00e9", 72, "r", true, "t"},
         "{\"tarnelName\":\"Zimmer "
         "\u00e9\",\"activationHours\":72,\"requestId\":\"r\",\"allowReinstall\":true,"
         "\"tarnelId\":\"t\"}"},
    };
    for (const auto& row : rows) EXPECT_EQ(writeJSON(row.request.toJSON()), row.bytes) << row.name;
}

}  // namespace
}  // namespace tarnelsetup
