#ifndef SKIFF_CONFIG_KNOWN_SERVERS_H
#define SKIFF_CONFIG_KNOWN_SERVERS_H

#include <cstddef>
#include <string>
#include <vector>

// One remembered server: the certificate it showed when it was trusted.
struct known_server {
    std::string address;      // "HOST:PORT"
    std::string fingerprint;  // SHA-256, 32 upper-case hex pairs joined by ':'
    std::string expiry;       // one word, "YYYY-MM-DDTHH:MM:SSZ" as written
    std::string subject;      // the rest of the line, printable
};

// The file "known_servers" in the configuration directory: one line per
// server, "HOST:PORT FINGERPRINT EXPIRY SUBJECT", '#' lines are comments.
// Reading is strict and bounded: a line that does not have every field in
// its form, a second line for the same server, a line longer than
// max_line_length or past max_entries is skipped and counted; only the first
// max_file_size bytes are read.  Saving writes every entry through
// atomic_file (mode 0600).  Main thread only.
class known_servers {
public:
    static constexpr size_t max_file_size = 1 << 20;
    static constexpr size_t max_line_length = 1024;
    static constexpr size_t max_entries = 4096;

    // path empty: nothing is read or written; the entries live in memory.
    explicit known_servers(const std::string &path) : path_(path) {}

    // Replaces the entries by the file's.  False when the file exists but
    // was damaged (see problem()); a missing file is an empty store.
    bool load();
    // Replaces the entries by the lines of data; false when any was skipped.
    bool parse(const char *data, size_t length);
    // Writes the file; false (logged) when it could not be replaced.
    bool save() const;
    // The file's text as save() writes it.
    std::string text() const;

    // The entry for "HOST:PORT", or null.
    const known_server *find(const std::string &address) const;
    // Adds the entry or replaces the one for its address; false when a field
    // is not in its form (nothing changes).
    bool remember(const known_server &entry);

    // What went wrong while reading, in a player's words ("" when nothing).
    const std::string &problem() const { return problem_; }
    int skipped_lines() const { return skipped_lines_; }
    bool truncated() const { return truncated_; }
    const std::vector<known_server> &entries() const { return entries_; }
    const std::string &path() const { return path_; }

    // The field checks the reader applies.
    static bool valid_address(const std::string &address);
    static bool valid_fingerprint(const std::string &fingerprint);

private:
    std::string path_;
    std::vector<known_server> entries_;
    std::string problem_;
    int skipped_lines_ = 0;
    bool truncated_ = false;

    bool read_line(const char *line, size_t length);
    void describe_problem();
};

#endif
