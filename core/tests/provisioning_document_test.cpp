#include "tarnelsetup/provisioning_document.h"

#include <gtest/gtest.h>

#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"
#include "tarneltesting/sample_records.h"

namespace tarnelsetup {
namespace {

using tarneltesting::sampleNetwork;
using tarneltesting::sampleRecoveryKey;
using tarneltesting::sampleRequest;

PreparationRequest goldenRequest() {
    EnrollmentTicket ticket;
    ticket.id = "tkt_0123456789abcdef";
    ticket.code = "pair_" + std::string(64, 'a');
    ticket.origin = "https://corvane.example/";
    ticket.expiresAt = "2025-06-01T13:00:00.5Z";
    ticket.allowReinstall = true;
    ticket.tarnelName = "ignored by the document";
    PreparationRequest request("ubuntu-24.04.3-amd64", "/srv/in.iso", "/srv/out.iso", " Caf\u00e9 PC ",
                               ticket,
                               {WiFiNetwork{"Home/5G", "pa\"ss\\word", false, 10, "wpa-psk"},
                                WiFiNetwork{"B\u00fcro", "geheim", true, -3, "sae"}},
                               false, InstallationPolicy{"automatic-single-disk", true, true}, std::nullopt,
                               sampleRecoveryKey() + " owner@studio");
    request.developmentFixture = false;
    return request;
}

TEST(ProvisioningDocumentTest, GoldenBytes) {
    const std::string expected =
        "{\"allowReinstall\":true,\"developmentFixture\":false,"
        "\"installation\":{\"eraseAcknowledged\":true,\"mode\":\"automatic-single-disk\","
        "\"repeatOnInstallerBoot\":true},"
        "\"origin\":\"https:\\/\\/corvane.example\\/\","
        "\"pairingCode\":\"pair_" +
        std::string(64, 'a') +
        "\","
        "\"pairingExpiresAt\":\"2025-06-01T13:00:00.5Z\","
        "\"recoverySSHKey\":\"ssh-ed25519 "
        "AAAAC3NzaC1lZDI1NTE5AAAAIAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8g owner@studio\","
        "\"schemaVersion\":2,\"tarnelName\":\" Caf\u00e9 PC \",\"ticketID\":\"tkt_0123456789abcdef\","
        "\"wifiNetworks\":["
        "{\"hidden\":false,\"password\":\"pa\\\"ss\\\\word\",\"priority\":10,\"security\":\"wpa-psk\","
        "\"ssid\":\"Home\\/5G\"},"
        "{\"hidden\":true,\"password\":\"geheim\",\"priority\":-3,\"security\":\"sae\",\"ssid\":"
        "\"B\u00fcro\"}]}";
    EXPECT_EQ(goldenRequest().provisioningDocumentData(), expected);
    EXPECT_EQ(goldenRequest().provisioningDocumentData(), goldenRequest().provisioningDocumentData());
}

TEST(ProvisioningDocumentTest, OptionalMembers) {
    struct Row {
        const char* name;
        std::function<void(PreparationRequest&)> change;
        std::vector<std::string> keys;
    };
    const std::vector<std::string> always{"origin",     "pairingCode", "pairingExpiresAt", "schemaVersion",
                                          "tarnelName", "ticketID",    "wifiNetworks"};
    auto with = [&](std::initializer_list<const char*> extra) {
        std::vector<std::string> keys(extra.begin(), extra.end());
        keys.insert(keys.end(), always.begin(), always.end());
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    const std::vector<Row> rows{
        {"plain request", [](auto&) {}, with({})},
        {"ticket allows reinstall", [](auto& r) { r.ticket.allowReinstall = true; },
         with({"allowReinstall"})},
        {"fixture false read from a document", [](auto& r) { r.developmentFixture = false; },
         with({"developmentFixture"})},
        {"policy",
         [](auto& r) {
             r.installation = InstallationPolicy{"confirm-on-device", false, false};
         },
         with({"installation"})},
        {"recovery key", [](auto& r) { r.recoverySSHKey = sampleRecoveryKey(); }, with({"recoverySSHKey"})},
        {"no networks", [](auto& r) { r.wifiNetworks.clear(); }, with({})},
    };
    for (const auto& row : rows) {
        PreparationRequest request = sampleRequest();
        row.change(request);
        const auto json = parseJSON(request.provisioningDocumentData());
        std::vector<std::string> keys;
        for (const auto& [key, value] : json.items()) keys.push_back(key);
        EXPECT_EQ(keys, row.keys) << row.name;
        EXPECT_TRUE(json["wifiNetworks"].is_array()) << row.name;
        if (json.contains("installation")) {
            EXPECT_FALSE(json["installation"].contains("repeatOnInstallerBoot")) << row.name;
        }
    }
}

TEST(ProvisioningDocumentTest, ReadsBack) {
    const auto request = goldenRequest();
    const auto document =
        PreparationRequest::ProvisioningDocument::fromJSON(parseJSON(request.provisioningDocumentData()));
    EXPECT_EQ(document.schemaVersion, 2);
    EXPECT_EQ(document.tarnelName, " Caf\u00e9 PC ");
    EXPECT_EQ(document.wifiNetworks, request.wifiNetworks);
    EXPECT_EQ(document.installation, request.installation);
    EXPECT_EQ(document.allowReinstall, true);
    EXPECT_EQ(writeJSON(document.toJSON()), request.provisioningDocumentData());

    auto missing = document.toJSON();
    missing.erase("wifiNetworks");
    EXPECT_THROW(PreparationRequest::ProvisioningDocument::fromJSON(missing), JSONDecodingError);
}

}  // namespace
}  // namespace tarnelsetup
