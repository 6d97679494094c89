/*
 * Table test of userMessage, which turns a caught exception into one sentence for the user. Each
 * row pairs a named exception_ptr with the exact expected sentence. Errors without a sentence of
 * their own, a thrown int and a null pointer all expect the shared fallback text. A second test,
 * over the model fixture, checks that postNotification reaches the fake notifier only while the
 * fake activity reports the application inactive, and that repeated titles are not merged.
 */
#include "tarnelapp/user_message.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "corvanememberauth/member_auth_error.h"
#include "model_fixture.h"
#include "tarnelapp/async_runtime.h"
#include "tarnelapp/user_texts.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/provisioning_api_error.h"
#include "tarnelsetup/recovery_secret_store.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/tarnel_usb.h"
#include "tarnelsetup/transfer_error.h"
#include "tarnelsetup/usb_drive.h"

namespace tarnelapp {
namespace {

using namespace tarnelsetup;

// name is streamed into each failure message so the failing row can be found.
struct Row {
    std::string name;
    std::exception_ptr error;
    std::string message;
};

// Wraps any value as a thrown exception, so rows can hold exceptions of unrelated types, and even
// a non-exception value, in one vector.
template <class E>
std::exception_ptr as(E value) {
    return std::make_exception_ptr(std::move(value));
}

// Copied into a std::string so fallback rows compare with toStdString like the others.
const std::string kFallback = texts::kFallback;

// Rows are grouped by family: setup failures, provisioning errors, USB writer errors, Tarnel USB
// errors, then errors that fall back.
std::vector<Row> rows() {
    // Equal enum names do not share text. SetupFailure::cancelled and USBWriterError::cancelled
    // give different sentences, and TaskCancelled gives the first. The two notAuthorized rows also
    // differ. A rejected provisioning error shows the service's text exactly, with its spaces and
    // newline kept.
    return {
        {"invalidConfiguration", as(SetupError(SetupFailure::invalidConfiguration)),
         "Check the Tarnel name, enrollment and Wi-Fi settings."},
        {"expiredTicket", as(SetupError(SetupFailure::expiredTicket)),
         "The installer activation window expired. Create a fresh ticket."},
        {"reinstallNotAuthorized", as(SetupError(SetupFailure::reinstallNotAuthorized)),
         "This enrollment ticket does not allow repeat installation. Create a new ticket with repeat "
         "installation "
         "enabled."},
        {"unsupportedImage", as(SetupError(SetupFailure::unsupportedImage)),
         "Choose the supported Ubuntu Server image for this target."},
        {"checksumMismatch", as(SetupError(SetupFailure::checksumMismatch)),
         "The Ubuntu image does not match the verified release catalog."},
        {"missingTools", as(SetupError(SetupFailure::missingTools)),
         "Preparation tools are unavailable. Rebuild or reinstall Tarnel Setup."},
        {"corruptPayload", as(SetupError(SetupFailure::corruptPayload)),
         "The bundled Tarnel payload failed its integrity check."},
        {"outputExists", as(SetupError(SetupFailure::outputExists)),
         "The output already exists. Choose a new filename."},
        {"insufficientSpace", as(SetupError(SetupFailure::insufficientSpace)),
         "There is not enough free space to prepare the image."},
        {"preparationFailed", as(SetupError(SetupFailure::preparationFailed)),
         "Image preparation failed. The source image was not changed."},
        {"cancelled", as(SetupError(SetupFailure::cancelled)),
         "Preparation cancelled. Temporary output was removed."},
        {"downloadFailed", as(SetupError(SetupFailure::downloadFailed)),
         "Ubuntu download failed. Retry or choose a verified local ISO."},
        {"rejected keeps the service's text", as(ProvisioningAPIError::rejected("  Ticket quota reached.\n")),
         "  Ticket quota reached.\n"},
        {"unavailable", as(ProvisioningAPIError::unavailable()),
         "Tarnel provisioning is unavailable. Check your connection and whether this Corvane server supports "
         "Tarnel "
         "Setup."},
        {"notAuthorized", as(ProvisioningAPIError::notAuthorized()),
         "Sign in as the workspace owner to prepare Tarnel installers."},
        {"invalidResponse", as(ProvisioningAPIError::invalidResponse()),
         "Corvane returned an invalid provisioning response."},
        {"noDrive", as(USBWriterException(USBWriterError::noDrive)), "That drive is no longer connected."},
        {"driveChanged", as(USBWriterException(USBWriterError::driveChanged)),
         "The drive changed after you chose it. Choose it again."},
        {"tooSmall", as(USBWriterException(USBWriterError::tooSmall)),
         "The installer doesn't fit on that drive."},
        {"writer notAuthorized", as(USBWriterException(USBWriterError::notAuthorized)),
         "The system didn't allow writing to the drive."},
        {"unmountFailed", as(USBWriterException(USBWriterError::unmountFailed)),
         "The drive is in use. Close anything using it and try again."},
        {"writer writeFailed", as(USBWriterException(USBWriterError::writeFailed)),
         "Writing the USB failed. Try another port or drive."},
        {"verifyFailed", as(USBWriterException(USBWriterError::verifyFailed)),
         "The USB didn't match the installer when read back. Write it again or use another drive."},
        {"writer cancelled has its own sentence", as(USBWriterException(USBWriterError::cancelled)),
         "Writing was cancelled. The USB is incomplete; write it again before using it."},
        {"gone", as(TarnelUSBException(TarnelUSBError::gone)), "The USB was unplugged. Plug it in again."},
        {"changed", as(TarnelUSBException(TarnelUSBError::changed)),
         "The USB or its settings changed. Open the drive again to review it."},
        {"fullWriteRequired", as(TarnelUSBException(TarnelUSBError::fullWriteRequired)),
         "This drive contains recovery or repeat-installation data. Make a new installer with a full USB "
         "write."},
        {"unconfirmed", as(TarnelUSBException(TarnelUSBError::unconfirmed)),
         "The settings were written, but this computer could not check them. Reconnect the USB and review "
         "its "
         "settings before using it."},
        {"unreadable", as(TarnelUSBException(TarnelUSBError::unreadable)),
         "This USB's settings can't be read. Write a new USB instead."},
        {"usb writeFailed", as(TarnelUSBException(TarnelUSBError::writeFailed)),
         "The new settings didn't save to the USB. Try again or write a new USB."},
        {"task cancelled reads as a cancelled preparation", as(TaskCancelled()),
         "Preparation cancelled. Temporary output was removed."},
        {"recovery key", as(RecoveryKeyException(RecoveryKeyError::unavailable)), kFallback},
        {"sign-in answer of another request", as(corvanememberauth::MemberAuthError::stateMismatch()),
         "The authentication response did not match this sign-in request."},
        {"sign-in cancelled", as(corvanememberauth::MemberAuthError::browserCancelled()), kFallback},
        {"sign-in refresh", as(corvanememberauth::MemberAuthRefreshError::sessionRevoked()), kFallback},
        {"transfer", as(TransferError(28, "Timeout was reached")), kFallback},
        {"file",
         as(std::filesystem::filesystem_error("open", std::make_error_code(std::errc::permission_denied))),
         kFallback},
        {"decoding", as(JSONDecodingError("bad")), kFallback},
        {"not an exception class", as(42), kFallback},
        {"no error at all", nullptr, kFallback},
    };
}

// EXPECT_EQ does not stop the loop, so one run reports every wrong row.
TEST(UserMessage, GivesOneSentenceForEveryError) {
    for (const auto& row : rows()) {
        EXPECT_EQ(userMessage(row.error).toStdString(), row.message) << row.name;
    }
}

// An empty subclass gives TEST_F a fixture name of its own over ModelTest.
class Notifications : public testing::ModelTest {};

TEST_F(Notifications, PostOnlyWhileTheApplicationIsNotActive) {
    // start returns a model whose start-up task has already settled.
    auto& m = start();
    fakes.activity->active = true;
    m.postNotification(texts::kImageReadyTitle, texts::kImageReadyBody);
    // While the application is active, posting adds nothing at all.
    EXPECT_TRUE(fakes.notifier->posted.empty());
    fakes.activity->active = false;
    m.postNotification(texts::kImageReadyTitle, texts::kImageReadyBody);
    m.postNotification(texts::kImageReadyTitle, texts::kImageReadyBody);
    // ASSERT stops the test before indexing if fewer than two were posted.
    ASSERT_EQ(fakes.notifier->posted.size(), 2u) << "the same title twice is two notifications";
    EXPECT_EQ(fakes.notifier->posted[0].title, texts::kImageReadyTitle);
    EXPECT_EQ(fakes.notifier->posted[0].body, texts::kImageReadyBody);
}

}  // namespace
}  // namespace tarnelapp
