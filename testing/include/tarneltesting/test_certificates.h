// TestCertificateAuthority: a throw-away certificate authority made at test time, and the server certificates
// it issues, so HTTPS tests run against a real TLS handshake that a client verifies against a CA file.
//
// Keys are EC P-256 (fast to make); nothing is written anywhere except the CA certificate, as PEM, into a
// private temporary folder that lives as long as the object. Not thread-safe while issuing; the objects it
// returns may be shared read-only. Every OpenSSL failure throws std::runtime_error.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tarneltesting/temp_dir.h"

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace tarneltesting {

// The names a test server answers for unless a test asks for others: the loopback address and name, and the
// two Ubuntu hosts that tests map onto 127.0.0.1.
const std::vector<std::string>& defaultServerNames();

// One certificate and its private key. Shares ownership of the OpenSSL objects.
class ServerCertificate {
public:
    ServerCertificate(std::shared_ptr<X509> certificate, std::shared_ptr<EVP_PKEY> key);
    X509* certificate() const { return certificate_.get(); }
    EVP_PKEY* key() const { return key_.get(); }
    std::string certificatePEM() const;

private:
    std::shared_ptr<X509> certificate_;
    std::shared_ptr<EVP_PKEY> key_;
};

class TestCertificateAuthority {
public:
    // `commonName` tells two authorities apart in a test about trust.
    explicit TestCertificateAuthority(const std::string& commonName = "Tarnel Test CA");
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    // The CA certificate as a PEM file: what a client is given as its only trust anchor.
    const std::filesystem::path& caFile() const { return caFile_; }
    std::string caPEM() const;

    // A server certificate for `names`: entries that parse as IPv4 or IPv6 addresses become IP subject
    // alternative names, the rest DNS names (wildcards such as "*.example.test" allowed).
    ServerCertificate issueServerCertificate(const std::vector<std::string>& names = defaultServerNames()) const;

private:
    std::shared_ptr<EVP_PKEY> key_;
    std::shared_ptr<X509> certificate_;
    TempDir folder_;
    std::filesystem::path caFile_;
};

}  // namespace tarneltesting
