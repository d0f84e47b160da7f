/*
 * Keeps one process-wide EC key and self-signed certificate behind a mutex, made on first need by
 * make_identity or replaced by a pair read from PEM files. make_self_signed_server_context builds
 * a fresh TLS server context from that shared pair, and write_self_signed_pem saves it to disk.
 * keep_self_signed_identity first tries to load the pair from the two files, and otherwise creates
 * the key file with owner-only mode before writing a new pair, so every later context and every
 * restart presents the same certificate.
 */
#include "tools/lib/self_signed_cert.h"

#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {

// Guarded by identity_mutex; both stay null until make_identity or read_identity fills them, and
// read_identity frees the old pair when it replaces them.
std::mutex identity_mutex;
EVP_PKEY *shared_key = nullptr;
X509 *shared_cert = nullptr;

X509 *make_cert(EVP_PKEY *key)
{
    X509 *cert = X509_new();
    if (!cert)
        return nullptr;
    // The version field counts from zero, so 2 means an X.509 v3 certificate; it is valid from an
    // hour before now until 365 days after.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24 * 365);
    X509_set_pubkey(cert, key);
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, (const unsigned char *)"localhost", -1, -1, 0);
    // Issuer and subject are the same name and the certificate is signed with its own key, which
    // is what makes it self-signed.
    X509_set_issuer_name(cert, name);
    if (!X509_sign(cert, key, EVP_sha256())) {
        X509_free(cert);
        return nullptr;
    }
    return cert;
}

bool make_identity()
{
    std::lock_guard<std::mutex> lock(identity_mutex);
    if (shared_cert)
        return true;
    // A key from an earlier call is kept even if making the certificate failed, so a retry reuses
    // it instead of generating another.
    if (!shared_key)
        shared_key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    if (shared_key)
        shared_cert = make_cert(shared_key);
    return shared_cert != nullptr;
}

} // namespace

SSL_CTX *make_self_signed_server_context()
{
    if (!make_identity())
        return nullptr;
    SSL_CTX *context = SSL_CTX_new(TLS_server_method());
    if (!context)
        return nullptr;
    if (SSL_CTX_use_certificate(context, shared_cert) != 1 || SSL_CTX_use_PrivateKey(context, shared_key) != 1) {
        SSL_CTX_free(context);
        return nullptr;
    }
    return context;
}

static bool read_identity(const char *cert_path, const char *key_path)
{
    FILE *cert_file = fopen(cert_path, "r");
    FILE *key_file = fopen(key_path, "r");
    X509 *cert = cert_file ? PEM_read_X509(cert_file, nullptr, nullptr, nullptr) : nullptr;
    EVP_PKEY *key = key_file ? PEM_read_PrivateKey(key_file, nullptr, nullptr, nullptr) : nullptr;
    if (cert_file)
        fclose(cert_file);
    if (key_file)
        fclose(key_file);
    // The pair is taken only when both files parse and the key matches the certificate; otherwise
    // both are freed and the shared identity stays as it was.
    if (!cert || !key || X509_check_private_key(cert, key) != 1) {
        X509_free(cert);
        EVP_PKEY_free(key);
        return false;
    }
    std::lock_guard<std::mutex> lock(identity_mutex);
    X509_free(shared_cert);
    EVP_PKEY_free(shared_key);
    shared_cert = cert;
    shared_key = key;
    return true;
}

bool keep_self_signed_identity(const char *cert_path, const char *key_path)
{
    if (read_identity(cert_path, key_path))
        return true;
    // The key file must never be readable by others, even for a moment.
    int fd = open(key_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    close(fd);
    // fopen with "w" truncates the existing file and keeps its 0600 mode, so the key is written
    // into a file only the owner can read.
    return write_self_signed_pem(cert_path, key_path);
}

bool write_self_signed_pem(const char *cert_path, const char *key_path)
{
    if (!make_identity())
        return false;
    FILE *cert_file = fopen(cert_path, "w");
    FILE *key_file = fopen(key_path, "w");
    // Both files are opened before either is checked, each opened file is closed, and a failed
    // close also turns the result false.
    bool ok = cert_file && key_file && PEM_write_X509(cert_file, shared_cert) &&
              PEM_write_PrivateKey(key_file, shared_key, nullptr, nullptr, 0, nullptr, nullptr);
    if (cert_file)
        ok = fclose(cert_file) == 0 && ok;
    if (key_file)
        ok = fclose(key_file) == 0 && ok;
    return ok;
}
