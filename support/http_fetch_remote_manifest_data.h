#ifndef SKIFF_SUPPORT_HTTP_FETCH_REMOTE_MANIFEST_DATA_H
#define SKIFF_SUPPORT_HTTP_FETCH_REMOTE_MANIFEST_DATA_H

#include <zlib.h>

#include "support/mzu_file_manifest.h"

// The remote manifest: a gzip (or zlib) stream inflated as it arrives, cut
// into lines and parsed into entries in order.  A CR before a line end is
// dropped, and a last line without a line feed is parsed when the stream
// ends; a line holding a zero byte is a bad line.  Bounded: at most 16 MB inflated, 100,000 entries and 1023 bytes a
// line; passing any bound, a stream error or a bad line drops every entry
// and fails.  Data after the end of the stream is ignored.
//
// One thread (the updater's).
class http_fetch_remote_manifest_data {
public:
    enum { max_inflated = 16 * 1024 * 1024, max_entries = 100000, out_piece = 65536 };

    http_fetch_remote_manifest_data();
    ~http_fetch_remote_manifest_data();
    http_fetch_remote_manifest_data(const http_fetch_remote_manifest_data &) = delete;
    http_fetch_remote_manifest_data &operator=(const http_fetch_remote_manifest_data &) = delete;

    // Compressed bytes.  1 go on, 0 failed (reported; entries dropped).
    int feed(const char *data, int count);
    // Inflated bytes, cut into lines.  1 go on, 0 failed.
    int take_inflated(const char *data, int count);
    // The inflated text ended: parses a last line without a line feed.
    int end_of_text();

    // Downloads host:port root + "/" + name in callback mode into this
    // object.  The number of entries, or -1 when the download failed or the
    // stream did not end cleanly.  progress (if given) sees the received
    // and expected bytes.
    int fetch(const char *host, int port, const char *root, const char *name, int idle_limit_ms,
              void (*progress)(void *user, long long received, long long expected), void *user);

    // Passes the downloader's progress on to the fetch's caller.
    void report_progress(long long received, long long expected);

    bool stream_ended() const { return stream_ended_; }
    bool failed() const { return failed_; }
    mzu_file_manifest &entries() { return entries_; }

private:
    int fail();
    int parse_current_line();

    z_stream stream_;
    bool stream_ready_;
    bool stream_ended_;
    bool failed_;
    long long inflated_;
    char line_[mzu_file_manifest::max_line + 1];
    int line_length_;
    bool line_too_long_;
    bool line_has_zero_;
    mzu_file_manifest entries_;
    void (*progress_)(void *user, long long received, long long expected);
    void *progress_user_;
};

#endif
