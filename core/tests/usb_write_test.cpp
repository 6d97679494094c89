/*
 * Unit tests for the USB write value types. They check the exact JSON text of USBWriteResult and
 * its strict decoding, the phase names in both directions, equality of InstallerDestination
 * values, and each USBWriterError's code and user message.
 */
#include "tarnelsetup/usb_write.h"

#include <gtest/gtest.h>

#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"

namespace tarnelsetup {
namespace {

// The fields are drive name, byte count 1000, a 64-character digest, verified true, ejected false
// and 42 elapsed seconds. They appear in the same order as the JSON keys expected below.
const USBWriteResult kResult{"Cruzer Blade", 1000, std::string(64, 'a'), true, false, 42};

TEST(USBWriteTest, ResultJSONForm) {
    // Comparing the exact text fixes both the key order and the spelling. Parsing that text back
    // must then give a value equal to kResult.
    EXPECT_EQ(writeJSON(kResult.toJSON()),
              R"({"drive":"Cruzer Blade","bytes":1000,"sha256":")" + std::string(64, 'a') +
                  R"(","verified":true,"ejected":false,"elapsedSeconds":42})");
    EXPECT_EQ(USBWriteResult::fromJSON(parseJSON(writeJSON(kResult.toJSON()))), kResult);
}

// Each key is parsed afresh from the full result, so exactly one key is missing or has the wrong
// type. Any one of the six must make fromJSON throw JSONDecodingError.
TEST(USBWriteTest, ResultNeedsEveryKeyWithItsType) {
    for (const char* key : {"drive", "bytes", "sha256", "verified", "ejected", "elapsedSeconds"}) {
        nlohmann::json missing = parseJSON(writeJSON(kResult.toJSON()));
        missing.erase(key);
        EXPECT_THROW(USBWriteResult::fromJSON(missing), JSONDecodingError) << "missing " << key;
        nlohmann::json wrong = parseJSON(writeJSON(kResult.toJSON()));
        wrong[key] = nlohmann::json::array();
        EXPECT_THROW(USBWriteResult::fromJSON(wrong), JSONDecodingError) << "wrong type " << key;
    }
}

TEST(USBWriteTest, PhaseNames) {
    struct Row {
        const char* text;
        std::optional<USBWriteEvent::Phase> expected;
    };
    // Matching is exact, so a capitalised name, a trailing space or an empty string each give
    // std::nullopt. Only the valid names are checked in reverse through phaseName.
    const std::vector<Row> rows{
        {"preparing", USBWriteEvent::Phase::preparing}, {"writing", USBWriteEvent::Phase::writing},
        {"verifying", USBWriteEvent::Phase::verifying}, {"ejecting", USBWriteEvent::Phase::ejecting},
        {"done", USBWriteEvent::Phase::done},           {"Writing", std::nullopt},
        {"done ", std::nullopt},                        {"", std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(usbWritePhaseFromString(row.text), row.expected) << row.text;
        if (row.expected) {
            EXPECT_EQ(phaseName(*row.expected), row.text) << row.text;
        }
    }
}

// Two drives that differ only in mediaID (5 against 6) make different destinations, so a replugged
// stick counts as a new choice.
TEST(USBWriteTest, DestinationEquality) {
    const USBDrive stick{"sdb", "Stick", 100, "USB", 5};
    USBDrive replugged = stick;
    replugged.mediaID = 6;
    EXPECT_EQ(InstallerDestination::imageFile(), InstallerDestination::imageFile());
    EXPECT_EQ(InstallerDestination::usb(stick), InstallerDestination::usb(stick));
    EXPECT_NE(InstallerDestination::usb(stick), InstallerDestination::usb(replugged));
    EXPECT_NE(InstallerDestination::usb(stick), InstallerDestination::imageFile());
    EXPECT_EQ(InstallerDestination::usb(stick).drive(), stick);
}

// code() must give the enumerator's own name. An exception built from an error must report that
// error and its user-facing message.
TEST(USBWriteTest, ErrorMessages) {
    struct Row {
        USBWriterError error;
        const char* code;
        const char* message;
    };
    const std::vector<Row> rows{
        {USBWriterError::noDrive, "noDrive", "That drive is no longer connected."},
        {USBWriterError::driveChanged, "driveChanged", "The drive changed after you chose it. Choose it again."},
        {USBWriterError::tooSmall, "tooSmall", "The installer doesn't fit on that drive."},
        {USBWriterError::notAuthorized, "notAuthorized", "The system didn't allow writing to the drive."},
        {USBWriterError::unmountFailed, "unmountFailed", "The drive is in use. Close anything using it and try again."},
        {USBWriterError::writeFailed, "writeFailed", "Writing the USB failed. Try another port or drive."},
        {USBWriterError::verifyFailed, "verifyFailed",
         "The USB didn't match the installer when read back. Write it again or use another drive."},
        {USBWriterError::cancelled, "cancelled",
         "Writing was cancelled. The USB is incomplete; write it again before using it."},
    };
    // Each row is checked through both code() and a thrown USBWriterException, and the code is
    // streamed into the failure message.
    for (const auto& row : rows) {
        EXPECT_EQ(code(row.error), row.code) << row.code;
        USBWriterException thrown(row.error);
        EXPECT_STREQ(thrown.what(), row.message) << row.code;
        EXPECT_EQ(thrown.error(), row.error) << row.code;
    }
}

}  // namespace
}  // namespace tarnelsetup
