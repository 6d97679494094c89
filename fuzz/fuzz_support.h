// What the fuzz targets share: the finding check, the split of one input into a few leading numbers and the
// rest, and a private scratch folder for the targets that read their input through the production file
// readers.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzzsupport {

// A broken property is a finding like a crash: abort, so libFuzzer keeps the input.
inline void require(bool condition) {
    if (!condition) std::abort();
}

// Takes leading bytes off the input as small numbers; the rest is the text under test. A short input reads
// its missing bytes as zero, so every input is a valid case.
class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t byte() {
        if (rest_.empty()) return 0;
        const auto value = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return value;
    }
    // Big-endian, as written in the seed files.
    std::uint16_t uint16() {
        const std::uint16_t high = byte();
        return static_cast<std::uint16_t>(high << 8 | byte());
    }
    std::string_view rest() const { return rest_; }

  private:
    std::string_view rest_;
};

// A folder of this process's own, in memory (/dev/shm) where the machine has it, since the targets write a
// file on every run, else under the temporary folder. Removed when the process ends normally; a finding
// leaves it behind for inspection.
class ScratchFolder {
  public:
    ScratchFolder() {
        for (const std::filesystem::path& parent :
             {std::filesystem::path("/dev/shm"), std::filesystem::temp_directory_path()}) {
            std::string pattern = (parent / "tarnel-fuzz-XXXXXX").string();
            if (::mkdtemp(pattern.data()) != nullptr) {
                path_ = pattern;
                return;
            }
        }
        std::abort();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Replaces `file` with exactly `bytes`; a failure to write is the machine's fault, not a finding, but the
// run cannot go on without the file.
inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) std::abort();
}

}  // namespace fuzzsupport
