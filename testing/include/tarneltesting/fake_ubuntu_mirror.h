// FakeUbuntuMirror: the two Ubuntu download hosts served from one local HTTPS test server on 127.0.0.1, with
// the transport trust (test CA, host mapping) and fixture-program options that reach it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tarneltesting/https_test_server.h"
#include "tarneltesting/test_certificates.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/transport_trust.h"
#include "tarnelsetup/ubuntu_download.h"
#include "tarnelsetup/ubuntu_image.h"

namespace tarneltesting {

class FakeUbuntuMirror {
public:
    FakeUbuntuMirror() = default;

    HTTPSTestServer& server() { return server_; }
    const TestCertificateAuthority& authority() const { return authority_; }

    // The test CA as the only anchor, and both hosts' port 443 mapped onto the server.
    tarnelsetup::TransportTrust trust() const;
    // The same for tarnel-setup-fixture: "--ca-file F --connect-to ... --connect-to ...".
    std::vector<std::string> fixtureArguments() const;

    // A catalog row (fixture) for `body` at https://HOST/PATH.
    static tarnelsetup::UbuntuImage imageFor(const BodySource& body, const std::string& path,
                                             std::string_view host = "releases.ubuntu.com");
    // Answers GET `path` with `body`.
    void serve(const std::string& path, const BodySource& body, const BodyOptions& options = {});

private:
    TestCertificateAuthority authority_;
    HTTPSTestServer server_{authority_};
};

// One fetch with its events and its outcome: the returned path or the failure it threw.
struct RecordedFetch {
    std::optional<tarnelsetup::SetupFailure> failure;
    std::filesystem::path path;
    std::vector<tarnelsetup::PreparationEvent> events;
};

// `onEvent` sees each event as it comes (a test may cancel from it).
RecordedFetch recordFetch(const tarnelsetup::UbuntuDownload& download, const tarnelsetup::UbuntuImage& image,
                          const tarnelsetup::Cancellation& cancellation,
                          const std::function<void(const tarnelsetup::PreparationEvent&)>& onEvent = nullptr);

}  // namespace tarneltesting
