#include "tarnelsetup/preparation_engine.h"

#include <openssl/rand.h>

#include <cstdio>
#include <stdexcept>

#include "image_build.h"
#include "tarnelsetup/file_digest.h"
#include "tarnelsetup/setup_failure.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;

// A random (version 4) UUID in its upper-case canonical form.
std::string randomUUID() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes");
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// Removes the run's private folders whole when the run ends, however it ends.
class PrivateFolders {
  public:
    PrivateFolders(fs::path work, fs::path temporary)
        : work_(std::move(work)), temporary_(std::move(temporary)) {
        makePrivateFolder(work_);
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
        fs::remove_all(work_, ignored);
        fs::remove_all(temporary_, ignored);
    }

    fs::path work_;
    fs::path temporary_;
};

void sendSourceProgress(const PreparationEventHandler& event, double fraction) {
    event(PreparationEvent{std::string(PreparationPhase::verifyingSource), fraction, std::nullopt});
}

}  // namespace

PayloadManifest PreparationEngine::verifyPayload(const Cancellation& cancellation) const {
    return verifyPayloadFolder(payload, cancellation);
}

void PreparationEngine::verifySource(const fs::path& image, const UbuntuImage& expected,
                                     const Cancellation& cancellation, const PreparationEventHandler& event) {
    if (!examine(image).regular) fail(SetupFailure::unsupportedImage);
    sendSourceProgress(event, 0.0);
    const std::string digest = FileDigest::sha256(
        image, cancellation, [&](double fraction) { sendSourceProgress(event, fraction); });
    if (digest != expected.sha256) fail(SetupFailure::checksumMismatch);
}

PreparationResult PreparationEngine::prepare(const PreparationRequest& request,
                                             const Cancellation& cancellation,
                                             const PreparationEventHandler& event) const {
    // Everything up to the second ticket check creates nothing.
    request.validate(clock());
    const auto row = findImage(catalog, request.imageID);
    if (!row) fail(SetupFailure::unsupportedImage);
    if (!tools.available()) fail(SetupFailure::missingTools);
    const fs::path source = request.inputPath;
    const fs::path output = request.outputPath;
    if (!nothingAt(output)) fail(SetupFailure::outputExists);
    const std::uint64_t sourceSize = examine(source).size;
    if (sourceSize + kSpareBytes >= freeSpace(output.parent_path())) fail(SetupFailure::insufficientSpace);
    verifySource(source, *row, cancellation, event);
    // The digest can take minutes: the ticket may have run out meanwhile.
    request.ticket.validate(clock());

    makePrivateFolders(workspaceRoot);
    const fs::path workFolder = workspaceRoot / ("prepare-" + randomUUID());
    const fs::path temporaryFolder = output.parent_path() / (".tarnel-" + randomUUID());
    PrivateFolders folders(workFolder, temporaryFolder);
    return ImageBuild{*this, request, *row, cancellation, event, source, output, workFolder, temporaryFolder}
        .run();
}

}  // namespace tarnelsetup
