// Writes and verifies a 1 GiB random image on a loop device backed by /dev/shm with USBWriter, side by side with
// the same work done by the standard tools:
//   dd if=IMG of=DEV bs=4M oflag=direct conv=fsync
//   dd if=DEV bs=4M iflag=direct count=256 | openssl dgst -sha256
// Three alternating rounds; the best time of each counts. Needs root. The ratio (ours / tools) is printed last.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>

#include "tarneltesting/child_process.h"
#include "tarneltesting/loop_drives.h"
#include "tarneltesting/temp_dir.h"
#include "tarnelsetup/usb_writer.h"

namespace {

using namespace tarnelsetup;
using tarneltesting::runToEnd;

// 1 GiB written in 4 MiB chunks: 1073741824 / 4194304 gives 256 chunks, the count the tools'
// read-back dd uses below.
constexpr std::size_t kImageBytes = 1024ull * 1024 * 1024;
constexpr std::size_t kChunk = 4 * 1024 * 1024;

// Fills the file with 256 chunks of 64-bit words from a generator with a fixed seed, so every run
// writes the same bytes.
void writeRandomImage(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    std::mt19937_64 generator(2024);
    // 4 MiB / 8 bytes gives 524288 words per chunk, refilled before each write.
    std::vector<std::uint64_t> chunk(kChunk / sizeof(std::uint64_t));
    for (std::size_t written = 0; written < kImageBytes; written += kChunk) {
        for (auto& word : chunk) word = generator();
        out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(kChunk));
    }
}

template <typename Work>
double seconds(Work&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    if (::geteuid() != 0) {
        std::fprintf(stderr, "usb_write_bench needs root for loop devices\n");
        return 1;
    }
    tarneltesting::TempDir shm("/dev/shm/tarnel-bench");
    const auto image = shm / "image";
    const auto backing = shm / "backing";
    writeRandomImage(image);
    std::ofstream(backing, std::ios::binary).close();
    // The loop device's backing file is one chunk larger than the image.
    std::filesystem::resize_file(backing, kImageBytes + kChunk);
    tarneltesting::LoopDevice loop(backing);

    // The writer is built once; each round below looks the drive up again.
    USBWriter writer(USBWriter::Dependencies{DriveInventory(tarneltesting::loopDriveRules()),
                                             USBTools{"/usr/bin/umount", shm / "no-udisksctl", "/bin/true"},
                                             std::make_shared<DirectDeviceOpener>(), [] {}});
    // The tools write with O_DIRECT and fsync, then read back exactly the image's 256 chunks, so
    // their hash covers the image and not the device's extra chunk.
    const std::string tools = "dd if='" + image.string() + "' of=" + loop.path() +
                              " bs=4M oflag=direct conv=fsync status=none && dd if=" + loop.path() +
                              " bs=4M iflag=direct count=" + std::to_string(kImageBytes / kChunk) +
                              " status=none | openssl dgst -sha256 -r";

    double bestTools = 1e9;
    double bestOurs = 1e9;
    std::string toolsDigest;
    std::string ourDigest;
    // Each round times the tools first, then the writer; only the last round's two digests are
    // compared below.
    for (int round = 0; round < 3; ++round) {
        bestTools = std::min(bestTools, seconds([&] { toolsDigest = runToEnd("/bin/sh", {"-c", tools}).out; }));
        bestOurs = std::min(bestOurs, seconds([&] {
            Cancellation cancellation;
            // The drive lookup and the cancellation are inside the timed work, so their cost
            // counts in the writer's time; a missing drive ends the program through an uncaught
            // exception.
            auto drive = writer.drive(loop.name());
            if (!drive) throw std::runtime_error("loop device not listed");
            ourDigest = writer.write(image, *drive, std::nullopt, cancellation, nullptr).sha256;
        }));
    }
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 prints MiB; it is the peak of the
    // whole process so far, image generation included.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // openssl dgst -r prints the 64 hex digits before the input's name, so only that prefix is
    // compared.
    if (toolsDigest.substr(0, 64) != ourDigest) {
        std::fprintf(stderr, "digests differ: %s vs %s\n", toolsDigest.c_str(), ourDigest.c_str());
        return 1;
    }
    std::printf("image: 1 GiB on %s backed by /dev/shm\n", loop.path().c_str());
    std::printf("dd + dd | openssl dgst: %.3f s\n", bestTools);
    std::printf("USBWriter.write:        %.3f s (peak RSS %ld MiB)\n", bestOurs, usage.ru_maxrss / 1024);
    std::printf("ratio %.3f\n", bestOurs / bestTools);
    return 0;
}
