/*
 * Describes and checks the certificate a TLS peer presented. read_server_certificate takes its own
 * reference to the peer certificate, encodes it as DER for the SHA-256 fingerprint, renders
 * subject and expiry as text, then releases the DER buffer and the reference.
 * server_certificate_trusted builds a fresh store from OpenSSL's default authority paths on each
 * call and passes it, with the borrowed leaf and the chain as sent, to verify_chain. verify_chain
 * sets the server purpose and the host or IP name before verifying. Failing paths clear OpenSSL's
 * error queue so later calls on the thread do not see stale errors.
 */
#include "support/server_certificate.h"

#include <cstdio>
#include <ctime>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include "support/debug_log.h"
#include "support/xirr_tcp_socket.h"

// Each digest byte becomes two upper-case hex digits, high nibble first, with ':' between bytes: a
// digest starting 0xA5 0x03 gives "A5:03:...". An empty string when the digest cannot be computed,
// which read_server_certificate reports as false.
std::string sha256_fingerprint(const unsigned char *der, size_t length)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digest_length = 0;
    if (!EVP_Digest(der, length, digest, &digest_length, EVP_sha256(), nullptr))
        return std::string();
    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned int i = 0; i < digest_length; i++) {
        if (i)
            text += ':';
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

// The subject as the one-line form, cut to printable ASCII so that a hostile
// name can neither steer the terminal-like output nor break a file line.
static std::string subject_text(X509 *certificate)
{
    // 257 bytes hold at most 256 characters plus the terminator; X509_NAME_oneline cuts a longer
    // subject to fit.
    char buffer[257];
    if (!X509_NAME_oneline(X509_get_subject_name(certificate), buffer, sizeof buffer))
        return "unknown";
    std::string text(buffer);
    for (char &c : text)
        if ((unsigned char)c < 0x20 || (unsigned char)c > 0x7e)
            c = '?';
    return text.empty() ? "unknown" : text;
}

static std::string expiry_text(X509 *certificate)
{
    struct tm when = {};
    const ASN1_TIME *end = X509_get0_notAfter(certificate);
    if (!end || ASN1_TIME_to_tm(end, &when) != 1)
        return "unknown";
    char text[80];
    // ASN1_TIME_to_tm counts tm_year from 1900 and tm_mon from 0, hence the offsets; the time is
    // UTC, so the text ends in 'Z'.
    snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", when.tm_year + 1900, when.tm_mon + 1,
             when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return text;
}

bool read_server_certificate(SSL *ssl, server_certificate *out)
{
    *out = server_certificate();
    // The get1 call adds a reference, released by X509_free below; server_certificate_trusted uses
    // get0, which only borrows.
    X509 *certificate = ssl ? SSL_get1_peer_certificate(ssl) : nullptr;
    if (!certificate)
        return false;
    unsigned char *der = nullptr;
    // With *der null, i2d_X509 allocates the DER buffer itself; OPENSSL_free below releases it.
    int length = i2d_X509(certificate, &der);
    if (length > 0)
        out->fingerprint = sha256_fingerprint(der, (size_t)length);
    OPENSSL_free(der);
    out->subject = subject_text(certificate);
    out->expiry = expiry_text(certificate);
    X509_free(certificate);
    return !out->fingerprint.empty();
}

static bool verify_failure(const char *message)
{
    xirr_report(message, 0x100);
    ERR_clear_error();
    return false;
}

// Runs the chain check with the store's authorities and the host name set.
static bool verify_chain(X509_STORE *store, X509 *leaf, STACK_OF(X509) * chain, const char *host)
{
    X509_STORE_CTX *context = X509_STORE_CTX_new();
    if (!context || X509_STORE_CTX_init(context, store, leaf, chain) != 1) {
        X509_STORE_CTX_free(context);
        return verify_failure("Warning in server_certificate_trusted(), unable to set up the check.");
    }
    X509_VERIFY_PARAM *param = X509_STORE_CTX_get0_param(context);
    X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
    // A dotted quad must match an IP entry of the certificate; any other host is matched against
    // its DNS names, with flags 0 keeping OpenSSL's default matching.
    int named = is_dotted_quad(host) ? X509_VERIFY_PARAM_set1_ip_asc(param, host)
                                     : X509_VERIFY_PARAM_set1_host(param, host, 0);
    // When the name cannot be set, the chain is not checked at all and the result is untrusted.
    bool ok = named == 1 && X509_verify_cert(context) == 1;
    if (!ok && debug_level >= log_warnings) {
        int error = X509_STORE_CTX_get_error(context);
        debug_log("Note in server_certificate_trusted(), certificate of '%s' not verified: %s.\n", host,
                  X509_verify_cert_error_string(error));
    }
    X509_STORE_CTX_free(context);
    ERR_clear_error();
    return ok;
}

bool server_certificate_trusted(SSL *ssl, const char *host)
{
    if (!ssl || !host || !host[0])
        return false;
    X509 *leaf = SSL_get0_peer_certificate(ssl);
    if (!leaf)
        return false;
    X509_STORE *store = X509_STORE_new();
    if (!store || X509_STORE_set_default_paths(store) != 1) {
        X509_STORE_free(store);
        return verify_failure("Warning in server_certificate_trusted(), unable to load the trusted authorities.");
    }
    // The peer's chain as sent (the client side includes the leaf); only the
    // store's authorities count as trusted.
    bool ok = verify_chain(store, leaf, SSL_get_peer_cert_chain(ssl), host);
    X509_STORE_free(store);
    return ok;
}
