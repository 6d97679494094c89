// How long the setup model's main thread goes without turning its event loop while an image-file run of the
// fixture goes on: a precise 5 ms timer notes how late each of its ticks comes.
//
// Usage: model_stall_bench [FILLER_MIB]   (default 1024, the 1 GiB fixture)
// Prints the run's time, the ticks seen and, last, the longest stall (goal: under 50 ms).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "model_run_support.h"
#include "tarneltesting/fixture_kit.h"
#include "tarneltesting/temp_dir.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::uint64_t fillerMiB = argc > 1 ? std::stoull(argv[1]) : 1024;
    tarneltesting::TempDir dir("tarnel-model-stall-bench");
    std::printf("building a fixture kit with a %llu MiB filler...\n",
                static_cast<unsigned long long>(fillerMiB));
    const auto fixture = tarneltesting::writeFixtureKit(dir.path(), {.fillerBytes = fillerMiB * 1024 * 1024});
    bench::ModelRun modelRun(dir.path(), fixture);

    constexpr qint64 kTickMs = 5;
    qint64 longestStall = 0;
    qint64 ticks = 0;
    qint64 runMs = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(int(kTickMs));
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, sinceTick.restart() - kTickMs);
        ++ticks;
    });
    const bool succeeded = modelRun.run(dir / "out" / "run.iso", [&](auto run) {
        QElapsedTimer whole;
        whole.start();
        sinceTick.start();
        ticker.start();
        run();
        ticker.stop();
        runMs = whole.elapsed();
    });
    if (!succeeded) return 1;
    std::printf("image-file run of %.1f MiB: %.3f s, %lld ticks of %lld ms\n",
                static_cast<double>(fixture.bytes) / (1024.0 * 1024.0), double(runMs) / 1000.0,
                static_cast<long long>(ticks), static_cast<long long>(kTickMs));
    std::printf("longest main-thread stall: %lld ms\n", static_cast<long long>(longestStall));
    return 0;
}
