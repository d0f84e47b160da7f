/*
 * Fetches root/name over HTTP and turns its gzip or zlib body into manifest entries as it arrives.
 * The downloader hands each received piece to feed, which inflates it in out_piece chunks;
 * take_inflated splits those into lines, and parse_current_line parses each one and collects the
 * entry. Once any step fails, failed_ stays set, the entries are dropped and every later piece
 * gets 0 back. fetch returns the entry count only when the compressed stream reached its end
 * cleanly.
 */
#include "support/http_fetch_remote_manifest_data.h"

#include <cstring>

#include "support/debug_log.h"
#include "support/fixed_text.h"
#include "support/xirr_http_downloader.h"

namespace {

// Names the input for mzu_file_manifest::parse_line and in the syntax error reports.
const char *const source = "downloaded data";

int take_piece(void *user, const char *data, int count)
{
    return static_cast<http_fetch_remote_manifest_data *>(user)->feed(data, count);
}

void pass_progress(void *user, long long received, long long expected)
{
    static_cast<http_fetch_remote_manifest_data *>(user)->report_progress(received, expected);
}

}  // namespace

// If inflateInit2 fails, stream_ready_ stays false and feed refuses every piece, so fetch ends
// with -1.
http_fetch_remote_manifest_data::http_fetch_remote_manifest_data()
    : stream_(), stream_ready_(false), stream_ended_(false), failed_(false), inflated_(0), line_length_(0),
      line_too_long_(false), line_has_zero_(false), progress_(nullptr), progress_user_(nullptr)
{
    // Window bits 47: 15 bits of window, gzip or zlib header detected.
    stream_ready_ = inflateInit2(&stream_, 47) == Z_OK;
}

http_fetch_remote_manifest_data::~http_fetch_remote_manifest_data()
{
    if (stream_ready_)
        inflateEnd(&stream_);
}

// Returns 0 so that callers can pass the refusal straight back to the downloader.
int http_fetch_remote_manifest_data::fail()
{
    failed_ = true;
    entries_.clear();
    return 0;
}

// The line buffer is reset before parsing, so the next byte starts a new line. A parse_line result
// of 0 means the line gave no entry and is still accepted.
int http_fetch_remote_manifest_data::parse_current_line()
{
    // A CR before the line end belongs to the line end, not the path.
    while (line_length_ > 0 && line_[line_length_ - 1] == '\r')
        line_length_--;
    line_[line_length_] = 0;
    line_length_ = 0;
    if (line_too_long_ || line_has_zero_) {
        fixed_text message("Syntax error in ");
        message.append(source);
        message.append(line_too_long_ ? " - line too long for line:" : " - zero byte in line:");
        line_too_long_ = false;
        line_has_zero_ = false;
        xirr_report(message.c_str(), 16);
        xirr_report(line_, 16);
        return fail();
    }
    mzu_manifest_entry *entry = nullptr;
    int r = mzu_file_manifest::parse_line(line_, source, &entry);
    if (r < 0)
        return fail();
    if (r == 0)
        return 1;
    // When max_entries entries are already held, the next entry is freed rather than kept, and the
    // whole manifest fails.
    if (entries_.count() >= max_entries) {
        mzu_file_manifest::free_entry(entry);
        xirr_report("Error in http_fetch_remote_manifest_data::download_data_callback(), too many entries.", 2);
        return fail();
    }
    entries_.append(entry);
    return 1;
}

int http_fetch_remote_manifest_data::take_inflated(const char *data, int count)
{
    if (failed_)
        return 0;
    inflated_ += count;
    // The count runs over all pieces, so this check stops a small body that inflates without bound
    // before its lines are scanned.
    if (inflated_ > max_inflated) {
        xirr_report("Error in http_fetch_remote_manifest_data::download_data_callback(), manifest inflates past 16 MB.",
                    2);
        return fail();
    }
    for (int i = 0; i < count; i++) {
        char c = data[i];
        if (c == '\n') {
            if (!parse_current_line())
                return 0;
        } else if (line_length_ < mzu_file_manifest::max_line) {
            // A zero byte would cut the line short where it is parsed, and
            // what it hides would not round-trip.
            if (c == 0)
                line_has_zero_ = true;
            line_[line_length_++] = c;
        } else if (c != '\r') {
            // CRs past the limit are harmless as long as only the line end
            // follows them.
            line_too_long_ = true;
        }
    }
    return 1;
}

int http_fetch_remote_manifest_data::end_of_text()
{
    if (failed_)
        return 0;
    // A last line without a line feed is still parsed, and one with a pending error still fails
    // instead of vanishing.
    if (line_length_ > 0 || line_too_long_ || line_has_zero_)
        return parse_current_line();
    return 1;
}

int http_fetch_remote_manifest_data::feed(const char *data, int count)
{
    if (failed_ || !stream_ready_)
        return 0;
    // Bytes after the end of the compressed stream are accepted and ignored.
    if (stream_ended_)
        return 1;
    // zlib's next_in is not const, but inflate only reads the input.
    stream_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    stream_.avail_in = static_cast<uInt>(count);
    char out[out_piece];
    while (true) {
        stream_.next_out = reinterpret_cast<Bytef *>(out);
        stream_.avail_out = sizeof out;
        int r = inflate(&stream_, Z_NO_FLUSH);
        int produced = static_cast<int>(sizeof out - stream_.avail_out);
        if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) {
            xirr_report("Error in http_fetch_remote_manifest_data::download_data_callback(), ZLip inflate failed?", 2);
            return fail();
        }
        if (produced > 0 && !take_inflated(out, produced))
            return 0;
        if (r == Z_STREAM_END) {
            stream_ended_ = true;
            return end_of_text();
        }
        // All input taken and the buffer not filled means no output is pending. A full buffer may
        // hold back more output, so the loop goes round again.
        if (stream_.avail_in == 0 && stream_.avail_out != 0)
            return 1;
        // Z_BUF_ERROR with no output means inflate can make no progress until the next piece
        // arrives, which is not an error.
        if (r == Z_BUF_ERROR && produced == 0)
            return 1;
    }
}

int http_fetch_remote_manifest_data::fetch(const char *host, int port, const char *root, const char *name,
                                           int idle_limit_ms,
                                           void (*progress)(void *user, long long received, long long expected),
                                           void *user)
{
    fixed_text path(root);
    path.append("/");
    path.append(name);
    xirr_http_downloader downloader;
    if (!downloader.set_connection(host, port, 0))
        return -1;
    // These are set before download, since progress is reported while it runs.
    progress_ = progress;
    progress_user_ = user;
    downloader.set_progress_callback(pass_progress, this);
    downloader.set_data_callback(take_piece, this);
    // The compressed text cannot usefully be larger than what it may
    // inflate to.
    downloader.set_size_limit(max_inflated + out_piece);
    downloader.set_idle_limit_ms(idle_limit_ms);
    int ok = downloader.download(host, path.c_str());
    // A body that ended before the compressed stream did counts as a failure, as does any parse
    // error.
    if (!ok || !stream_ended_ || failed_) {
        // Only this case has not been reported yet: a download that finished cleanly but whose
        // stream never reached its end.
        if (ok && !failed_)
            xirr_report("Error in http_fetch_remote_manifest_data::download_data_callback(), ZLip inflate failed?", 2);
        entries_.clear();
        return -1;
    }
    return entries_.count();
}

void http_fetch_remote_manifest_data::report_progress(long long received, long long expected)
{
    if (progress_)
        progress_(progress_user_, received, expected);
}
