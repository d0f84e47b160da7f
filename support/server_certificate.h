#ifndef SKIFF_SUPPORT_SERVER_CERTIFICATE_H
#define SKIFF_SUPPORT_SERVER_CERTIFICATE_H

#include <string>

#include <openssl/ssl.h>

// What the client shows and remembers of a server's certificate.
struct server_certificate {
    // SHA-256 of the DER certificate as 32 upper-case hex pairs joined by
    // ':' (95 characters); empty when there is no certificate.
    std::string fingerprint;
    // The subject in one line, printable ASCII only (other bytes become '?'),
    // at most 256 characters.
    std::string subject;
    // The end of validity as "YYYY-MM-DDTHH:MM:SSZ", or "unknown".
    std::string expiry;
};

// Reads the certificate the peer of a finished handshake presented.  False
// (and *out emptied) when there is none.  Any thread, for its own SSL.
bool read_server_certificate(SSL *ssl, server_certificate *out);

// The fingerprint text of DER bytes (the format above).
std::string sha256_fingerprint(const unsigned char *der, size_t length);

// Whether the peer's certificate chain verifies against OpenSSL's default
// trusted authorities (the system's, or SSL_CERT_FILE / SSL_CERT_DIR when
// set) for host: a dotted quad is matched as an IP address, anything else as
// a DNS name.  False when anything fails; the reason goes to the debug log
// (category 0x100).  Loads the authorities on every call, so call it only
// when it matters.  Any thread, for its own SSL.
bool server_certificate_trusted(SSL *ssl, const char *host);

#endif
