/*
 * Checks and copies a payload folder described by a JSON manifest that maps relative paths to
 * SHA-256 hex digests. verifyPayloadFolder reads the manifest and checks every entry's path form,
 * digest length, file type and file digest; any failure is corruptPayload. copyPayload then copies
 * the listed files under workFolder/corvane/helper. payloadFingerprint hashes the manifest's JSON
 * form, so the same manifest always gives the same fingerprint.
 */
#include "tarnelsetup/payload.h"

#include <nlohmann/json.hpp>

#include "tarnelsetup/file_digest.h"
#include "tarnelsetup/file_io.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/sha256.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;

PayloadManifest decodeManifest(const std::string& bytes) {
    nlohmann::json document;
    try {
        document = parseJSON(bytes);
    } catch (const JSONDecodingError&) {
        fail(SetupFailure::corruptPayload);
    }
    if (!document.is_object()) fail(SetupFailure::corruptPayload);
    PayloadManifest manifest;
    for (auto it = document.begin(); it != document.end(); ++it) {
        // A single non-string value rejects the whole manifest.
        if (!it.value().is_string()) fail(SetupFailure::corruptPayload);
        manifest[it.key()] = it.value().get<std::string>();
    }
    return manifest;
}

bool hasParentPiece(const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // Only a piece that is exactly ".." counts: "a/../b" and "../x" match, while "a/..b" does
        // not. The loop also visits the empty piece after a trailing slash.
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

void checkEntry(const fs::path& folder, const std::string& path, const std::string& digest,
                const Cancellation& cancellation) {
    if (!path.empty() && path.front() == '/') fail(SetupFailure::corruptPayload);
    if (hasParentPiece(path)) fail(SetupFailure::corruptPayload);
    if (path.find('\\') != std::string::npos) fail(SetupFailure::corruptPayload);
    if (digest.size() != 64) fail(SetupFailure::corruptPayload);
    const fs::path file = folder / path;
    // A symbolic link fails even when its target would match.
    if (!examine(file).regular) fail(SetupFailure::corruptPayload);
    if (FileDigest::sha256(file, cancellation) != digest) fail(SetupFailure::corruptPayload);
}

}  // namespace

PayloadManifest verifyPayloadFolder(const fs::path& folder, const Cancellation& cancellation) {
    const std::string bytes = readFileBytes(folder / kPayloadManifestName, kPayloadManifestLimit);
    // readFileBytes stops at the limit, so a manifest that reaches it may be cut off and is
    // refused.
    if (bytes.size() >= kPayloadManifestLimit) fail(SetupFailure::corruptPayload);
    const PayloadManifest manifest = decodeManifest(bytes);
    if (manifest.empty() || manifest.size() > kPayloadManifestMaximumEntries)
        fail(SetupFailure::corruptPayload);
    for (const auto& [path, digest] : manifest) checkEntry(folder, path, digest, cancellation);
    return manifest;
}

void copyPayload(const fs::path& folder, const PayloadManifest& manifest, const fs::path& workFolder) {
    const fs::path helper = workFolder / "corvane" / "helper";
    for (const fs::path& made : {workFolder / "corvane", helper}) {
        // Permissions are set only on a folder this call created; a folder that already existed
        // keeps its mode.
        if (fs::create_directory(made)) fs::permissions(made, fs::perms::owner_all);
    }
    for (const auto& [path, digest] : manifest) {
        const fs::path destination = helper / path;
        fs::create_directories(destination.parent_path());
        // copy_file with default options throws when the destination already exists.
        fs::copy_file(folder / path, destination);
    }
}

std::string payloadFingerprint(const PayloadManifest& manifest) {
    nlohmann::json sorted = nlohmann::json::object();
    // A nlohmann object keeps its keys sorted, so the bytes written, and the fingerprint, do not
    // depend on the manifest's own order.
    for (const auto& [path, digest] : manifest) sorted[path] = digest;
    const std::string bytes = writeJSON(sorted);
    return FileDigest::hexString(
        Sha256::of({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
}

}  // namespace tarnelsetup
