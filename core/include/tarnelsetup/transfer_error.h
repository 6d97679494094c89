// TransferError: an HTTPS transfer that did not produce a reply (no connection, name not resolved, TLS
// refused, time-out, cancelled). The service clients pass it on unchanged; it carries libcurl's result code
// so a caller can tell the causes apart, and libcurl's own short text. Never holds a URL, header or body.
#pragma once

#include <stdexcept>
#include <string>

namespace tarnelsetup {

class TransferError : public std::runtime_error {
public:
    TransferError(int curlCode, const std::string& message)
        : std::runtime_error(message), curlCode_(curlCode) {}

    // The CURLcode value of the failed transfer.
    int curlCode() const { return curlCode_; }

private:
    int curlCode_;
};

}  // namespace tarnelsetup
