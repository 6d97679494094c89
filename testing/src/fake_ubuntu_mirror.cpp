/*
 * Serves chosen files as if from the Ubuntu release hosts, through one HTTPS test server and its
 * certificate authority. trust gives the client's settings in memory, and fixtureArguments gives
 * the same CA file and host mappings as command-line flags for a separate program.
 */
#include "tarneltesting/fake_ubuntu_mirror.h"

namespace tarneltesting {
namespace {

const std::vector<std::string>& mirroredHosts() {
    static const std::vector<std::string> hosts{"releases.ubuntu.com", "cdimage.ubuntu.com"};
    return hosts;
}

}  // namespace

tarnelsetup::TransportTrust FakeUbuntuMirror::trust() const {
    tarnelsetup::TransportTrust trust;
    trust.caFile = authority_.caFile();
    // The server's connect-to text is dereferenced after parsing, so it is expected always to
    // parse.
    for (const auto& host : mirroredHosts()) trust.connectTo.push_back(*tarnelsetup::HostMapping::parse(server_.connectTo(host)));
    return trust;
}

std::vector<std::string> FakeUbuntuMirror::fixtureArguments() const {
    std::vector<std::string> arguments{"--ca-file", authority_.caFile().string()};
    for (const auto& host : mirroredHosts()) {
        arguments.push_back("--connect-to");
        arguments.push_back(server_.connectTo(host));
    }
    return arguments;
}

tarnelsetup::UbuntuImage FakeUbuntuMirror::imageFor(const BodySource& body, const std::string& path,
                                                    std::string_view host) {
    return tarnelsetup::UbuntuImage{"fixture-image", "0.0", "amd64", "https://" + std::string(host) + path,
                                    body.sha256(), true};
}

void FakeUbuntuMirror::serve(const std::string& path, const BodySource& body, const BodyOptions& options) {
    // body and options are captured by value, so the route keeps working after the caller's copies
    // are gone.
    server_.route("GET", path, [this, body, options](const httplib::Request& request, httplib::Response& response) {
        server_.serveBody(request, response, body, options);
    });
}

// Keeps every event in order and also passes each to onEvent when one is given. A SetupError
// becomes failure and leaves path unset; other exceptions propagate.
RecordedFetch recordFetch(const tarnelsetup::UbuntuDownload& download, const tarnelsetup::UbuntuImage& image,
                          const tarnelsetup::Cancellation& cancellation,
                          const std::function<void(const tarnelsetup::PreparationEvent&)>& onEvent) {
    RecordedFetch recorded;
    try {
        recorded.path = download.fetch(image, cancellation, [&](const tarnelsetup::PreparationEvent& event) {
            recorded.events.push_back(event);
            if (onEvent) onEvent(event);
        });
    } catch (const tarnelsetup::SetupError& error) {
        recorded.failure = error.failure();
    }
    return recorded;
}

}  // namespace tarneltesting
