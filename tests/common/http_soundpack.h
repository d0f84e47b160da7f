#ifndef SKIFF_TESTS_COMMON_HTTP_SOUNDPACK_H
#define SKIFF_TESTS_COMMON_HTTP_SOUNDPACK_H

#include <string>
#include <vector>

#include "tools/lib/http_test_server.h"

// A remote file tree published the way the soundpack's web host publishes
// it: every file under "/soundpack/" and the gzip manifest
// "/soundpack/file_manifest_audio.txt.gz".
struct remote_file {
    std::string path;
    std::string body;
};

// An opaque 40-character lower-case hexadecimal hash of a body.
std::string content_hash(const std::string &body);
// The manifest text: "HASH SIZE PATH\n" per file.
std::string manifest_text(const std::vector<remote_file> &files);
// Serves every file and the compressed manifest on the server.
void serve_soundpack(http_test_server &server, const std::vector<remote_file> &files);
// Serves the manifest bytes as given (already compressed, or not).
void serve_manifest_bytes(http_test_server &server, const std::string &bytes);

// A path below the test home that no other test of the process uses:
// test_home() + "/" + stem + "-" + the current test's name (not created).
std::string test_path(const std::string &stem);

// Writes a file (directories must exist); false on failure.
bool write_file(const std::string &path, const std::string &bytes);
bool file_exists(const std::string &path);
// Every regular file below dir, as paths relative to it, sorted.
std::vector<std::string> list_files(const std::string &dir);

// python3's http.server on 127.0.0.1 serving dir, on a port bound here
// before the server starts.
class python_http_server {
public:
    python_http_server() = default;
    ~python_http_server() { stop(); }
    python_http_server(const python_http_server &) = delete;
    python_http_server &operator=(const python_http_server &) = delete;

    // False when no port could be bound or the server did not say it
    // serves within 20 seconds.
    bool start(const std::string &dir);
    void stop();
    int port() const { return port_; }

private:
    int pid_ = -1;
    int port_ = 0;
};

#endif
