// Well-formed records for tests: each passes its own check at kSampleNow (and for an hour after), so a test
// changes one field and sees exactly the rule it aims at.
#pragma once

#include <chrono>
#include <string>

#include "tarnelsetup/clock.h"
#include "tarnelsetup/records.h"

namespace tarneltesting {

// 2025-06-01T12:00:00Z.
tarnelsetup::Timestamp sampleNow();

// sampleNow() + delta as an internet date-time ("YYYY-MM-DDTHH:MM:SSZ").
std::string sampleExpiry(std::chrono::seconds delta);

// "ssh-ed25519 <51-byte blob>" without a comment.
std::string sampleRecoveryKey();

// Expires at now + 1 hour; allowReinstall false, no name.
tarnelsetup::EnrollmentTicket sampleTicket(tarnelsetup::Timestamp now = sampleNow());

// A WPA2 network "Home" with a printable passphrase.
tarnelsetup::WiFiNetwork sampleNetwork(std::string ssid = "Home");

// Expires at now + 1 hour, carries sampleRecoveryKey().
tarnelsetup::AccessRecoveryRequest sampleRecovery(tarnelsetup::Timestamp now = sampleNow());

// The first catalog image, absolute distinct paths under /nonexistent, one network, no optional members.
tarnelsetup::PreparationRequest sampleRequest(tarnelsetup::Timestamp now = sampleNow());

}  // namespace tarneltesting
