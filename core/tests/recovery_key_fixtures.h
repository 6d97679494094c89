// Test support for the recovery keys: stored pairs made at test time, and a store wrapper that counts calls
// and injects failures around a real store.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tarnelkeyring/in_memory_secret_store.h"
#include "tarnelsetup/base64.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/recovery_key_manager.h"
#include "tarnelsetup/recovery_secret_store.h"
#include "tarnelsetup/setup_failure.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelsetup::recovery_key_fixtures {

inline const std::string kBeginLine = "-----BEGIN OPENSSH PRIVATE KEY-----\n";
inline const std::string kEndLine = "-----END OPENSSH PRIVATE KEY-----";

// A well-formed Ed25519 public key line (the key itself is arbitrary bytes).
inline std::string publicKeyLine(char fill = 'k') {
    std::string blob("\x00\x00\x00\x0bssh-ed25519\x00\x00\x00\x20", 19);
    blob += std::string(32, fill);
    return "ssh-ed25519 " + encodeBase64(blob) + " Corvane Tarnel owner recovery";
}

// An OpenSSH-shaped private key of exactly `size` bytes, `trailer` included, whose body is a recognisable
// secret that must never show up in any message. Too small for both markers: the begin line and body only.
inline std::string privateKeyOfSize(std::size_t size, const std::string& trailer = "\n") {
    const std::size_t frame = kBeginLine.size() + kEndLine.size() + trailer.size() + 1;
    if (size < frame) return kBeginLine + std::string(size - kBeginLine.size(), 'S');
    return kBeginLine + std::string(size - frame, 'S') + "\n" + kEndLine + trailer;
}

inline std::string secretBody() {
    return std::string(40, 'S');
}

inline std::string blobOf(const std::string& publicKey, const std::string& privateKey) {
    return RecoveryKeyManager::encodeMaterial({publicKey, privateKey});
}

// Counts every call and can fail a write, around a real store (the keyring store over an in-memory keychain
// unless another is given).
class CountingStore : public RecoverySecretStore {
  public:
    explicit CountingStore(std::shared_ptr<RecoverySecretStore> inner = nullptr)
        : inner_(inner ? std::move(inner)
                       : std::make_shared<KeychainRecoverySecretStore>(
                             "app.test.recovery", std::make_shared<tarnelkeyring::InMemorySecretStore>())) {}

    std::string read(const std::string& account) override {
        ++reads;
        return inner_->read(account);
    }
    void write(const std::string& account, std::string_view data) override {
        ++writes;
        if (beforeWrite) beforeWrite(account);
        inner_->write(account, data);
    }
    void remove(const std::string& account) override {
        ++removes;
        inner_->remove(account);
    }

    int calls() const { return reads + writes + removes; }

    std::atomic<int> reads{0};
    std::atomic<int> writes{0};
    std::atomic<int> removes{0};
    // Runs before each write reaches the inner store; may throw to inject a failure.
    std::function<void(const std::string&)> beforeWrite;

  private:
    std::shared_ptr<RecoverySecretStore> inner_;
};

// A store shared by the test and the manager that owns a handle to it.
class SharedStore : public RecoverySecretStore {
  public:
    explicit SharedStore(std::shared_ptr<RecoverySecretStore> inner) : inner_(std::move(inner)) {}
    std::string read(const std::string& account) override { return inner_->read(account); }
    void write(const std::string& account, std::string_view data) override { inner_->write(account, data); }
    void remove(const std::string& account) override { inner_->remove(account); }

  private:
    std::shared_ptr<RecoverySecretStore> inner_;
};

// What an operation ended with, and the message of its error (checked for secrets).
struct Outcome {
    std::string kind;
    std::string message;
};

inline Outcome outcomeOf(const std::function<void()>& operation) {
    try {
        operation();
        return {"ok", ""};
    } catch (const SetupError& error) {
        return {std::string(code(error.failure())), error.what()};
    } catch (const RecoveryKeyException& error) {
        return {std::string(code(error.error())), error.what()};
    } catch (const JSONDecodingError& error) {
        return {"decodingError", error.what()};
    } catch (const std::exception& error) {
        return {"other", error.what()};
    }
}

// A manager over a counting in-memory keyring store, with a workspace that does not exist yet.
struct ManagerFixture {
    std::shared_ptr<CountingStore> store = std::make_shared<CountingStore>();
    tarneltesting::TempDir dir;
    std::filesystem::path workspace = dir / "Application Support" / "RecoveryKeyScratch";
    RecoveryKeyManager manager{std::make_unique<SharedStore>(store), workspace};
};

}  // namespace tarnelsetup::recovery_key_fixtures
