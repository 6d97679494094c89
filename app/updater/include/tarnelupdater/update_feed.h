// The signed update feed: its one file format and the check that comes before any reading of it.
//
// The feed is one file (the body of the feed URL's reply):
//
//     SIGNATURE "\n" DOCUMENT
//
// SIGNATURE is the padded standard Base64 (exactly 88 characters) of the 64-byte Ed25519 signature of
// DOCUMENT's exact bytes, made with the private half of the build's update key. DOCUMENT is a UTF-8 JSON
// object with two string members: "version", the newest release (an AppVersion such as "1.2.0"), and "url",
// the https page where that release can be had; other members are ignored. Nothing outside DOCUMENT is signed
// or read, so a feed cannot carry unsigned data the reader might act on.
//
// readSignedUpdateFeed verifies the signature over the raw bytes before it parses or looks at anything in
// DOCUMENT; a feed that fails is refused whole. Pure and thread-safe. Throws UpdateFeedError only.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "tarnelupdater/app_version.h"
#include "tarnelupdater/update_public_key.h"

namespace tarnelupdater {

// More than this many bytes is no feed of ours; the transfer stops there.
inline constexpr std::size_t kUpdateFeedLimit = 64 * 1024;
// The longest release page address a feed may name.
inline constexpr std::size_t kUpdateURLLimit = 2048;

struct UpdateFeed {
    AppVersion version;
    std::string url;
};

class UpdateFeedError : public std::runtime_error {
  public:
    enum class Kind {
        badSignature,        // no signature line, or one that this build's key does not verify
        unreadableDocument,  // signed, but not a feed document: bad JSON, version or url
    };

    explicit UpdateFeedError(Kind kind);
    Kind kind() const { return kind_; }

  private:
    Kind kind_;
};

UpdateFeed readSignedUpdateFeed(std::string_view file, const UpdatePublicKey& key);

}  // namespace tarnelupdater
