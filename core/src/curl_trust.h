// CurlTrust: puts a TransportTrust on libcurl easy handles. Also the owners of the handles every transfer makes.
//
// Peer and host verification are always switched on; a CA file, when given, replaces the system store (no CA
// folder either); host mappings go to CURLOPT_CONNECT_TO. It owns the list libcurl reads during transfers, so
// it must outlive every handle it was applied to. Immutable after construction; apply from any thread.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>

#include "tarnelsetup/transport_trust.h"

namespace tarnelsetup {

// Owners of the libcurl handles a transfer makes.
struct CurlEasyCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlEasyHandle = std::unique_ptr<CURL, CurlEasyCleanup>;
using CurlHeaderList = std::unique_ptr<curl_slist, CurlListCleanup>;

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
