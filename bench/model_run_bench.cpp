// The setup model's image-file run against `tarnel-setup prepare` followed by one more SHA-256 of the source,
// side by side on the same fixture kit. The run checks the source before it takes a ticket and the engine
// checks it again, so the tool gets the same second digest; the run's ticket, recovery key and Wi-Fi memory
// (against the local fake service) are on top.
//
// Usage: model_run_bench [FILLER_MIB]   (default 1024, the 1 GiB fixture)
// Prints both times and, last, the ratio run / tool (goal: at most 1.05).
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "model_run_support.h"
#include "tarneltesting/command.h"
#include "tarneltesting/fixture_kit.h"
#include "tarneltesting/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 2;

template <typename Action>
double secondsOf(Action action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::uint64_t fillerMiB = argc > 1 ? std::stoull(argv[1]) : 1024;
    tarneltesting::TempDir dir("tarnel-model-run-bench");
    std::printf("building a fixture kit with a %llu MiB filler...\n",
                static_cast<unsigned long long>(fillerMiB));
    const auto fixture = tarneltesting::writeFixtureKit(dir.path(), {.fillerBytes = fillerMiB * 1024 * 1024});
    fs::create_directory(dir / "workspace");
    bench::ModelRun modelRun(dir.path(), fixture);

    double runSeconds = 1e300;
    double toolSeconds = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        toolSeconds = std::min(
            toolSeconds, secondsOf([&] {
                tarneltesting::commandOutput(
                    {TARNEL_SETUP_FIXTURE, "--catalog", (dir / "catalog.json").string(), "prepare",
                     "--request", (dir / "request.json").string(), "--tools", "/usr/bin", "--payload",
                     (dir / "payload").string(), "--workspace", (dir / "workspace").string()});
                tarneltesting::commandOutput({"/usr/bin/openssl", "dgst", "-sha256", fixture.path.string()});
            }));
        fs::remove(dir / "out" / "tarnel.iso");
        const auto output = dir / "out" / ("run-" + std::to_string(round) + ".iso");
        double seconds = 0;
        if (!modelRun.run(output, [&](auto run) { seconds = secondsOf(run); })) return 1;
        runSeconds = std::min(runSeconds, seconds);
        fs::remove(output);
    }

    std::printf("source image: %.1f MiB, best of %d alternating rounds\n",
                static_cast<double>(fixture.bytes) / (1024.0 * 1024.0), kRounds);
    std::printf("SetupModel image-file run: %.3f s\n", runSeconds);
    std::printf("tarnel-setup prepare + openssl dgst -sha256 of the source: %.3f s\n", toolSeconds);
    std::printf("ratio (run / tool): %.3f\n", runSeconds / toolSeconds);
    return 0;
}
