/*
 * Creates TLS certificates for tests by running the openssl command line tool through the shell,
 * then reads each certificate's SHA-256 fingerprint back with openssl too. The self-signed path
 * runs one command; the authority path writes an extensions file and chains three commands,
 * stopping at the first that fails. A result counts as good only when the server fingerprint has
 * the expected length.
 */
#include "tests/common/test_certificates.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

bool run(const std::string &command)
{
    // Output is discarded so only the exit status matters; system gives 0 only when the shell
    // command succeeded.
    return system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string fingerprint_of(const std::string &certificate_file)
{
    std::string command = "openssl x509 -noout -fingerprint -sha256 -in '" + certificate_file + "'";
    FILE *p = popen(command.c_str(), "r");
    if (!p)
        return "";
    char line[256] = "";
    // Only the first line is read; when nothing comes back the buffer is emptied, so the '='
    // search below fails and the result is empty.
    if (!fgets(line, sizeof line, p))
        line[0] = 0;
    pclose(p);
    std::string text(line);
    // openssl prints a label, an '=', then the colon-separated hex digits; everything after the
    // first '=' is kept and the line end is trimmed.
    size_t equals = text.find('=');
    if (equals == std::string::npos)
        return "";
    text = text.substr(equals + 1);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

const char *const new_key = "-newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes";

}  // namespace

bool make_self_signed_certificate(const std::string &dir, const std::string &name,
                                  const std::string &common_name, test_certificate *out)
{
    out->certificate_file = dir + "/" + name + ".pem";
    out->key_file = dir + "/" + name + ".key";
    if (!run(std::string("openssl req -x509 ") + new_key + " -days 2 -subj '/CN=" + common_name + "' -keyout '" +
             out->key_file + "' -out '" + out->certificate_file + "'"))
        return false;
    out->fingerprint = fingerprint_of(out->certificate_file);
    // A SHA-256 digest is 32 bytes: 32 pairs of hex digits plus 31 colons give 95 characters, so
    // any other length means the read failed.
    return out->fingerprint.size() == 95;
}

bool make_authority_signed_certificate(const std::string &dir, const std::string &name,
                                       const std::string &common_name, const std::string &alt_names,
                                       test_certificate *authority, test_certificate *server)
{
    authority->certificate_file = dir + "/" + name + "-ca.pem";
    authority->key_file = dir + "/" + name + "-ca.key";
    server->certificate_file = dir + "/" + name + ".pem";
    server->key_file = dir + "/" + name + ".key";
    std::string request = dir + "/" + name + ".csr", extensions = dir + "/" + name + ".ext";
    // The extensions mark the server certificate as a non-authority for server authentication and
    // carry the caller's subjectAltName text.
    std::ofstream(extensions) << "subjectAltName=" << alt_names << "\nextendedKeyUsage=serverAuth\n"
                              << "basicConstraints=CA:FALSE\n";
    bool ok = run(std::string("openssl req -x509 ") + new_key + " -days 2 -subj '/CN=Skiff Test Authority'" +
                  " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign" +
                  " -keyout '" + authority->key_file + "' -out '" + authority->certificate_file + "'") &&
              run(std::string("openssl req ") + new_key + " -subj '/CN=" + common_name + "' -keyout '" +
                  server->key_file + "' -out '" + request + "'") &&
              run("openssl x509 -req -days 2 -in '" + request + "' -CA '" + authority->certificate_file +
                  "' -CAkey '" + authority->key_file + "' -CAcreateserial -extfile '" + extensions + "' -out '" +
                  server->certificate_file + "'");
    if (!ok)
        return false;
    authority->fingerprint = fingerprint_of(authority->certificate_file);
    server->fingerprint = fingerprint_of(server->certificate_file);
    return server->fingerprint.size() == 95;
}
