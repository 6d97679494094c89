/*
 * Drives the checks that come before an image build and then hands over to ImageBuild. The steps
 * run in order: request validation, catalog lookup, tool check, output absence, free space, source
 * digest and a second ticket check. Only after these does it create the run's work and temporary
 * folders. The source is opened once, and that same open file is both hashed and passed to the
 * build. PrivateFolders removes both folders once prepare returns or throws.
 */
#include "tarnelsetup/preparation_engine.h"

#include <cstdio>
#include <stdexcept>

#include "image_build.h"
#include "random_uuid.h"
#include "source_image.h"
#include "tarnelsetup/file_digest.h"
#include "tarnelsetup/setup_failure.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;

std::string randomUUID() {
    auto text = randomUUIDText();
    if (!text) throw std::runtime_error("no random bytes");
    return *text;
}

// Removes the run's private folders whole when the run ends, however it ends.
class PrivateFolders {
  public:
    PrivateFolders(fs::path work, fs::path temporary)
        : work_(std::move(work)), temporary_(std::move(temporary)) {
        makePrivateFolder(work_);
        // When the second folder cannot be made, the constructor throws and the destructor never
        // runs. The first folder is therefore removed here before rethrowing.
        try {
            makePrivateFolder(temporary_);
        } catch (...) {
            removeAll();
            throw;
        }
    }
    ~PrivateFolders() { removeAll(); }
    PrivateFolders(const PrivateFolders&) = delete;
    PrivateFolders& operator=(const PrivateFolders&) = delete;

  private:
    void removeAll() {
        std::error_code ignored;
        // The error_code overloads keep cleanup from throwing inside the destructor.
        fs::remove_all(work_, ignored);
        fs::remove_all(temporary_, ignored);
    }

    fs::path work_;
    fs::path temporary_;
};

// Progress events carry the verifyingSource phase and no code.
void sendSourceProgress(const PreparationEventHandler& event, double fraction) {
    event(PreparationEvent{std::string(PreparationPhase::verifyingSource), fraction, std::nullopt});
}

// The digest of the open source, which must be regular; everything later reads that same open file.
void verifyOpenSource(const SourceImage& image, const UbuntuImage& expected, const Cancellation& cancellation,
                      const PreparationEventHandler& event) {
    // The regular-file check comes before hashing, so a device or pipe is refused before any bytes
    // are read.
    if (!image.regular()) fail(SetupFailure::unsupportedImage);
    sendSourceProgress(event, 0.0);
    const std::string digest = FileDigest::sha256(
        image.fd(), cancellation, [&](double fraction) { sendSourceProgress(event, fraction); });
    if (digest != expected.sha256) fail(SetupFailure::checksumMismatch);
}

}  // namespace

PayloadManifest PreparationEngine::verifyPayload(const Cancellation& cancellation) const {
    return verifyPayloadFolder(payload, cancellation);
}

void PreparationEngine::verifySource(const fs::path& image, const UbuntuImage& expected,
                                     const Cancellation& cancellation, const PreparationEventHandler& event) {
    verifyOpenSource(SourceImage::open(image), expected, cancellation, event);
}

PreparationResult PreparationEngine::prepare(const PreparationRequest& request,
                                             const Cancellation& cancellation,
                                             const PreparationEventHandler& event) const {
    // Everything up to the second ticket check creates nothing.
    request.validate(clock());
    const auto row = findImage(catalog, request.imageID);
    if (!row) fail(SetupFailure::unsupportedImage);
    if (!tools.available()) fail(SetupFailure::missingTools);
    const fs::path output = request.outputPath;
    if (!nothingAt(output)) fail(SetupFailure::outputExists);
    // Opened once: what is hashed is what xorriso reads, whatever appears under the name later.
    const SourceImage source = SourceImage::open(request.inputPath);
    // Free space is measured in the output's folder, where the temporary folder is also made. The
    // source size plus kSpareBytes must be strictly below it.
    if (source.size() + kSpareBytes >= freeSpace(output.parent_path())) fail(SetupFailure::insufficientSpace);
    verifyOpenSource(source, *row, cancellation, event);
    // The digest can take minutes: the ticket may have run out meanwhile.
    request.ticket.validate(clock());

    makePrivateFolders(workspaceRoot);
    // Each run gets random folder names. randomUUID throws when no random bytes are available.
    const fs::path workFolder = workspaceRoot / ("prepare-" + randomUUID());
    const fs::path temporaryFolder = output.parent_path() / (".tarnel-" + randomUUID());
    // The hook receives the temporary folder's path before that folder exists.
    if (beforeOutputFolder) beforeOutputFolder(temporaryFolder);
    // Built before ImageBuild runs, so both folders outlive the build and are removed after it
    // returns or throws.
    PrivateFolders folders(workFolder, temporaryFolder);
    return ImageBuild{*this, request, *row, cancellation, event, source, output, workFolder, temporaryFolder}
        .run();
}

}  // namespace tarnelsetup
