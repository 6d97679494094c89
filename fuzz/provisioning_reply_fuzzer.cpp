// Feeds one reply of the provisioning service to the rules every call applies: the first byte picks the
// endpoint, the next two are the HTTP status (big-endian), the rest is the body. A reply ends as the call's
// record or as a ProvisioningAPIError, never anything else; a decoded record written out again reads back as
// the same record.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/provisioning_api.h"
#include "tarnelsetup/provisioning_exchange.h"
#include "tarnelsetup/text.h"

namespace {

using namespace tarnelsetup;
using fuzzsupport::require;

// The record read back from its own written form, which must read.
template <class T>
T reread(const nlohmann::json& written) {
    // A decoding error here aborts directly, because the caller treats invalidResponse from the
    // fuzzed body as an allowed outcome and would otherwise let a failed re-read pass.
    try {
        return decodeProvisioningReply<T>(writeJSON(written));
    } catch (const ProvisioningAPIError&) {
        std::abort();
    }
}

template <class Record>
nlohmann::json listJSON(const char* key, const std::vector<Record>& records) {
    // Wraps the records under the key the list reply uses, so the same writer serves both the
    // decoded list and its re-read.
    return nlohmann::json{{key, arrayJSON(std::span<const Record>(records))}};
}

void checkRecord(std::uint8_t endpoint, std::string_view body) {
    // Seven record kinds share the byte: 0, 7 and 14 pick the identity, and 6 and 13 the revoked
    // flag.
    switch (endpoint % 7) {
        case 0: {
            const auto identity = decodeProvisioningReply<ProvisioningIdentity>(body);
            require(reread<ProvisioningIdentity>(identity.toJSON()).toJSON() == identity.toJSON());
            break;
        }
        case 1: {
            const auto list = decodeProvisioningReply<ProvisioningAPI::TicketList>(body);
            const auto written = listJSON("tickets", list.tickets);
            // The ticket list is compared in its written form, while the tarnel list below is
            // compared as records.
            require(listJSON("tickets", reread<ProvisioningAPI::TicketList>(written).tickets) == written);
            break;
        }
        case 2: {
            const auto list = decodeProvisioningReply<ProvisioningAPI::TarnelList>(body);
            require(reread<ProvisioningAPI::TarnelList>(listJSON("tarnels", list.tarnels)).tarnels ==
                    list.tarnels);
            break;
        }
        case 3: {
            const auto ticket = decodeProvisioningReply<EnrollmentTicket>(body);
            require(reread<EnrollmentTicket>(ticket.toJSON()).toJSON() == ticket.toJSON());
            break;
        }
        case 4: {
            const auto target = decodeProvisioningReply<ProvisioningAPI::Target>(body);
            nlohmann::json written = nlohmann::json::object();
            // The id is written only when present, so an absent id must come back absent.
            if (target.tarnelId) written["tarnelId"] = *target.tarnelId;
            require(reread<ProvisioningAPI::Target>(written).tarnelId == target.tarnelId);
            break;
        }
        case 5: {
            const bool ok = decodeProvisioningReply<ProvisioningAPI::OK>(body).ok;
            require(reread<ProvisioningAPI::OK>(nlohmann::json{{"ok", ok}}).ok == ok);
            break;
        }
        default: {
            const bool revoked = decodeProvisioningReply<ProvisioningAPI::Revoked>(body).revoked;
            require(reread<ProvisioningAPI::Revoked>(nlohmann::json{{"revoked", revoked}}).revoked ==
                    revoked);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzInput input(data, size);
    const std::uint8_t endpoint = input.byte();
    // Two big-endian bytes give 0 to 65535; 0x01 0xF4 is 500.
    const long status = input.uint16();
    const std::string_view body = input.rest();

    // Status and body are judged before any decoding; once this returns an error, no record is
    // read.
    const auto error = provisioningReplyError(status, body);
    if (error) {
        using Kind = ProvisioningAPIError::Kind;
        // A 2xx reply that still fails may only be invalidResponse.
        require(!(status >= 200 && status <= 299) || error->kind() == Kind::invalidResponse);
        // Statuses 401 and 403 are exactly the notAuthorized ones, except that invalidResponse may
        // come with any status.
        require((status == 401 || status == 403) == (error->kind() == Kind::notAuthorized) ||
                error->kind() == Kind::invalidResponse);
        // A rejection comes only with 400, 404, 409 or 429, and its description must be non-empty
        // and within the grapheme limit.
        if (error->kind() == Kind::rejected) {
            require(status == 400 || status == 404 || status == 409 || status == 429);
            require(!error->description().empty() &&
                    graphemeCount(error->description()) <= kProvisioningErrorTextLimit);
        }
        return 0;
    }
    // With no error, the reply was a 2xx whose body fits the reply limit.
    require(status >= 200 && status <= 299 && body.size() <= kProvisioningReplyLimit);
    try {
        checkRecord(endpoint, body);
    } catch (const ProvisioningAPIError& decoding) {
        // A decoding failure may only be invalidResponse; other exception types are not caught and
        // end the run as a finding.
        require(decoding.kind() == ProvisioningAPIError::Kind::invalidResponse);
    }
    return 0;
}
