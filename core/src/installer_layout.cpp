/*
 * Builds the installer's files in the work folder and runs the external tools on them. The boot
 * menu is extracted from the source and rewritten, the autoinstall and private setup files are
 * written, and a FAT image is formatted and filled. assemble then gives xorriso the mapping of
 * these files onto the source. Calls that read the source go through runSourceTool, which passes
 * the source's open descriptor to the tool. copyOntoFAT needs buildFATImage first, and assemble
 * needs every mapped file to exist.
 */
#include "tarnelsetup/installer_layout.h"

#include <exception>

#include "tarnelsetup/file_io.h"
#include "tarnelsetup/setup_failure.h"

namespace tarnelsetup {

namespace fs = std::filesystem;

std::string InstallerLayout::runTool(const std::string& tool,
                                     const std::vector<std::string>& arguments) const {
    return tools_.run(tool, arguments, work_, cancellation_, false, kToolTimeout);
}

std::string InstallerLayout::runSourceTool(const std::vector<std::string>& arguments) const {
    // sourceFile_ is handed to the tool as an inherited descriptor; ImageBuild passes the address
    // of that descriptor as the source path to these calls.
    return tools_.run("xorriso", arguments, work_, cancellation_, false, kToolTimeout, sourceFile_);
}

void InstallerLayout::extract(const fs::path& source, const std::string& imagePath,
                              const std::string& name) const {
    runSourceTool(
        {"-osirrox", "on", "-indev", source.string(), "-extract", imagePath, (work_ / name).string()});
}

void InstallerLayout::writeBootMenu(const fs::path& source, bool accessRecovery) const {
    const fs::path menu = work_ / "grub.cfg";
    extract(source, "/boot/grub/grub.cfg", "grub.cfg");
    // The extracted menu is made owner-only before it is read and rewritten.
    fs::permissions(menu, fs::perms(0600));
    writeFileAtomically(menu, rewriteBootMenu(readUTF8File(menu), accessRecovery));
}

void InstallerLayout::writeAutoinstall(bool accessRecovery) const {
    writePrivateFile(work_ / "autoinstall.yaml", autoinstallDocument(accessRecovery));
}

void InstallerLayout::writePrivateSetupFile(const std::string& name, std::string_view bytes) const {
    // Bytes over kPrivateFileLimit are refused as a configuration fault before anything is
    // written.
    if (bytes.size() > kPrivateFileLimit) fail(SetupFailure::invalidConfiguration);
    writePrivateFile(work_ / name, bytes);
}

void InstallerLayout::buildFATImage() const {
    const fs::path image = work_ / "setup.fat";
    createSizedFile(image, kFATImageSize);
    runTool("mformat", {"-i", image.string(), "-v", "CORVANE", "::"});
}

void InstallerLayout::copyOntoFAT(const std::string& name, std::string_view bytes) const {
    const std::string image = (work_ / "setup.fat").string();
    runTool("mcopy", {"-i", image, (work_ / name).string(), "::" + name});
    // mtype reads the copied file back out of the FAT image; any difference from the intended
    // bytes fails the preparation.
    if (runTool("mtype", {"-i", image, "::" + name}) != bytes) fail(SetupFailure::preparationFailed);
}

void InstallerLayout::assemble(const fs::path& source, const fs::path& temporaryImage) const {
    runSourceTool(assemblingArguments(source, work_, temporaryImage));
}

// The source's boot setup is replayed onto the output. The FAT image is appended as partition 3
// with type 0x0c, and appended_part_as=gpt lists it in the GPT that the report check in ImageBuild
// looks for.
std::vector<std::string> InstallerLayout::assemblingArguments(const fs::path& source,
                                                              const fs::path& workFolder,
                                                              const fs::path& temporaryImage) {
    // clang-format off
    return {
        "-indev", source.string(), "-outdev", temporaryImage.string(),
        "-map", (workFolder / "corvane").string(), "/corvane",
        "-map", (workFolder / "autoinstall.yaml").string(), "/autoinstall.yaml",
        "-map", (workFolder / "grub.cfg").string(), "/boot/grub/grub.cfg",
        "-map", (workFolder / "md5sum.txt").string(), "/md5sum.txt",
        "-boot_image", "any", "replay",
        "-append_partition", "3", "0x0c", (workFolder / "setup.fat").string(),
        "-boot_image", "any", "appended_part_as=gpt",
        "-commit", "-end",
    };
    // clang-format on
}

void InstallerLayout::writePrivateFile(const fs::path& file, std::string_view bytes) {
    try {
        writeFileAtomically(file, bytes);
    } catch (const std::exception&) {
        fail(SetupFailure::preparationFailed);
    }
}

}  // namespace tarnelsetup
