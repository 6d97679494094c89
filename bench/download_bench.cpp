// Ubuntu download speed: UbuntuDownload.fetch of 1 GiB from a local HTTPS server, side by side with the same
// work done by the standard tools (curl -o of the same URL, then openssl dgst -sha256 of the file).
// Usage: download_bench [MiB]   (default 1024). Prints the ratio (ours / tools) last.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tarneltesting/child_process.h"
#include "tarneltesting/fake_ubuntu_mirror.h"
#include "tarneltesting/temp_dir.h"
#include "tarnelsetup/ubuntu_download.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void require(bool condition, const std::string& what) {
    if (!condition) {
        std::cerr << "download_bench: " << what << "\n";
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t mebibytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
    const auto body = tarneltesting::BodySource::pattern(mebibytes * 1024 * 1024, 99);
    tarneltesting::FakeUbuntuMirror mirror;
    mirror.serve("/24.04/bench.iso", body);
    const auto image = tarneltesting::FakeUbuntuMirror::imageFor(body, "/24.04/bench.iso");
    tarneltesting::TempDir dir("tarnel-download-bench");
    std::cout << "body: " << mebibytes << " MiB over HTTPS from 127.0.0.1\n";

    // The standard tools: transfer, then verification of the file.
    const auto file = dir / "curl.iso";
    const auto toolsStart = Clock::now();
    const auto curl = tarneltesting::runToEnd(
        "/usr/bin/curl", {"-s", "-f", "-o", file.string(), "--cacert", mirror.authority().caFile().string(),
                          "--connect-to", mirror.server().connectTo("releases.ubuntu.com"), image.url});
    require(curl.exitCode() == 0, "curl failed: " + curl.err);
    const auto openssl = tarneltesting::runToEnd("/usr/bin/openssl", {"dgst", "-sha256", file.string()});
    const double tools = secondsSince(toolsStart);
    require(openssl.exitCode() == 0 && openssl.out.find(image.sha256) != std::string::npos, "openssl disagrees");
    std::filesystem::remove(file);

    // This project's download, with its events going nowhere.
    const tarnelsetup::UbuntuDownload download(dir / "cache", mirror.trust());
    tarnelsetup::Cancellation cancellation;
    const long residentBefore = peakResidentKiB();
    const auto oursStart = Clock::now();
    const auto path = download.fetch(image, cancellation, [](const tarnelsetup::PreparationEvent&) {});
    const double ours = secondsSince(oursStart);
    const long residentGrowth = peakResidentKiB() - residentBefore;
    require(std::filesystem::file_size(path) == body.size, "wrong size");

    std::printf("curl -o + openssl dgst: %.3f s (%.0f MiB/s)\n", tools, static_cast<double>(mebibytes) / tools);
    std::printf("UbuntuDownload.fetch:   %.3f s (%.0f MiB/s)\n", ours, static_cast<double>(mebibytes) / ours);
    std::printf("peak memory growth during fetch: %.1f MiB\n", static_cast<double>(residentGrowth) / 1024.0);
    std::printf("ratio (fetch / curl+openssl): %.3f\n", ours / tools);
    return 0;
}
