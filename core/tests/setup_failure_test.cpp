#include "tarnelsetup/setup_failure.h"

#include <gtest/gtest.h>

#include "tarnelsetup/cancellation.h"

namespace tarnelsetup {
namespace {

TEST(SetupFailureTest, CodesRoundTripExactly) {
    const std::vector<std::pair<SetupFailure, std::string>> rows{
        {SetupFailure::invalidConfiguration, "invalidConfiguration"},
        {SetupFailure::expiredTicket, "expiredTicket"},
        {SetupFailure::reinstallNotAuthorized, "reinstallNotAuthorized"},
        {SetupFailure::unsupportedImage, "unsupportedImage"},
        {SetupFailure::checksumMismatch, "checksumMismatch"},
        {SetupFailure::missingTools, "missingTools"},
        {SetupFailure::corruptPayload, "corruptPayload"},
        {SetupFailure::outputExists, "outputExists"},
        {SetupFailure::insufficientSpace, "insufficientSpace"},
        {SetupFailure::preparationFailed, "preparationFailed"},
        {SetupFailure::cancelled, "cancelled"},
        {SetupFailure::downloadFailed, "downloadFailed"},
    };
    for (const auto& [failure, text] : rows) {
        EXPECT_EQ(code(failure), text);
        EXPECT_EQ(setupFailureFromCode(text), failure) << text;
    }
}

TEST(SetupFailureTest, UnknownCodesGiveNoValue) {
    for (const char* text : {"Cancelled", "", "cancelled ", "CANCELLED"}) {
        EXPECT_FALSE(setupFailureFromCode(text).has_value()) << text;
    }
}

TEST(SetupFailureTest, ErrorCarriesCaseAndUserSentence) {
    try {
        fail(SetupFailure::outputExists);
        FAIL() << "fail() returned";
    } catch (const SetupError& error) {
        EXPECT_EQ(error.failure(), SetupFailure::outputExists);
        EXPECT_STREQ(error.what(), "The output already exists. Choose a new filename.");
    }
    EXPECT_EQ(userMessage(SetupFailure::cancelled), "Preparation cancelled. Temporary output was removed.");
    EXPECT_EQ(userMessage(SetupFailure::reinstallNotAuthorized),
              "This enrollment ticket does not allow repeat installation. Create a new ticket with repeat "
              "installation enabled.");
}

TEST(CancellationTest, StaysCancelledAndThrowsEveryTime) {
    Cancellation cancellation;
    EXPECT_NO_THROW(cancellation.check());
    cancellation.cancel();
    cancellation.cancel();
    for (int i = 0; i < 2; ++i) {
        try {
            cancellation.check();
            FAIL() << "check() did not throw";
        } catch (const SetupError& error) {
            EXPECT_EQ(error.failure(), SetupFailure::cancelled);
        }
    }
    EXPECT_TRUE(cancellation.isCancelled());
}

}  // namespace
}  // namespace tarnelsetup
