#include "tarnelsetup/recovery_key_manager.h"

#include <re2/re2.h>

#include <array>
#include <chrono>
#include <system_error>

#include "tarnelsetup/child_process.h"
#include "random_uuid.h"
#include "recovery_key_files.h"
#include "tarnelsetup/base64.h"
#include "tarnelsetup/file_io.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/recovery_ssh_key.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/text.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;
namespace files = recovery_key_files;

constexpr std::size_t kMaximumBlobBytes = 32768;
constexpr std::size_t kMinimumPrivateKeyBytes = 64;
constexpr std::size_t kMaximumPrivateKeyBytes = 16384;
constexpr std::string_view kBeginMarkerLine = "-----BEGIN OPENSSH PRIVATE KEY-----\n";
constexpr std::string_view kEndMarkerLine = "-----END OPENSSH PRIVATE KEY-----";
constexpr std::string_view kKeyComment = "Corvane Tarnel owner recovery";
constexpr const char* kSSHKeygen = "/usr/bin/ssh-keygen";

std::string scratchName() {
    auto uuid = randomUUIDText();
    if (!uuid) fail(RecoveryKeyError::unavailable);
    return "recovery-key-" + *uuid;
}

// Runs ssh-keygen to its end (no time-out: it needs none and cannot be cancelled); true when it exited 0.
bool generateKeyPair(const fs::path& keyPath) {
    ChildProcess child = ChildProcess::start(
        kSSHKeygen, {"-q", "-t", "ed25519", "-N", "", "-C", std::string(kKeyComment), "-f", keyPath.string()},
        {"PATH=/usr/bin:/bin", "LC_ALL=C"}, keyPath.parent_path());
    // With -q it says nothing; anything it did say is dropped, never kept or shown.
    const ChildProcess::Sink drop = [](std::string_view) {};
    while (!child.hasExited() && !child.outputEnded()) child.pump(std::chrono::seconds(1), drop, drop);
    return child.reap();
}

// Removes the key-generation folder, and the pair in it, however the operation ends.
class ScratchFolder {
  public:
    explicit ScratchFolder(fs::path path) : path_(std::move(path)) {}
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

}  // namespace

RecoveryKeyManager::RecoveryKeyManager(std::unique_ptr<RecoverySecretStore> store,
                                       std::filesystem::path workspace)
    : store_(std::move(store)), workspace_(std::move(workspace)) {}

void RecoveryKeyManager::validateAccount(const std::string& account) {
    static const re2::RE2 pattern("[A-Za-z0-9_-]{8,100}");
    if (!fullMatch(account, pattern)) fail(SetupFailure::invalidConfiguration);
}

RecoveryKeyManager::PrivateKeyCheck RecoveryKeyManager::checkPrivateKey(std::string_view privateKey) {
    using enum PrivateKeyCheck;
    if (privateKey.size() < kMinimumPrivateKeyBytes || privateKey.size() > kMaximumPrivateKeyBytes)
        return wrongLength;
    if (!isValidUTF8(privateKey)) return notUTF8;
    if (!privateKey.starts_with(kBeginMarkerLine)) return noBeginMarker;
    if (!trimWhitespaceAndNewlines(privateKey).ends_with(kEndMarkerLine)) return noEndMarker;
    return passed;
}

std::string RecoveryKeyManager::encodeMaterial(const Material& material) {
    const nlohmann::ordered_json object{{"publicKey", material.publicKey},
                                        {"privateKey", encodeBase64(material.privateKey)}};
    return writeJSON(object);
}

RecoveryKeyManager::Material RecoveryKeyManager::decodeMaterial(std::string_view blob) {
    const nlohmann::json object = parseJSON(blob);
    Material material;
    material.publicKey = json_read::requiredString(object, "publicKey");
    const auto privateKey = decodeBase64(json_read::requiredString(object, "privateKey"));
    if (!privateKey) throw JSONDecodingError("privateKey is not Base64");
    material.privateKey.assign(privateKey->begin(), privateKey->end());
    return material;
}

RecoveryKeyManager::Material RecoveryKeyManager::load(const std::string& account) {
    validateAccount(account);
    const std::string blob = store_->read(account);
    if (blob.size() > kMaximumBlobBytes) fail(RecoveryKeyError::unavailable);
    Material material = decodeMaterial(blob);
    validateRecoverySSHKey(material.publicKey);
    if (checkPrivateKey(material.privateKey) != PrivateKeyCheck::passed) fail(RecoveryKeyError::unavailable);
    return material;
}

std::string RecoveryKeyManager::loadOrCreatePublicKey(const std::string& account) {
    validateAccount(account);
    try {
        return load(account).publicKey;
    } catch (const RecoveryKeyException& exception) {
        if (exception.error() != RecoveryKeyError::missing) throw;
    }

    makePrivateFolders(workspace_);
    const fs::path scratchPath = workspace_ / scratchName();
    makePrivateFolder(scratchPath);
    const ScratchFolder scratch(scratchPath);

    const fs::path keyPath = scratch.path() / "id_ed25519";
    if (!generateKeyPair(keyPath)) fail(RecoveryKeyError::unavailable);

    const std::string publicKey = trimWhitespaceAndNewlines(readUTF8File(fs::path(keyPath).concat(".pub")));
    validateRecoverySSHKey(publicKey);
    // A pair that load would refuse must never be stored: its item could not be replaced.
    const std::string privateKey = readFileBytes(keyPath, kMaximumPrivateKeyBytes + 1);
    if (privateKey.size() > kMaximumPrivateKeyBytes) fail(RecoveryKeyError::unavailable);

    try {
        store_->write(account, encodeMaterial({publicKey, privateKey}));
        return publicKey;
    } catch (const RecoveryKeyException& exception) {
        if (exception.error() != RecoveryKeyError::duplicate) throw;
    }
    // Another caller stored a pair for this account meanwhile: theirs is the one, ours goes with the scratch
    // folder.
    return load(account).publicKey;
}

void RecoveryKeyManager::exportPrivateKey(const std::string& account, const std::filesystem::path& path) {
    validateAccount(account);
    const Material material = load(account);
    switch (files::writeNewPrivateFile(path, material.privateKey)) {
        case files::NewFileOutcome::written:
            return;
        case files::NewFileOutcome::pathExists:
            fail(SetupFailure::outputExists);
        case files::NewFileOutcome::openFailed:
        case files::NewFileOutcome::writeFailed:
            fail(RecoveryKeyError::unavailable);
    }
    fail(RecoveryKeyError::unavailable);
}

}  // namespace tarnelsetup
