/*
 * Checks and converts an enrollment ticket. validate fails with invalidConfiguration on an origin
 * isSecureOrigin rejects or on a malformed code or id. It fails with expiredTicket when the expiry
 * does not parse or is too close. toJSON and fromJSON map the fields to and from a JSON object,
 * and toJSON writes the optional fields only when they are set.
 */
#include "tarnelsetup/enrollment_ticket.h"

#include <re2/re2.h>

#include "tarnelsetup/internet_date.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/text.h"
#include "tarnelsetup/url_components.h"

namespace tarnelsetup {

void EnrollmentTicket::validate(Timestamp now) const {
    using enum SetupFailure;
    static const re2::RE2 kCode("pair_[a-f0-9]{64}");
    static const re2::RE2 kIdentifier("[A-Za-z0-9_-]{8,100}");
    if (!isSecureOrigin(origin)) fail(invalidConfiguration);
    if (!fullMatch(code, kCode)) fail(invalidConfiguration);
    if (!fullMatch(id, kIdentifier)) fail(invalidConfiguration);
    const auto expiry = parseInternetDateTime(expiresAt);
    if (!expiry) fail(expiredTicket);
    // A ticket expiring within the next 60 seconds counts as expired: an expiry at now plus 59 s
    // is refused, at now plus 61 s it passes.
    if (*expiry <= now + std::chrono::seconds(60)) fail(expiredTicket);
}

nlohmann::json EnrollmentTicket::toJSON() const {
    nlohmann::json json{{"id", id}, {"code", code}, {"origin", origin}, {"expiresAt", expiresAt}};
    if (allowReinstall) json["allowReinstall"] = true;
    if (tarnelName) json["tarnelName"] = *tarnelName;
    return json;
}

EnrollmentTicket EnrollmentTicket::fromJSON(const nlohmann::json& value) {
    using namespace json_read;
    EnrollmentTicket ticket;
    ticket.id = requiredString(value, "id");
    ticket.code = requiredString(value, "code");
    ticket.origin = requiredString(value, "origin");
    ticket.expiresAt = requiredString(value, "expiresAt");
    ticket.tarnelName = optionalString(value, "tarnelName");
    ticket.allowReinstall = boolOrFalseWhenAbsent(value, "allowReinstall");
    return ticket;
}

}  // namespace tarnelsetup
