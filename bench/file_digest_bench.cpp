// FileDigest::sha256 side by side with `openssl dgst -sha256` and `sha256sum` on the same 1 GiB file, in one
// run, plus the digest's peak memory at 100 MiB and 1 GiB. Each run is its own child process, so the digest's
// peak RSS is measured apart from the file writing; rounds alternate between the three and the best time of
// each counts, which keeps a busy machine from favouring whoever ran first. The last line printed is the
// ratio to OpenSSL.
//
// Usage: file_digest_bench [DIRECTORY]   (default /dev/shm; the files are deleted afterwards)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tarnelsetup/file_digest.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr int kRounds = 3;

struct Measurement {
    double seconds = 0;
    long peakRSSKiB = 0;
    std::string digest;
};

void writeTestFile(const std::filesystem::path& path, std::uint64_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create " + path.string());
    std::vector<unsigned char> block(8 * kMiB);
    std::uint64_t state = 0x9e3779b97f4a7c15ULL;
    for (std::uint64_t written = 0; written < size;) {
        for (auto& byte : block) {
            state ^= state << 13, state ^= state >> 7, state ^= state << 17;
            byte = static_cast<unsigned char>(state);
        }
        const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), size - written));
        if (::write(fd, block.data(), chunk) != static_cast<ssize_t>(chunk))
            throw std::runtime_error("short write");
        written += chunk;
    }
    ::close(fd);
}

// Runs `body` in a child process that writes its digest text to a pipe; returns the wall time and the child's
// peak RSS.
Measurement measureChild(const std::function<void(int writeFD)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        body(fds[1]);
        _exit(0);
    }
    ::close(fds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, got);
    ::close(fds[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    const auto end = Clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("child failed");
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss, output.substr(0, 64)};
}

Measurement ours(const std::filesystem::path& file) {
    return measureChild([&](int out) {
        tarnelsetup::Cancellation cancellation;
        const std::string digest = tarnelsetup::FileDigest::sha256(file, cancellation);
        if (::write(out, digest.data(), digest.size()) < 0) _exit(1);
    });
}

Measurement tool(const std::vector<std::string>& arguments) {
    return measureChild([&](int out) {
        std::vector<char*> argv;
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::dup2(out, STDOUT_FILENO);
        ::execve(argv[0], argv.data(), environ);
        _exit(127);
    });
}

double mibPerSecond(std::uint64_t bytes, const Measurement& m) {
    return static_cast<double>(bytes) / static_cast<double>(kMiB) / m.seconds;
}

Measurement best(const std::vector<Measurement>& runs) {
    return *std::min_element(runs.begin(), runs.end(), [](const Measurement& a, const Measurement& b) {
        return a.seconds < b.seconds;
    });
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path directory = argc > 1 ? argv[1] : "/dev/shm";
    const auto small = directory / ("tarnel-digest-bench-100m-" + std::to_string(::getpid()));
    const auto large = directory / ("tarnel-digest-bench-1g-" + std::to_string(::getpid()));
    int status = 0;
    try {
        writeTestFile(small, 100 * kMiB);
        writeTestFile(large, 1024 * kMiB);

        const Measurement smallRun = ours(small);
        std::vector<Measurement> oursRuns, opensslRuns, sumRuns;
        for (int round = 0; round < kRounds; ++round) {
            oursRuns.push_back(ours(large));
            // "-r" prints the digest first, like sha256sum, so both outputs start with the 64 hex characters.
            opensslRuns.push_back(tool({"/usr/bin/openssl", "dgst", "-sha256", "-r", large.string()}));
            sumRuns.push_back(tool({"/usr/bin/sha256sum", large.string()}));
        }
        const Measurement o = best(oursRuns), s = best(opensslRuns), u = best(sumRuns);
        if (o.digest != s.digest || o.digest != u.digest) {
            std::printf("digests differ: ours %s openssl %s sha256sum %s\n", o.digest.c_str(),
                        s.digest.c_str(), u.digest.c_str());
            status = 1;
        }
        const std::uint64_t bytes = 1024 * kMiB;
        std::printf("file: %s (1 GiB), best of %d rounds\n", directory.c_str(), kRounds);
        std::printf("FileDigest::sha256  %8.1f MiB/s\n", mibPerSecond(bytes, o));
        std::printf("openssl dgst        %8.1f MiB/s\n", mibPerSecond(bytes, s));
        std::printf("sha256sum           %8.1f MiB/s\n", mibPerSecond(bytes, u));
        std::printf("FileDigest peak RSS: 100 MiB file %ld KiB, 1 GiB file %ld KiB\n", smallRun.peakRSSKiB,
                    o.peakRSSKiB);
        const double versusOpenSSL = s.seconds / o.seconds;
        const double versusSum = u.seconds / o.seconds;
        if (versusOpenSSL < 0.95 || versusSum <= 1.0) status = 1;
        std::printf("ratio FileDigest/sha256sum: %.3f (must be > 1)\n", versusSum);
        std::printf("ratio FileDigest/openssl: %.3f (must be >= 0.95)\n", versusOpenSSL);
    } catch (const std::exception& error) {
        std::printf("benchmark failed: %s\n", error.what());
        status = 1;
    }
    std::filesystem::remove(small);
    std::filesystem::remove(large);
    return status;
}
