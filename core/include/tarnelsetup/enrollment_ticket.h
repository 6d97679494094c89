// EnrollmentTicket: the ticket Corvane issues for one installer. A plain value; its code is a secret that
// only the pairing document carries, so nothing here prints it and the check's failures never name it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tarnelsetup/clock.h"

namespace tarnelsetup {

struct EnrollmentTicket {
    std::string id;
    std::string code;       // "pair_" and 64 lower-case hexadecimal digits
    std::string origin;     // the https service origin the Tarnel enrolls with
    std::string expiresAt;  // internet date-time text, kept exactly as received
    bool allowReinstall = false;
    std::optional<std::string> tarnelName;

    // Checks the text first (origin, code, id: invalidConfiguration), then the expiry, which must parse and
    // lie strictly more than 60 seconds after `now` (expiredTicket). Throws SetupError at the first failing
    // rule.
    void validate(Timestamp now) const;

    // The four strings always; "tarnelName" only with a value; "allowReinstall" only when true.
    nlohmann::json toJSON() const;
    // "id", "code", "origin", "expiresAt" required; "allowReinstall" absent reads false, null is refused;
    // "tarnelName" absent or null reads as no name. Throws JSONDecodingError.
    static EnrollmentTicket fromJSON(const nlohmann::json& value);
};

}  // namespace tarnelsetup
