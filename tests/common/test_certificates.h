#ifndef SKIFF_TESTS_COMMON_TEST_CERTIFICATES_H
#define SKIFF_TESTS_COMMON_TEST_CERTIFICATES_H

#include <string>

// Certificates made by the openssl command line tool for TLS peers in
// tests: P-256 keys, valid for two days.  The fingerprint is the one
// "openssl x509 -fingerprint -sha256" prints, so tests compare the client's
// text with an independent tool's.
struct test_certificate {
    std::string certificate_file;  // PEM
    std::string key_file;          // PEM
    std::string fingerprint;       // "AB:CD:..." (95 characters)
};

// A self-signed certificate for subject /CN=common_name, written as
// dir/name.pem and dir/name.key.  False when a step failed.
bool make_self_signed_certificate(const std::string &dir, const std::string &name,
                                  const std::string &common_name, test_certificate *out);

// A test authority (dir/name-ca.pem) and a server certificate it signed
// (dir/name.pem, dir/name.key) for subject /CN=common_name with the
// subjectAltName text alt_names (for example "IP:127.0.0.1").
bool make_authority_signed_certificate(const std::string &dir, const std::string &name,
                                       const std::string &common_name, const std::string &alt_names,
                                       test_certificate *authority, test_certificate *server);

#endif
