/*
 * Performs one HTTPS request through a libcurl easy handle and returns the status with a body
 * capped at a caller-chosen limit. The method and headers are checked before any handle exists.
 * During the transfer, receive appends the body into a shared Receiver, and progress polls the
 * Receiver's stop token to abort. A body over the limit ends the transfer with a write error that
 * is accepted rather than thrown, so the reply then holds limit + 1 bytes. Any other libcurl error
 * throws TransferError.
 */
#include "tarnelsetup/service_request.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "curl_trust.h"
#include "tarnelsetup/transfer_error.h"

namespace tarnelsetup {
namespace {

struct Receiver {
    std::string body;
    std::size_t limit = 0;
    bool overLimit = false;
    std::stop_token stop;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* context) {
    auto* receiver = static_cast<Receiver*>(context);
    const std::size_t length = size * count;
    // Before every call that continues, the body holds at most limit bytes, so room is at least 1.
    // For example, with limit 10, 8 bytes held and a 5-byte chunk, room is 3: the body grows to 11
    // bytes and the transfer stops.
    const std::size_t room = receiver->limit + 1 - receiver->body.size();
    if (length >= room) {
        // One byte past the limit is enough for the caller to see the reply is too long; stop here.
        receiver->body.append(data, room);
        receiver->overLimit = true;
        // Returning less than the offered length makes libcurl end the transfer with
        // CURLE_WRITE_ERROR. The overLimit flag is what lets performServiceRequest tell this case
        // apart from a real write failure.
        return 0;
    }
    receiver->body.append(data, length);
    return length;
}

int progress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes libcurl abort the transfer, so a stop request takes effect at the
    // next progress callback.
    return static_cast<Receiver*>(context)->stop.stop_requested() ? 1 : 0;
}

bool holdsLineBreak(const std::string& text) {
    // The length 3 includes the string's terminating NUL, so a NUL byte in a header also counts as
    // a line break.
    return text.find_first_of("\r\n", 0, 3) != std::string::npos;
}

void append(CurlHeaderList& list, const char* line) {
    curl_slist* grown = curl_slist_append(list.get(), line);
    if (grown == nullptr) throw std::bad_alloc();
    // For a non-empty list libcurl returns the same head it was given. Releasing first keeps reset
    // from freeing nodes that the new head still links to.
    list.release();
    list.reset(grown);
}

[[noreturn]] void transferFailed(CURLcode code) {
    throw TransferError(code, curl_easy_strerror(code));
}

// Options that cannot fail on a working libcurl; a failure means a broken build, reported like a transfer
// error.
template <class T>
void set(CURL* easy, CURLoption option, T value) {
    if (CURLcode code = curl_easy_setopt(easy, option, value); code != CURLE_OK) transferFailed(code);
}

}  // namespace

ServiceReply performServiceRequest(const ServiceRequest& request, const TransportTrust& trust,
                                   std::size_t bodyLimit, std::stop_token stop) {
    // Only uppercase ASCII letters are accepted, so the method cannot carry spaces or line breaks
    // into the request line.
    const bool knownMethod =
        !request.method.empty() && std::all_of(request.method.begin(), request.method.end(),
                                               [](char c) { return c >= 'A' && c <= 'Z'; });
    if (!knownMethod) throw std::invalid_argument("service request: bad method");
    for (const auto& header : request.headers) {
        if (holdsLineBreak(header)) throw std::invalid_argument("service request: header holds a line break");
    }

    // What libcurl reads during the transfer is declared before the handle, so it outlives it.
    const CurlTrust curlTrust(trust);
    CurlHeaderList headers;
    Receiver receiver;
    CurlEasyHandle easy(curl_easy_init());
    if (!easy) transferFailed(CURLE_FAILED_INIT);
    CURL* e = easy.get();

    receiver.limit = bodyLimit;
    receiver.stop = std::move(stop);

    set(e, CURLOPT_URL, request.url.c_str());
    set(e, CURLOPT_PROTOCOLS_STR, "https");
    set(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    set(e, CURLOPT_FOLLOWLOCATION, 0L);
    set(e, CURLOPT_NOSIGNAL, 1L);
    set(e, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    set(e, CURLOPT_FORBID_REUSE, 1L);
    set(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    set(e, CURLOPT_WRITEFUNCTION, receive);
    set(e, CURLOPT_WRITEDATA, &receiver);
    set(e, CURLOPT_NOPROGRESS, 0L);
    set(e, CURLOPT_XFERINFOFUNCTION, progress);
    set(e, CURLOPT_XFERINFODATA, &receiver);

    // A failure to apply the trust settings is reported as a bad CA file.
    if (!curlTrust.applyTo(e)) transferFailed(CURLE_SSL_CACERT_BADFILE);

    for (const auto& header : request.headers) append(headers, header.c_str());
    // Headers libcurl would add by itself for a body; an empty value removes them.
    append(headers, "Expect:");
    const bool ownContentType =
        std::any_of(request.headers.begin(), request.headers.end(), [](const std::string& h) {
            // 13 is the length of "Content-Type:", so this is a case-insensitive prefix match on
            // the header name.
            return h.size() >= 13 && strncasecmp(h.c_str(), "Content-Type:", 13) == 0;
        });
    // The empty value stops libcurl adding its default form content type to a POSTFIELDS body when
    // the caller gave no type.
    if (!ownContentType) append(headers, "Content-Type:");
    set(e, CURLOPT_HTTPHEADER, headers.get());

    // Every other case goes through POSTFIELDS, with an empty body when none is given. For
    // example, DELETE without a body sends zero body bytes, and its method name replaces POST.
    if (request.method == "GET" && !request.body) {
        set(e, CURLOPT_HTTPGET, 1L);
    } else {
        static const char kNoBody[] = "";
        const char* body = request.body ? request.body->data() : kNoBody;
        const std::size_t size = request.body ? request.body->size() : 0;
        set(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
        set(e, CURLOPT_POSTFIELDS, body);
        if (request.method != "POST") set(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    const CURLcode result = curl_easy_perform(e);
    // Only the write error caused by the body limit is tolerated; every other failure throws.
    if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && receiver.overLimit)) transferFailed(result);

    ServiceReply reply;
    // The status comes from the last response received; the result of this call is not checked.
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.body = std::move(receiver.body);
    return reply;
}

}  // namespace tarnelsetup
