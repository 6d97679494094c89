// One update check against a feed served over real HTTPS on 127.0.0.1.
#include "tarnelupdater/update_check.h"

#include <gtest/gtest.h>

#include "feed_signing.h"
#include "tarneltesting/https_test_server.h"
#include "tarnelupdater/update_configuration.h"
#include "tarnelupdater/update_feed.h"

namespace tarnelupdater {
namespace {

using Outcome = UpdateCheckResult::Outcome;
using tarneltesting::HTTPSTestServer;

// The one message every signature failure gives, whether the signature is altered, made with
// another key or absent.
const std::string kSignatureRefused =
    "The update feed is not signed with this build's update key, so it was ignored.";

class UpdateCheckTest : public ::testing::Test {
  protected:
    // Replaces the feed route with one fixed status and body; the body is copied into the handler.
    void serve(int status, std::string body) {
        server_.route("GET", kUpdateFeedPath,
                      [status, body](const httplib::Request&, httplib::Response& response) {
                          HTTPSTestServer::respond(response, status, body, "application/octet-stream");
                      });
    }

    // The feed URL is the server's origin plus the feed path, the key is the given signer's public
    // key, and trust is limited to the test authority's CA file.
    UpdateCheckSettings settings(const TestSigningKey& key, const char* currentVersion = "1.0.0") {
        return {server_.origin() + kUpdateFeedPath, *UpdatePublicKey::fromBase64(key.publicKeyBase64()),
                *AppVersion::parse(currentVersion), tarnelsetup::TransportTrust{authority_.caFile(), {}}};
    }

    tarneltesting::TestCertificateAuthority authority_;
    HTTPSTestServer server_{authority_};
    TestSigningKey signer_;
};

TEST_F(UpdateCheckTest, OffersOnlyANewerVersionFromAFeedSignedWithTheBuildsKey) {
    const TestSigningKey other;
    const std::string newer =
        signer_.signedFeed(feedDocument("1.1.0", "https://corvane.example/releases/1.1.0"));
    const struct {
        const char* name;
        int status;
        std::string body;
        Outcome outcome;
        std::string message;
    } rows[] = {
        {"newer version", 200, newer, Outcome::newerVersion, "Tarnel Setup 1.1.0 is available."},
        {"same version", 200, signer_.signedFeed(feedDocument("1.0.0")), Outcome::upToDate,
         "Tarnel Setup 1.0.0 is the newest version."},
        {"same version written shorter", 200, signer_.signedFeed(feedDocument("1.0")), Outcome::upToDate,
         "Tarnel Setup 1.0.0 is the newest version."},
        {"older version", 200, signer_.signedFeed(feedDocument("0.9.7")), Outcome::upToDate,
         "Tarnel Setup 1.0.0 is the newest version."},
        {"one byte changed", 200, newer.substr(0, newer.size() - 4) + "2" + newer.substr(newer.size() - 3),
         Outcome::failed, kSignatureRefused},
        {"signed with another key", 200, other.signedFeed(feedDocument("1.1.0")), Outcome::failed,
         kSignatureRefused},
        {"not signed", 200, feedDocument("1.1.0"), Outcome::failed, kSignatureRefused},
        {"signed, but no feed", 200, signer_.signedFeed(R"({"version":"1.1.0"})"), Outcome::failed,
         "The update feed is signed but could not be read, so it was ignored."},
        {"too large", 200, signer_.signedFeed(feedDocument("1.1.0") + std::string(kUpdateFeedLimit, ' ')),
         Outcome::failed, "The update feed is too large, so it was ignored."},
        {"not found", 404, newer, Outcome::failed, "The update feed could not be loaded (HTTP status 404)."},
        {"error status with a feed", 500, newer, Outcome::failed,
         "The update feed could not be loaded (HTTP status 500)."},
    };
    // In "one byte changed", the signed document ends in "1.1.0"}. Replacing the fourth character
    // from the end makes it "1.120"}, still a newer version, but the signature fails. In "not
    // signed", the bare document is 65 characters, under the 89 a signature line needs. "too
    // large" pads the signed document with kUpdateFeedLimit spaces, so the body is longer than the
    // limit however it is signed. "same version written shorter" matches because "1.0" equals
    // "1.0.0".
    for (const auto& row : rows) {
        serve(row.status, row.body);
        // Each call runs one whole check synchronously, with no stop token passed.
        const UpdateCheckResult result = checkForUpdate(settings(signer_));
        EXPECT_EQ(result.outcome, row.outcome) << row.name;
        EXPECT_EQ(result.message, row.message) << row.name;
        // Version and URL are filled only for an offer; every other outcome leaves them empty.
        EXPECT_EQ(result.version, row.outcome == Outcome::newerVersion ? "1.1.0" : "") << row.name;
        EXPECT_EQ(result.url,
                  row.outcome == Outcome::newerVersion ? "https://corvane.example/releases/1.1.0" : "")
            << row.name;
    }
}

TEST_F(UpdateCheckTest, ARedirectIsNotFollowed) {
    server_.route("GET", "/moved", [this](const httplib::Request&, httplib::Response& response) {
        HTTPSTestServer::respond(response, 200, signer_.signedFeed(feedDocument("9.0")));
    });
    server_.route("GET", kUpdateFeedPath, [this](const httplib::Request&, httplib::Response& response) {
        // The feed path answers with a redirect to /moved, which would serve a signed 9.0 feed.
        // The check must report the 302 as a failure, and a request count of one shows /moved was
        // never requested.
        HTTPSTestServer::redirect(response, server_.origin() + "/moved");
    });
    const UpdateCheckResult result = checkForUpdate(settings(signer_));
    EXPECT_EQ(result.outcome, Outcome::failed);
    EXPECT_EQ(result.message, "The update feed could not be loaded (HTTP status 302).");
    EXPECT_EQ(server_.requestCount(), 1u);
}

TEST_F(UpdateCheckTest, AFeedThatCannotBeReachedOffersNothing) {
    serve(200, signer_.signedFeed(feedDocument("9.0")));
    // A second authority that did not issue the server's certificate.
    const tarneltesting::TestCertificateAuthority stranger("Stranger CA");
    const struct {
        const char* name;
        UpdateCheckSettings settings;
    } rows[] = {
        {"certificate from an untrusted authority",
         [&] {
             auto s = settings(signer_);
             s.trust.caFile = stranger.caFile();
             return s;
         }()},
        {"plain http",
         [&] {
             auto s = settings(signer_);
             // Plain http to the same HTTPS port; the check reports this as unreachable, the same
             // as the untrusted certificate.
             s.feedURL = "http://127.0.0.1:" + std::to_string(server_.port()) + kUpdateFeedPath;
             return s;
         }()},
    };
    for (const auto& row : rows) {
        const UpdateCheckResult result = checkForUpdate(row.settings);
        EXPECT_EQ(result.outcome, Outcome::failed) << row.name;
        EXPECT_EQ(result.message,
                  "The update feed could not be reached. Check your connection and try again.")
            << row.name;
    }
}

}  // namespace
}  // namespace tarnelupdater
