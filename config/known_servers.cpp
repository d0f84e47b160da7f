/*
 * Holds the trusted servers in memory and moves them to and from a line-per-server text file. load
 * reads a little more than max_file_size bytes at most and hands them to parse, which splits lines
 * and passes each to read_line. read_line checks every field with the same validators remember
 * uses, so entries from the file and remembered entries share one form. parse counts skipped lines
 * and truncation, and describe_problem turns those counts into the problem() text.
 */
#include "config/known_servers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "support/atomic_file.h"
#include "support/debug_log.h"

// Rejects control bytes below 0x20 and DEL; bytes of 0x80 and up pass, so UTF-8 text is accepted.
static bool printable(const char *text, size_t length)
{
    for (size_t i = 0; i < length; i++)
        if ((unsigned char)text[i] < 0x20 || text[i] == 0x7f)
            return false;
    return true;
}

bool known_servers::valid_address(const std::string &address)
{
    // The last colon splits host from port, so a host may itself contain colons; the host must be
    // 1 to 255 bytes and the port 1 to 5 characters.
    size_t colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon > 255 || address.size() - colon - 1 > 5 ||
        address.size() == colon + 1)
        return false;
    for (size_t i = 0; i < colon; i++)
        if ((unsigned char)address[i] <= 0x20 || (unsigned char)address[i] >= 0x7f)
            return false;
    long port = 0;
    // Five digits cannot overflow a long, and leading zeros are allowed: "h:04000" gives port
    // 4000, while "h:70000" fails the range test below.
    for (size_t i = colon + 1; i < address.size(); i++) {
        if (address[i] < '0' || address[i] > '9')
            return false;
        port = port * 10 + (address[i] - '0');
    }
    return port >= 1 && port <= 65535;
}

bool known_servers::valid_fingerprint(const std::string &fingerprint)
{
    // 32 two-digit pairs plus 31 separators make 95 characters; indexes 2, 5, ..., 92 must be ':'
    // and the rest upper-case hex, so lower-case digits fail.
    if (fingerprint.size() != 95)
        return false;
    for (size_t i = 0; i < fingerprint.size(); i++) {
        char c = fingerprint[i];
        bool ok = i % 3 == 2 ? c == ':' : ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
        if (!ok)
            return false;
    }
    return true;
}

static bool valid_expiry(const std::string &expiry)
{
    return !expiry.empty() && expiry.size() <= 32 && expiry.find(' ') == std::string::npos &&
           printable(expiry.data(), expiry.size());
}

static bool valid_subject(const std::string &subject)
{
    return !subject.empty() && subject.size() <= 256 && printable(subject.data(), subject.size());
}

static bool valid_entry(const known_server &e)
{
    return known_servers::valid_address(e.address) && known_servers::valid_fingerprint(e.fingerprint) &&
           valid_expiry(e.expiry) && valid_subject(e.subject);
}

// Splits off the next word (up to one space); false when there is none.
static bool next_word(std::string &rest, std::string *word)
{
    // A word must be non-empty and followed by a space, so a line needs text after its expiry for
    // the subject.
    size_t space = rest.find(' ');
    if (space == std::string::npos || space == 0)
        return false;
    *word = rest.substr(0, space);
    rest.erase(0, space + 1);
    return true;
}

// One line without its newline; false when it had to be skipped.
bool known_servers::read_line(const char *line, size_t length)
{
    // Dropping one trailing CR lets files with CRLF line ends read the same.
    if (length > 0 && line[length - 1] == '\r')
        length--;
    if (length == 0 || line[0] == '#')
        return true;
    // Once max_entries entries are held, every further server line is skipped and counted, even a
    // valid one.
    if (length > max_line_length || !printable(line, length) || entries_.size() >= max_entries)
        return false;
    std::string rest(line, length);
    known_server e;
    if (!next_word(rest, &e.address) || !next_word(rest, &e.fingerprint) || !next_word(rest, &e.expiry))
        return false;
    e.subject = rest;
    // The first line for an address wins; a later duplicate is skipped and does not replace it.
    if (!valid_entry(e) || find(e.address))
        return false;
    entries_.push_back(e);
    return true;
}

void known_servers::describe_problem()
{
    problem_.clear();
    if (!skipped_lines_ && !truncated_)
        return;
    char text[200];
    // With 3 skipped lines and truncation this reads "3 lines skipped, and only its first megabyte
    // was read."; a single line drops the plural "s".
    snprintf(text, sizeof text, "The file of known servers (%s) is damaged: %d line%s skipped%s.",
             path_.empty() ? "known_servers" : path_.c_str(), skipped_lines_, skipped_lines_ == 1 ? "" : "s",
             truncated_ ? ", and only its first megabyte was read" : "");
    problem_ = text;
}

bool known_servers::parse(const char *data, size_t length)
{
    entries_.clear();
    skipped_lines_ = 0;
    truncated_ = false;
    if (length > max_file_size) {
        length = max_file_size;
        truncated_ = true;
    }
    size_t start = 0;
    while (start < length) {
        const void *found = memchr(data + start, '\n', length - start);
        size_t end = found ? (size_t)((const char *)found - data) : length;
        // An unfinished last line of a cut file is not a line at all.
        if (!found && truncated_)
            break;
        if (!read_line(data + start, end - start))
            skipped_lines_++;
        start = end + 1;
    }
    describe_problem();
    return problem_.empty();
}

bool known_servers::load()
{
    entries_.clear();
    problem_.clear();
    skipped_lines_ = 0;
    truncated_ = false;
    if (path_.empty())
        return true;
    // O_NONBLOCK: a FIFO planted in its place must not hang the client.
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is an empty store; any other open error leaves no entries and a problem
        // text giving the system's reason.
        if (errno == ENOENT)
            return true;
        problem_ = "The file of known servers (" + path_ + ") cannot be read: " + strerror(errno) + ".";
        return false;
    }
    std::string data;
    char buffer[65536];
    // Reading stops once more than max_file_size bytes are held, at end of file, or on a read
    // error, which ends the data there; parse then cuts the excess.
    while (data.size() <= max_file_size) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        data.append(buffer, (size_t)n);
    }
    ::close(fd);
    return parse(data.data(), data.size());
}

std::string known_servers::text() const
{
    // The header begins with '#', so read_line takes it as a comment when the file is loaded
    // again.
    std::string text = "# Servers whose certificates Skiff checks: HOST:PORT SHA-256 EXPIRY SUBJECT\n";
    for (const known_server &e : entries_)
        text += e.address + " " + e.fingerprint + " " + e.expiry + " " + e.subject + "\n";
    return text;
}

bool known_servers::save() const
{
    if (path_.empty())
        return true;
    atomic_file file(path_);
    FILE *out = file.open();
    std::string content = text();
    bool ok = out && fwrite(content.data(), 1, content.size(), out) == content.size();
    if (file.commit(ok))
        return true;
    if (debug_level >= log_errors)
        debug_log("Error in known_servers::save(), unable to write '%s'.\n", path_.c_str());
    return false;
}

const known_server *known_servers::find(const std::string &address) const
{
    for (const known_server &e : entries_)
        if (e.address == address)
            return &e;
    return nullptr;
}

bool known_servers::remember(const known_server &entry)
{
    if (!valid_entry(entry))
        return false;
    // A known address is replaced in place and keeps its position, even when the list is full;
    // only a new address is held to max_entries.
    for (known_server &e : entries_) {
        if (e.address == entry.address) {
            e = entry;
            return true;
        }
    }
    if (entries_.size() >= max_entries)
        return false;
    entries_.push_back(entry);
    return true;
}
