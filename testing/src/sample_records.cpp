/*
 * Fixed sample records for tests. A constant sampleNow is the base time, and builders derive a
 * ticket, Wi-Fi network, recovery request and preparation request from a given time. Each builder
 * sets its expiry one hour after that time, so tests can place the clock before or after it.
 */
#include "tarneltesting/sample_records.h"

#include "tarnelsetup/internet_date.h"

namespace tarneltesting {

using namespace tarnelsetup;

Timestamp sampleNow() {
    return *parseInternetDateTime("2025-06-01T12:00:00Z");
}

std::string sampleExpiry(std::chrono::seconds delta) {
    // The result is sampleNow shifted by delta and formatted like the records' own timestamps, so
    // a negative delta gives an already-past expiry.
    return formatInternetDateTime(sampleNow() + delta);
}

std::string sampleRecoveryKey() {
    return "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8g";
}

EnrollmentTicket sampleTicket(Timestamp now) {
    EnrollmentTicket ticket;
    ticket.id = "tkt_0123456789abcdef";
    // The code is "pair_" plus 64 copies of 'a', 69 characters in all.
    ticket.code = "pair_" + std::string(64, 'a');
    ticket.origin = "https://corvane.example";
    ticket.expiresAt = formatInternetDateTime(now + std::chrono::hours(1));
    return ticket;
}

WiFiNetwork sampleNetwork(std::string ssid) {
    return WiFiNetwork{std::move(ssid), "correct horse battery", false, 0, "wpa-psk"};
}

AccessRecoveryRequest sampleRecovery(Timestamp now) {
    AccessRecoveryRequest recovery;
    recovery.schemaVersion = 1;
    recovery.action = "recover-access";
    recovery.requestId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    recovery.expiresAtUTC = formatInternetDateTime(now + std::chrono::hours(1));
    recovery.repairAcknowledged = true;
    recovery.target = AccessRecoveryRequest::Target{"7c9e6679-7425-40de-944b-e07fc1f90ae7",
                                                    "20250601T110000Z-0a1b2c3d", std::string(64, 'b')};
    recovery.recoverySSHKey = sampleRecoveryKey();
    return recovery;
}

PreparationRequest sampleRequest(Timestamp now) {
    return PreparationRequest("ubuntu-24.04.3-amd64", "/nonexistent/in/ubuntu.iso",
                              "/nonexistent/out/tarnel.iso", "Studio PC", sampleTicket(now),
                              {sampleNetwork()}, false);
}

}  // namespace tarneltesting
