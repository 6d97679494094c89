/*
 * Tests reading a signed update feed, whose file is a signature line followed by a JSON document
 * checked against a public key. `failure` turns a thrown UpdateFeedError into its kind, or nullopt
 * when reading succeeds, so each row compares with one expected kind. The fixture signs with its
 * own TestSigningKey and gets the matching key from that signer's base64 public key.
 */
#include "tarnelupdater/update_feed.h"

#include <gtest/gtest.h>

#include <optional>

#include "feed_signing.h"

namespace tarnelupdater {
namespace {

using Kind = UpdateFeedError::Kind;

std::optional<Kind> failure(std::string_view file, const UpdatePublicKey& key) {
    try {
        readSignedUpdateFeed(file, key);
        return std::nullopt;
    } catch (const UpdateFeedError& error) {
        return error.kind();
    }
}

// XOR with 0x01 flips the lowest bit, so the byte at `index` always changes while the length stays
// the same.
std::string withByteChanged(std::string text, std::size_t index) {
    text[index] = static_cast<char>(text[index] ^ 0x01);
    return text;
}

class UpdateFeedTest : public ::testing::Test {
  protected:
    TestSigningKey signer_;
    // Members start in declaration order, so `signer_` exists before its public key is read here;
    // swapping the two fields would read an unbuilt signer.
    UpdatePublicKey key_ = *UpdatePublicKey::fromBase64(signer_.publicKeyBase64());
};

TEST_F(UpdateFeedTest, ASignedFeedGivesItsVersionAndPage) {
    const auto feed = readSignedUpdateFeed(
        signer_.signedFeed(
            R"({"version":"1.2.0","url":"https://corvane.example/r?v=1.2#notes","notes":"x"})"),
        key_);
    // The url comes back verbatim, query and fragment included.
    EXPECT_EQ(feed.version.text(), "1.2.0");
    EXPECT_EQ(feed.url, "https://corvane.example/r?v=1.2#notes");
}

TEST_F(UpdateFeedTest, AnyChangeOrAnotherKeyIsRefusedBeforeTheDocumentIsRead) {
    const std::string good = signer_.signedFeed(feedDocument("1.2.0"));
    const TestSigningKey other;
    const struct {
        const char* name;
        std::string file;
    } rows[] = {
        {"byte of the document changed", withByteChanged(good, good.size() - 3)},
        {"byte of the signature changed", withByteChanged(good, 10)},
        {"signed with another key", other.signedFeed(feedDocument("1.2.0"))},
        // Not JSON either: the signature decides before the document is looked at.
        {"another key over a broken document", other.signedFeed("{")},
        {"document without signature", feedDocument("1.2.0")},
        {"signature only", good.substr(0, 88)},
        {"signature and line break only", good.substr(0, 89)},
        {"signature line ends CR LF", good.substr(0, 88) + "\r\n" + good.substr(89)},
        {"signature line too short", good.substr(1)},
        {"text appended after the document", good + "\n"},
        {"empty", ""},
    };
    // Every row, including the broken JSON, must fail as badSignature and never as
    // unreadableDocument. This shows the signature is checked before the document is parsed.
    for (const auto& row : rows) EXPECT_EQ(failure(row.file, key_), Kind::badSignature) << row.name;
}

// Each document here is signed with the right key, so any failure must come from the document
// itself and be unreadableDocument.
TEST_F(UpdateFeedTest, SignedDocumentsThatAreNoFeedAreRefused) {
    const struct {
        const char* name;
        std::string document;
    } rows[] = {
        {"not JSON", "version 1.2.0"},
        {"empty document", ""},
        {"array", R"(["1.2.0"])"},
        {"no version", R"({"url":"https://corvane.example/"})"},
        {"no url", R"({"version":"1.2.0"})"},
        {"version a number", R"({"version":1.2,"url":"https://corvane.example/"})"},
        {"version not dotted decimal", feedDocument("1.2.0-beta")},
        {"plain http page", feedDocument("1.2.0", "http://corvane.example/")},
        {"page with user", feedDocument("1.2.0", "https://me@corvane.example/")},
        {"page without host", feedDocument("1.2.0", "https:///r")},
        {"relative page", feedDocument("1.2.0", "/r")},
        {"page too long",
         feedDocument("1.2.0", "https://corvane.example/" + std::string(kUpdateURLLimit, 'a'))},
        {"invalid UTF-8", "{\"version\":\"1.2.0\",\"url\":\"https://corvane.example/\xff\"}"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(failure(signer_.signedFeed(row.document), key_), Kind::unreadableDocument) << row.name;
    }
}

// fromBase64 accepts only standard-alphabet, padded base64 with no whitespace that decodes to 32
// bytes. Missing padding, URL-safe characters, 31 or 33 bytes, and the empty string all give
// nullopt.
TEST(UpdatePublicKeyTest, OnlyPaddedBase64OfExactly32BytesIsAKey) {
    const std::string key32 = "z1aBDmfHqet5XvabYJ6kKU7f6uXk6zfQJVMkv6h3kyY=";
    const struct {
        const char* name;
        std::string text;
        bool valid;
    } rows[] = {
        {"32 bytes", key32, true},
        {"31 bytes", "z1aBDmfHqet5XvabYJ6kKU7f6uXk6zfQJVMkv6h3kw==", false},
        {"33 bytes", "z1aBDmfHqet5XvabYJ6kKU7f6uXk6zfQJVMkv6h3kyYA", false},
        {"line break inside", key32.substr(0, 20) + "\n" + key32.substr(20), false},
        {"line break at the end", key32 + "\n", false},
        {"space", " " + key32, false},
        {"padding missing", key32.substr(0, 43), false},
        {"URL-safe alphabet", "z1aBDmfHqet5XvabYJ6kKU7f6uXk6zfQJVMkv6h3ky-=", false},
        {"empty", "", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(UpdatePublicKey::fromBase64(row.text).has_value(), row.valid) << row.name;
}

}  // namespace
}  // namespace tarnelupdater
