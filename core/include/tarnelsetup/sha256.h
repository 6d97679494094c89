// Sha256: an incremental SHA-256 over OpenSSL's EVP interface, for callers that hash data as it streams by
// (the download, the USB writer). Not thread-safe; one instance per stream.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tarnelsetup {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(Sha256&&) noexcept;
    Sha256& operator=(Sha256&&) noexcept;

    void update(std::span<const std::uint8_t> data);
    void update(const void* data, std::size_t size);
    // Ends the computation; the object must not be updated afterwards.
    Sha256Digest finish();

    // The SHA-256 of `data` in one call.
    static Sha256Digest of(std::span<const std::uint8_t> data);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace tarnelsetup
