// InstallerLayout: the files the preparation engine adds to or changes in the Ubuntu image, built in the
// engine's private work folder, and the xorriso run that writes the new image.
//
// The text functions are pure and thread-safe. The steps that run tools go through the given ToolRunner with
// the work folder as working folder, the operation's Cancellation and a 1800-second time-out, and throw the
// run's own failure unchanged. An InstallerLayout blocks its caller's thread and is used by one thread.
//
// Failures: unsupportedImage for a boot menu without kernel lines or with a kernel line lacking "---";
// invalidConfiguration for a private setup file over 8192 bytes; preparationFailed when a private file cannot
// be written or the FAT read-back differs; std::system_error for reading, writing, sizing or mode changes.
// Every file written here is mode 0600; edited files are replaced atomically.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tarnelsetup/cancellation.h"
#include "tarnelsetup/tool_runner.h"

namespace tarnelsetup {

struct ChecksumEntry {
    std::string md5;   // 32 lower-case hexadecimal digits
    std::string name;  // "./..." as the image lists it
};

class InstallerLayout {
  public:
    static constexpr std::size_t kPrivateFileLimit = 8192;
    static constexpr std::uint64_t kFATImageSize = 64ULL * 1024 * 1024;
    static constexpr double kToolTimeout = 1800;

    // `sourceFile`, unless -1, is the open source image that the runs reading the source inherit: the engine
    // then names the source ToolRunner::kInheritedFileAddress, never by its path.
    InstallerLayout(const ToolRunner& tools, std::filesystem::path workFolder,
                    const Cancellation& cancellation, int sourceFile = -1)
        : tools_(tools), work_(std::move(workFolder)), cancellation_(cancellation), sourceFile_(sourceFile) {}

    // Extracts the image's boot menu into "grub.cfg" and rewrites it for an unattended start.
    void writeBootMenu(const std::filesystem::path& source, bool accessRecovery) const;
    // "autoinstall.yaml": the installer form, or the access-recovery form.
    void writeAutoinstall(bool accessRecovery) const;
    // Writes a private setup file ("pairing.json", "recovery.json") of at most kPrivateFileLimit bytes.
    void writePrivateSetupFile(const std::string& name, std::string_view bytes) const;
    // "setup.fat": a 64 MiB FAT file system labelled "CORVANE".
    void buildFATImage() const;
    // Copies the private setup file `name` onto the FAT image and proves it by reading it back.
    void copyOntoFAT(const std::string& name, std::string_view bytes) const;
    // Extracts the image's "md5sum.txt" and rebuilds it for the changed and added files; `payloadPaths` are
    // the manifest paths of the payload copied under "corvane/helper".
    void rebuildChecksumList(const std::filesystem::path& source,
                             std::vector<std::string> payloadPaths) const;
    // Writes the new image to `temporaryImage`.
    void assemble(const std::filesystem::path& source, const std::filesystem::path& temporaryImage) const;

    // The boot menu edited for an unattended start: "autoinstall" on every kernel line, a short hidden
    // time-out, "grub_platform" lines blanked, and the recovery title for an access-recovery image.
    static std::string rewriteBootMenu(std::string_view menu, bool accessRecovery);
    static std::string autoinstallDocument(bool accessRecovery);
    // The kept lines of `existing` followed by one line per entry, each ending in "\n".
    static std::string rebuiltChecksumList(std::string_view existing,
                                           const std::vector<ChecksumEntry>& added);
    static std::vector<std::string> assemblingArguments(const std::filesystem::path& source,
                                                        const std::filesystem::path& workFolder,
                                                        const std::filesystem::path& temporaryImage);

    // The file writer of every JSON file the engine makes: the bytes at `file`, mode 0600, replacing what was
    // there; preparationFailed when that cannot be done.
    static void writePrivateFile(const std::filesystem::path& file, std::string_view bytes);

  private:
    std::string runTool(const std::string& tool, const std::vector<std::string>& arguments) const;
    std::string runSourceTool(const std::vector<std::string>& arguments) const;
    void extract(const std::filesystem::path& source, const std::string& imagePath,
                 const std::string& name) const;

    const ToolRunner& tools_;
    std::filesystem::path work_;
    const Cancellation& cancellation_;
    int sourceFile_;
};

}  // namespace tarnelsetup
