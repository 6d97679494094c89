/*
 * Tests chunked file hashing: SHA-256 and MD5 digests of a file read in pieces, the progress
 * fractions reported after each piece, how cancellation and file errors surface, and hex
 * formatting. Expected digests come from the shared Sha256 routine and from the system md5sum
 * tool, so each algorithm is checked against an independent result.
 */
#include "tarnelsetup/file_digest.h"

#include <gtest/gtest.h>

#include <system_error>

#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/sha256.h"
#include "tarneltesting/command.h"
#include "tarneltesting/failures.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelsetup {
namespace {

using tarneltesting::commandOutput;
using tarneltesting::failureOf;
using tarneltesting::TempDir;
using tarneltesting::writeFile;

// Hashes the bytes in memory in one call, giving the reference that the chunked file reader must
// reproduce.
std::string knownDigest(const std::string& bytes) {
    return FileDigest::hexString(
        Sha256::of({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
}

TEST(FileDigestTest, ProgressAndDigestsBySize) {
    struct Row {
        const char* name;
        std::size_t size;
        std::vector<double> progress;
    };
    // The expectations imply 4 MiB chunks with progress truncated to hundredths: ten MiB reports
    // 4/10, 8/10 and 10/10, while 4194304 of 4194305 bytes gives 0.99 rather than 1.0. An empty
    // file reports nothing, and a file of exactly one chunk reports a single 1.0.
    const std::vector<Row> rows{
        {"empty", 0, {}},
        {"one byte", 1, {1.0}},
        {"exactly one chunk", 4 * 1024 * 1024, {1.0}},
        {"ten MiB", 10 * 1024 * 1024, {0.4, 0.8, 1.0}},
        {"one chunk and a byte", 4 * 1024 * 1024 + 1, {0.99, 1.0}},
    };
    TempDir dir;
    for (const auto& row : rows) {
        std::string bytes(row.size, '\0');
        // The pattern repeats every 251 bytes, a period that cannot divide the power-of-two chunk
        // size, so consecutive chunks hold different bytes.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) % 251);
        writeFile(dir / "file", bytes);
        Cancellation cancellation;
        std::vector<double> seen;
        std::string digest =
            FileDigest::sha256(dir / "file", cancellation, [&](double p) { seen.push_back(p); });
        EXPECT_EQ(digest, knownDigest(bytes)) << row.name;
        EXPECT_EQ(seen, row.progress) << row.name;
        // MD5 reads the same way; md5sum says what it must print.
        const std::string md5sum = commandOutput({"/usr/bin/md5sum", (dir / "file").string()});
        // md5sum prints the 32 hex characters of the digest first, then the file name.
        EXPECT_EQ(FileDigest::md5(dir / "file", cancellation), md5sum.substr(0, 32)) << row.name;
    }
}

TEST(FileDigestTest, EmptyFileDigestIsKnownEvenWhenCancelled) {
    TempDir dir;
    writeFile(dir / "empty", "");
    Cancellation cancellation;
    cancellation.cancel();
    // Although cancelled, the empty file still yields its digest, the SHA-256 of zero bytes,
    // because there is no chunk to read.
    EXPECT_EQ(FileDigest::sha256(dir / "empty", cancellation),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(FileDigestTest, CancelledBeforeFirstChunkReportsNothing) {
    TempDir dir;
    writeFile(dir / "file", "abc");
    Cancellation cancellation;
    cancellation.cancel();
    int calls = 0;
    try {
        // Cancellation is raised as SetupError carrying the cancelled failure before any progress
        // callback runs.
        FileDigest::sha256(dir / "file", cancellation, [&](double) { ++calls; });
        FAIL() << "no cancellation";
    } catch (const SetupError& error) {
        EXPECT_EQ(error.failure(), SetupFailure::cancelled);
    }
    EXPECT_EQ(calls, 0);
}

TEST(FileDigestTest, FileProblemsReachTheCallerAsSystemErrors) {
    TempDir dir;
    Cancellation cancellation;
    EXPECT_THROW(FileDigest::sha256(dir / "missing", cancellation), std::system_error);
    EXPECT_THROW(FileDigest::sha256(dir.path(), cancellation), std::system_error);  // a folder cannot be read
}

TEST(FileDigestTest, MD5StopsWhenCancelledAndFailsOnMissingFiles) {
    TempDir dir;
    writeFile(dir / "file", "abc");
    Cancellation cancelled;
    cancelled.cancel();
    EXPECT_EQ(failureOf([&] { FileDigest::md5(dir / "file", cancelled); }), SetupFailure::cancelled);
    // Even with a cancelled token, a missing file throws system_error, so the failure to open wins
    // over cancellation.
    EXPECT_THROW(FileDigest::md5(dir / "missing", cancelled), std::system_error);
}

TEST(FileDigestTest, HexIsTwoLowerCaseCharactersPerByte) {
    const std::vector<std::uint8_t> bytes{0x00, 0x0f, 0xa0, 0xff};
    EXPECT_EQ(FileDigest::hex(bytes), (std::vector<std::string>{"00", "0f", "a0", "ff"}));
    EXPECT_EQ(FileDigest::hexString(bytes), "000fa0ff");
}

}  // namespace
}  // namespace tarnelsetup
