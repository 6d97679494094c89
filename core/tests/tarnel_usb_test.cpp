/*
 * Checks TarnelUSB's settings, report and error types. Settings are read from a pairing JSON
 * document that carries more keys than Settings keeps. When written back, they drop the rest and
 * read back equal. The report table maps each phase string, plus the enrollment state for a
 * completed boot, to a title and a failed flag. The error checks cover the exception's message,
 * the code name and the stored error value.
 */
#include "tarnelsetup/tarnel_usb.h"

#include <gtest/gtest.h>

#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"

namespace tarnelsetup {
namespace {

// The document mixes keys that Settings keeps with keys it must drop (the schema version and the
// pairing code), so the round trip below shows which side each key falls on.
const char* kPairing = R"({"schemaVersion": 1, "origin": "https://corvane.example", "tarnelName": "Lab PC",
  "ticketID": "tkt_1", "pairingCode": "SECRET-CODE", "pairingExpiresAt": "2026-12-17T10:00:00Z",
  "wifiNetworks": [{"ssid": "Home", "password": "correct horse", "hidden": false, "priority": 0,
                    "security": "wpa-psk"}],
  "installation": {"mode": "automatic-single-disk", "eraseAcknowledged": true},
  "allowReinstall": false})";

TEST(TarnelUSBTest, SettingsKeepOnlyTheirKeys) {
    auto settings = TarnelUSB::Settings::fromJSON(parseJSON(kPairing));
    EXPECT_EQ(settings.tarnelName, "Lab PC");
    ASSERT_EQ(settings.wifiNetworks.size(), 1u);
    EXPECT_EQ(settings.allowReinstall, false);
    // The document has no fixture key, so the optional stays empty instead of taking a default.
    EXPECT_EQ(settings.developmentFixture, std::nullopt);
    const std::string written = writeJSON(settings.toJSON());
    // The pairing code and the schema version are read past, not kept, so neither may appear in
    // the written text.
    EXPECT_EQ(written.find("SECRET-CODE"), std::string::npos);
    EXPECT_EQ(written.find("schemaVersion"), std::string::npos);
    // rfind with position 0 can only match at the start, so this checks that the text begins with
    // origin, name and ticket in that order, with no spaces and the slash escaped as "\/".
    EXPECT_EQ(written.rfind(R"({"origin":"https:\/\/corvane.example","tarnelName":"Lab PC","ticketID":"tkt_1",)", 0), 0u);
    // Reading the written text back must give equal settings, which shows nothing kept is lost in
    // writing.
    EXPECT_EQ(TarnelUSB::Settings::fromJSON(parseJSON(written)), settings);
}

TEST(TarnelUSBTest, SettingsNeedTheirRequiredKeys) {
    // Each key is removed from a fresh copy of the full document, so the throw can only come from
    // that one key.
    for (const char* key : {"origin", "tarnelName", "ticketID", "pairingExpiresAt", "wifiNetworks"}) {
        auto value = parseJSON(kPairing);
        value.erase(key);
        EXPECT_THROW(TarnelUSB::Settings::fromJSON(value), JSONDecodingError) << key;
    }
    auto wrongType = parseJSON(kPairing);
    // A string where a boolean belongs is rejected, not converted.
    wrongType["allowReinstall"] = "yes";
    EXPECT_THROW(TarnelUSB::Settings::fromJSON(wrongType), JSONDecodingError);
}

TEST(TarnelUSBTest, PhaseTitles) {
    struct Row {
        const char* phase;
        std::optional<std::string> enrollment;
        const char* title;
        bool failed;
    };
    // Phase matching is exact: "Installing" and the empty phase both fall to "Used". For
    // boot-complete, only "credentials-present" gives the joined title; "pending" and no
    // enrollment give the same title. Only install-failed counts as failed.
    const std::vector<Row> rows{
        {"installing", std::nullopt, "Started installing", false},
        {"installed-awaiting-first-boot", std::nullopt, "Installed, waiting for its first start", false},
        {"install-failed", std::nullopt, "The install stopped", true},
        {"boot-starting", std::nullopt, "Installed and starting up", false},
        {"boot-complete", std::string("credentials-present"), "Installed and joined Corvane", false},
        {"boot-complete", std::string("pending"), "Installed, not yet in Corvane", false},
        {"boot-complete", std::nullopt, "Installed, not yet in Corvane", false},
        {"Installing", std::nullopt, "Used", false},
        {"", std::nullopt, "Used", false},
    };
    for (const auto& row : rows) {
        // Only the phase and the fourth field, the enrollment, vary; the other optional fields
        // stay empty.
        TarnelUSB::Report report{"/v/Tarnel Logs/a", row.phase, std::nullopt, row.enrollment, std::nullopt};
        EXPECT_EQ(report.phaseTitle(), row.title) << row.phase;
        EXPECT_EQ(report.isFailed(), row.failed) << row.phase;
    }
}

TEST(TarnelUSBTest, ErrorMessages) {
    EXPECT_STREQ(TarnelUSBException(TarnelUSBError::unconfirmed).what(),
                 "The settings were written, but this computer could not check them. Reconnect the USB and review "
                 "its settings before using it.");
    // code() gives the enumerator's own name as text.
    EXPECT_EQ(code(TarnelUSBError::fullWriteRequired), "fullWriteRequired");
    EXPECT_EQ(TarnelUSBException(TarnelUSBError::gone).error(), TarnelUSBError::gone);
}

}  // namespace
}  // namespace tarnelsetup
