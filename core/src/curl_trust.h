// CurlTrust: puts a TransportTrust on libcurl easy handles.
//
// Peer and host verification are always switched on; a CA file, when given, replaces the system store (no CA
// folder either); host mappings go to CURLOPT_CONNECT_TO. It owns the list libcurl reads during transfers, so
// it must outlive every handle it was applied to. Immutable after construction; apply from any thread.
#pragma once

#include <curl/curl.h>

#include <string>

#include "tarnelsetup/transport_trust.h"

namespace tarnelsetup {

class CurlTrust {
public:
    explicit CurlTrust(const TransportTrust& trust);
    ~CurlTrust();
    CurlTrust(const CurlTrust&) = delete;
    CurlTrust& operator=(const CurlTrust&) = delete;

    // False when libcurl refused an option; the caller reports its own failure.
    bool applyTo(CURL* handle) const;

private:
    std::optional<std::string> caFile_;
    curl_slist* connectTo_ = nullptr;
};

}  // namespace tarnelsetup
