// ConnectedTestConnection: a private-network test origin with its certificate authority. The records carry
// it, but the request check refuses every request that holds one, so no installer made here contains it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tarnelsetup {

struct ConnectedTestConnection {
    std::string origin;
    std::string caPEM;

    bool operator==(const ConnectedTestConnection&) const = default;

    nlohmann::json toJSON() const;
    // Both keys required. Throws JSONDecodingError.
    static ConnectedTestConnection fromJSON(const nlohmann::json& value);
};

}  // namespace tarnelsetup
