// Preparation against the same work done by the standard tools in one shell pipeline, side by side:
// `openssl dgst -sha256` of the source, the same assembling xorriso command, `openssl dgst -sha256` of the
// output. The engine does all its checks on top (layout reports, payload, FAT image and read-back, checksum
// list), so the ratio shows what they cost on a realistic image.
//
// Usage: prepare_bench [FILLER_MIB]   (default 512; 3072 gives the full-size 3 GiB image)
// Prints both times, the engine's peak memory and, last, the ratio engine / pipeline (goal: at most 1.05 on
// the full-size image, peak memory below 64 MiB whatever the size).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "tarnelsetup/installer_layout.h"
#include "tarnelsetup/preparation_engine.h"
#include "tarneltesting/command.h"
#include "tarneltesting/fixture_iso.h"
#include "tarneltesting/payload_builder.h"
#include "tarneltesting/sample_records.h"
#include "tarneltesting/temp_dir.h"

namespace fs = std::filesystem;
using namespace tarnelsetup;

namespace {

constexpr int kRounds = 2;

template <typename Action>
double secondsOf(Action action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string quoted(const std::string& word) {
    return "'" + word + "'";
}

// The assembling run's inputs, made once the way the engine makes them, for the pipeline to use.
void stageWorkFolder(const fs::path& work, const fs::path& source, const fs::path& payload,
                     const Cancellation& c) {
    const ToolRunner tools{"/usr/bin"};
    const InstallerLayout layout(tools, work, c);
    const auto manifest = verifyPayloadFolder(payload, c);
    copyPayload(payload, manifest, work);
    InstallerLayout::writePrivateFile(work / "corvane" / "build-info.json", "{}");
    layout.writeBootMenu(source, false);
    layout.writeAutoinstall(false);
    layout.writePrivateSetupFile("pairing.json", "{}");
    layout.buildFATImage();
    layout.copyOntoFAT("pairing.json", "{}");
    std::vector<std::string> paths;
    for (const auto& [path, digest] : manifest) paths.push_back(path);
    layout.rebuildChecksumList(source, paths);
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t fillerMiB = argc > 1 ? std::stoull(argv[1]) : 512;
    tarneltesting::TempDir dir("tarnel-prepare-bench");
    std::printf("building a fixture image with a %llu MiB filler...\n",
                static_cast<unsigned long long>(fillerMiB));
    const auto fixture =
        tarneltesting::buildUbuntuFixture(dir / "ubuntu.iso", {.fillerBytes = fillerMiB * 1024 * 1024});
    const fs::path payload = dir / "payload";
    tarneltesting::buildPayloadFolder(payload);
    Cancellation cancellation;
    const fs::path work = dir / "staged";
    fs::create_directory(work);
    stageWorkFolder(work, fixture.path, payload, cancellation);

    PreparationEngine engine{
        ToolRunner{"/usr/bin"}, payload, dir / "workspace", {tarneltesting::fixtureCatalogRow(fixture)}};
    auto request = tarneltesting::sampleRequest(systemClock()());
    request.inputPath = fixture.path.string();

    std::string pipeline;
    {
        const fs::path output = dir / "pipeline.iso";
        std::string assemble = "/usr/bin/xorriso";
        for (const auto& word : InstallerLayout::assemblingArguments(fixture.path, work, output)) {
            assemble += " " + quoted(word);
        }
        pipeline = "rm -f " + quoted(output.string()) + " && /usr/bin/openssl dgst -sha256 " +
                   quoted(fixture.path.string()) + " >/dev/null && " + assemble + " >/dev/null 2>&1 && " +
                   "/usr/bin/openssl dgst -sha256 " + quoted(output.string()) + " >/dev/null && rm -f " +
                   quoted(output.string());
    }

    double engineSeconds = 1e300;
    double pipelineSeconds = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        pipelineSeconds = std::min(pipelineSeconds, secondsOf([&] {
                                       tarneltesting::commandOutput({"/bin/sh", "-c", pipeline});
                                   }));
        const fs::path output = dir / ("engine-" + std::to_string(round) + ".iso");
        request.outputPath = output.string();
        engineSeconds = std::min(engineSeconds, secondsOf([&] {
                                     engine.prepare(request, cancellation, [](const PreparationEvent&) {});
                                 }));
        fs::remove(output);
    }

    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("source image: %.1f MiB, best of %d alternating rounds\n",
                static_cast<double>(fixture.bytes) / (1024.0 * 1024.0), kRounds);
    std::printf("PreparationEngine.prepare: %.3f s\n", engineSeconds);
    std::printf("openssl + xorriso + openssl: %.3f s\n", pipelineSeconds);
    std::printf("peak memory of this process: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::printf("ratio (engine / pipeline): %.3f\n", engineSeconds / pipelineSeconds);
    return 0;
}
