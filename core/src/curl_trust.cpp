/*
 * Builds the libcurl trust settings once, then applies them to each handle.
 */
#include "curl_trust.h"

#include <new>

namespace tarnelsetup {

// If appending a mapping fails, the list so far is freed here, because the destructor does not run
// when a constructor throws.
CurlTrust::CurlTrust(const TransportTrust& trust) {
    if (trust.caFile) caFile_ = trust.caFile->string();
    for (const auto& mapping : trust.connectTo) {
        curl_slist* grown = curl_slist_append(connectTo_, mapping.text().c_str());
        if (grown == nullptr) {
            curl_slist_free_all(connectTo_);
            throw std::bad_alloc();
        }
        connectTo_ = grown;
    }
}

CurlTrust::~CurlTrust() { curl_slist_free_all(connectTo_); }

// Stops at the first option refused; options already set stay on the handle.
bool CurlTrust::applyTo(CURL* handle) const {
    bool ok = curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
              curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
              curl_easy_setopt(handle, CURLOPT_CONNECT_TO, connectTo_) == CURLE_OK;
    if (ok && caFile_) {
        ok = curl_easy_setopt(handle, CURLOPT_CAINFO, caFile_->c_str()) == CURLE_OK &&
             curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr) == CURLE_OK;
    }
    return ok;
}

}  // namespace tarnelsetup
