#include "image_build.h"

#include <re2/re2.h>

#include <cerrno>
#include <system_error>

#include "tarnelsetup/build_information.h"
#include "tarnelsetup/file_digest.h"
#include "tarnelsetup/file_io.h"
#include "tarnelsetup/installer_layout.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/text.h"

namespace tarnelsetup {

namespace fs = std::filesystem;

bool showsSetupPartition(std::string_view report) {
    // Only the partition name lines count: xorriso's other lines echo the image's path, which lies beside the
    // output and may contain either name.
    static const re2::RE2 setupPartitionName(
        "(?m)^GPT partname local[ \\t]*:[ \\t]*[0-9]+[ \\t]+.*(?:CORVANE|Appended3)");
    return re2::RE2::PartialMatch(report, setupPartitionName);
}

bool leavesPartitionThreeFree(std::string_view report) {
    static const re2::RE2 partitionThree(
        "GPT partname local[\\t\\n\\f\\r\\p{Z}]*:[\\t\\n\\f\\r\\p{Z}]*3"
        "[\\t\\n\\f\\r\\p{Z}]+([^\\t\\n\\f\\r\\p{Z}]+)");
    static const re2::RE2 gapName("Gap[0-9]+");
    std::string name;
    return !re2::RE2::PartialMatch(report, partitionThree, &name) || fullMatch(name, gapName);
}

void ImageBuild::send(std::string_view phase, std::optional<double> progress) const {
    event(PreparationEvent{std::string(phase), progress, std::nullopt});
}

std::string ImageBuild::runTool(const std::vector<std::string>& arguments, bool includeStandardError,
                                int inheritedFile) const {
    return engine.tools.run("xorriso", arguments, workFolder, cancellation, includeStandardError,
                            InstallerLayout::kToolTimeout, inheritedFile);
}

// The source must say it is this release's Ubuntu Server, and its partition slot 3 must be free or a gap.
void ImageBuild::checkLayout() const {
    const fs::path info = workFolder / "disk-info";
    const std::string address(ToolRunner::kInheritedFileAddress);
    runTool({"-osirrox", "on", "-indev", address, "-extract", "/.disk/info", info.string()}, false,
            source.fd());
    const std::string text = readUTF8File(info);
    for (const std::string& needed :
         {std::string("Ubuntu"), std::string("Server"), image.version, image.architecture}) {
        if (text.find(needed) == std::string::npos) fail(SetupFailure::unsupportedImage);
    }

    const std::string report =
        runTool({"-indev", address, "-report_system_area", "plain"}, true, source.fd());
    if (!leavesPartitionThreeFree(report)) fail(SetupFailure::unsupportedImage);
}

PreparationResult ImageBuild::run() const {
    const bool accessRecovery = request.recovery.has_value();
    InstallerLayout layout(engine.tools, workFolder, cancellation, source.fd());
    const fs::path sourceAddress(ToolRunner::kInheritedFileAddress);

    send(PreparationPhase::checkingLayout);
    checkLayout();

    send(PreparationPhase::verifyingPayload);
    const PayloadManifest manifest = engine.verifyPayload(cancellation);
    copyPayload(engine.payload, manifest, workFolder);
    writeBuildInformation(
        workFolder, buildInformation(image, payloadFingerprint(manifest), accessRecovery, engine.clock(),
                                     setupVersionFor(engine.payload, installedPayloadFolder())));

    layout.writeBootMenu(sourceAddress, accessRecovery);
    layout.writeAutoinstall(accessRecovery);

    send(PreparationPhase::writingPrivateSetup);
    const std::string pairing = request.provisioningDocumentData();
    layout.writePrivateSetupFile("pairing.json", pairing);
    layout.buildFATImage();
    layout.copyOntoFAT("pairing.json", pairing);
    if (accessRecovery) {
        const std::string recovery = request.recovery->recoveryDocumentData();
        layout.writePrivateSetupFile("recovery.json", recovery);
        layout.copyOntoFAT("recovery.json", recovery);
    }

    std::vector<std::string> payloadPaths;
    for (const auto& [path, digest] : manifest) payloadPaths.push_back(path);
    layout.rebuildChecksumList(sourceAddress, payloadPaths);

    cancellation.check();
    send(PreparationPhase::assemblingImage);
    const fs::path temporaryImage = temporaryFolder / "image.iso";
    layout.assemble(sourceAddress, temporaryImage);
    // That was the last read of the source: it must still be the file whose digest was verified. A swap by
    // name never reached the open file; an overwrite in place did.
    if (!source.unchanged()) fail(SetupFailure::checksumMismatch);
    fs::permissions(temporaryImage, fs::perms(0600));

    send(PreparationPhase::verifyingExport);
    const std::string report =
        runTool({"-indev", temporaryImage.string(), "-report_system_area", "plain"}, true);
    if (!showsSetupPartition(report)) fail(SetupFailure::preparationFailed);
    const std::string digest = FileDigest::sha256(temporaryImage, cancellation, [this](double fraction) {
        send(PreparationPhase::verifyingExport, fraction);
    });
    const std::uint64_t size = examine(temporaryImage).size;

    cancellation.check();
    // Only an existing output asks for a new name; a folder that cannot hold hard links cannot be helped so.
    bool linked = false;
    try {
        linked = linkNewName(temporaryImage, output);
    } catch (const std::system_error&) {
        fail(SetupFailure::preparationFailed);
    }
    if (!linked) fail(SetupFailure::outputExists);
    // A temporary name that cannot be removed is no failure: the verified image is already in place under its
    // own name, and the engine removes the temporary folder with whatever is left in it.
    std::error_code ignored;
    fs::remove(temporaryImage, ignored);

    send(PreparationPhase::complete, 1.0);
    return PreparationResult{output.string(), digest,    static_cast<std::int64_t>(size),
                             image.fixture,   "corvane", accessRecovery ? "access-recovery" : "install"};
}

}  // namespace tarnelsetup
