/*
 * Makes a throwaway certificate authority and server certificates with OpenSSL for HTTPS tests.
 * TestCertificateAuthority creates a self-signed P-256 CA and writes its PEM to ca.pem in a
 * temporary folder. It issues server certificates whose alternative names list the given hostnames
 * and IP addresses. ServerCertificate holds such a certificate with its private key. Every OpenSSL
 * failure becomes a runtime_error naming the failed call.
 */
#include "tarneltesting/test_certificates.h"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace tarneltesting {
namespace {

[[noreturn]] void openSSLFailed(const char* what) { throw std::runtime_error(std::string("OpenSSL: ") + what); }

template <typename T>
T* checked(T* value, const char* what) {
    if (value == nullptr) openSSLFailed(what);
    return value;
}

// OpenSSL reports success as 1, so zero or a negative result is a failure.
void check(int result, const char* what) {
    if (result <= 0) openSSLFailed(what);
}

std::shared_ptr<EVP_PKEY> newKey() {
    // The shared_ptr frees the key with EVP_PKEY_free when its last holder goes.
    return std::shared_ptr<EVP_PKEY>(checked(EVP_EC_gen("P-256"), "EVP_EC_gen"), EVP_PKEY_free);
}

bool isIPAddress(const std::string& name) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, name.c_str(), buffer) == 1 || inet_pton(AF_INET6, name.c_str(), buffer) == 1;
}

void addExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Giving both issuer and subject lets values such as "hash" and "keyid:always" be computed
    // from their keys.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension =
        checked(X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()), "X509V3_EXT_conf_nid");
    const int added = X509_add_ext(certificate, extension, -1);
    // X509_add_ext stores its own copy, so the extension is freed here whether or not the add
    // succeeded.
    X509_EXTENSION_free(extension);
    check(added, "X509_add_ext");
}

// A certificate valid from an hour ago for a day, with a random serial, signed by `issuerKey`.
std::shared_ptr<X509> newCertificate(const std::string& commonName, EVP_PKEY* subjectKey, X509* issuer,
                                     EVP_PKEY* issuerKey, const std::vector<std::pair<int, std::string>>& extensions) {
    std::shared_ptr<X509> certificate(checked(X509_new(), "X509_new"), X509_free);
    X509* cert = certificate.get();
    // Version value 2 means X.509 v3, which extensions require.
    check(X509_set_version(cert, 2), "X509_set_version");
    unsigned char serial[16];
    check(RAND_bytes(serial, sizeof serial), "RAND_bytes");
    // Clearing the top bit keeps the 128-bit serial positive as a DER integer.
    serial[0] &= 0x7f;
    BIGNUM* number = checked(BN_bin2bn(serial, sizeof serial, nullptr), "BN_bin2bn");
    ASN1_INTEGER* asn1Serial = BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert));
    BN_free(number);
    checked(asn1Serial, "BN_to_ASN1_INTEGER");
    checked(X509_gmtime_adj(X509_getm_notBefore(cert), -3600), "notBefore");
    // notAfter is 86400 s after now, so the certificate covers 25 hours in all.
    checked(X509_gmtime_adj(X509_getm_notAfter(cert), 86400), "notAfter");
    X509_NAME* name = X509_get_subject_name(cert);
    check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0),
          "X509_NAME_add_entry_by_txt");
    // Without an issuer the certificate is self-signed and names itself as issuer.
    check(X509_set_issuer_name(cert, issuer != nullptr ? X509_get_subject_name(issuer) : name),
          "X509_set_issuer_name");
    check(X509_set_pubkey(cert, subjectKey), "X509_set_pubkey");
    // Extensions come after the public key is set, because the subject key identifier is hashed
    // from it. For a self-signed certificate the certificate is its own issuer context.
    for (const auto& [nid, value] : extensions) addExtension(cert, issuer != nullptr ? issuer : cert, nid, value);
    // X509_sign returns the signature size, so only 0 marks failure.
    if (X509_sign(cert, issuerKey, EVP_sha256()) == 0) openSSLFailed("X509_sign");
    return certificate;
}

std::string toPEM(X509* certificate) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(checked(BIO_new(BIO_s_mem()), "BIO_new"), BIO_free);
    check(PEM_write_bio_X509(bio.get(), certificate), "PEM_write_bio_X509");
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    // The BIO owns the data, so it is copied into the string before the BIO is freed.
    return std::string(data, static_cast<std::size_t>(length));
}

}  // namespace

const std::vector<std::string>& defaultServerNames() {
    // Built once on first use and shared by every caller.
    static const std::vector<std::string> names{"127.0.0.1", "localhost", "releases.ubuntu.com",
                                                "cdimage.ubuntu.com"};
    return names;
}

ServerCertificate::ServerCertificate(std::shared_ptr<X509> certificate, std::shared_ptr<EVP_PKEY> key)
    : certificate_(std::move(certificate)), key_(std::move(key)) {}

std::string ServerCertificate::certificatePEM() const { return toPEM(certificate_.get()); }

TestCertificateAuthority::TestCertificateAuthority(const std::string& commonName)
    : key_(newKey()), folder_("tarnel-test-ca") {
    // The CA signs itself with its own key and may sign certificates and CRLs.
    certificate_ = newCertificate(commonName, key_.get(), nullptr, key_.get(),
                                  {{NID_basic_constraints, "critical,CA:TRUE"},
                                   {NID_key_usage, "critical,keyCertSign,cRLSign"},
                                   {NID_subject_key_identifier, "hash"}});
    caFile_ = folder_ / "ca.pem";
    // ca.pem is written at construction, so a client can trust the authority before any server
    // starts.
    writeFile(caFile_, caPEM());
}

TestCertificateAuthority::~TestCertificateAuthority() = default;

std::string TestCertificateAuthority::caPEM() const { return toPEM(certificate_.get()); }

ServerCertificate TestCertificateAuthority::issueServerCertificate(const std::vector<std::string>& names) const {
    if (names.empty()) throw std::invalid_argument("a server certificate needs at least one name");
    std::string alternativeNames;
    for (const auto& name : names) {
        if (!alternativeNames.empty()) alternativeNames += ",";
        alternativeNames += (isIPAddress(name) ? "IP:" : "DNS:") + name;
    }
    auto key = newKey();
    // Each certificate gets a fresh key, takes the first name as its common name and is signed
    // with the CA key.
    auto certificate = newCertificate(names.front(), key.get(), certificate_.get(), key_.get(),
                                      {{NID_basic_constraints, "critical,CA:FALSE"},
                                       {NID_key_usage, "critical,digitalSignature"},
                                       {NID_ext_key_usage, "serverAuth"},
                                       {NID_subject_key_identifier, "hash"},
                                       {NID_authority_key_identifier, "keyid:always"},
                                       {NID_subject_alt_name, alternativeNames}});
    return ServerCertificate(std::move(certificate), std::move(key));
}

}  // namespace tarneltesting
