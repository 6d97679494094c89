/*
 * Writes and reads a connection's origin and CA certificate text as a JSON object with two string
 * keys, both required when parsing.
 */
#include "tarnelsetup/connected_test_connection.h"

#include "tarnelsetup/json_reading.h"

namespace tarnelsetup {

nlohmann::json ConnectedTestConnection::toJSON() const {
    return nlohmann::json{{"origin", origin}, {"caPEM", caPEM}};
}

ConnectedTestConnection ConnectedTestConnection::fromJSON(const nlohmann::json& value) {
    using namespace json_read;
    return ConnectedTestConnection{requiredString(value, "origin"), requiredString(value, "caPEM")};
}

}  // namespace tarnelsetup
