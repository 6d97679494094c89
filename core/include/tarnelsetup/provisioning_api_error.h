// ProvisioningAPIError: how a reply of Corvane's tarnel-setup API can fail.
//
// Four cases, each with one user sentence; `rejected` shows the service's own error text instead, unchanged.
// Each case is built by its named factory. Failed transfers (no connection, TLS, time-out, cancel) are not
// ProvisioningAPIErrors: they reach the caller as TransferError.
#pragma once

#include <exception>
#include <string>

namespace tarnelsetup {

class ProvisioningAPIError : public std::exception {
public:
    enum class Kind { rejected, unavailable, notAuthorized, invalidResponse };

    static ProvisioningAPIError rejected(std::string serverText);
    static ProvisioningAPIError unavailable();
    static ProvisioningAPIError notAuthorized();
    static ProvisioningAPIError invalidResponse();

    Kind kind() const { return kind_; }
    // The user message: the fixed sentence of the case, or the server's text for `rejected`.
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const ProvisioningAPIError& other) const {
        return kind_ == other.kind_ && description_ == other.description_;
    }

private:
    ProvisioningAPIError(Kind kind, std::string description);

    Kind kind_;
    std::string description_;
};

}  // namespace tarnelsetup
