/*
 * Keeps a manifest as a singly linked list in file order plus a hash table keyed by path, so both
 * lookup by path and walks in order are cheap; every add and removal updates list, table and count
 * together. parse_line turns one text line into a heap entry, which load_file appends in order.
 * save_file writes the list back in a fixed-width form whose length parse_line checks ahead, and
 * set puts new paths at the front. mzu_path_is_safe checks a server path before it is joined to a
 * directory.
 */
#include "support/mzu_file_manifest.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <sys/stat.h>

#include "support/debug_log.h"
#include "support/files.h"
#include "support/fixed_text.h"
#include "support/string_hash.h"
#include "support/strings.h"

namespace {

// These three callbacks let the table hash an entry by its path and match it against a plain path
// string, so find can pass the caller's string straight in as the key.
uint32_t entry_hash(const void *item)
{
    return xirr_string_hash(static_cast<const mzu_manifest_entry *>(item)->path);
}

uint32_t key_hash(const void *key)
{
    return xirr_string_hash(static_cast<const char *>(key));
}

bool entry_has_key(const void *item, const void *key)
{
    return std::strcmp(static_cast<const mzu_manifest_entry *>(item)->path, static_cast<const char *>(key)) == 0;
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

bool is_lower_hex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Reports the reason and then the line as two messages, and answers -1 so parse_line can hand the
// result straight back.
int bad_line(const char *source, const char *reason, const char *line)
{
    fixed_text message("Syntax error in ");
    message.append(source);
    message.append(reason);
    xirr_report(message.c_str(), 16);
    xirr_report(line, 16);
    return -1;
}

// The size word: digits (an optional '+' first) up to INT_MAX; what follows
// the digits up to the blank is ignored, as the number test ignores it.
bool parse_size(const char *word, size_t length, int *size)
{
    // For "+42abc" with length 6, i skips the '+', the loop reads 4 and then 42 and stops at 'a',
    // so *size is 42. A lone '+' or a word starting with a non-digit fails. The check inside the
    // loop stops as soon as the value passes INT_MAX, so it can never outgrow long long.
    size_t i = word[0] == '+' ? 1 : 0;
    if (i >= length || word[i] < '0' || word[i] > '9')
        return false;
    long long value = 0;
    for (; i < length && word[i] >= '0' && word[i] <= '9'; i++) {
        value = value * 10 + (word[i] - '0');
        if (value > INT_MAX)
            return false;
    }
    *size = static_cast<int>(value);
    return true;
}

// Digit count of a non-negative value, at least 1; for example 0 gives 1 and 12345 gives 5.
int decimal_width(int value)
{
    int width = 1;
    while (value >= 10) {
        value /= 10;
        width++;
    }
    return width;
}

}  // namespace

mzu_file_manifest::mzu_file_manifest()
    : head_(nullptr), tail_(nullptr), count_(0), table_(entry_hash, key_hash, entry_has_key)
{
}

mzu_file_manifest::~mzu_file_manifest()
{
    clear();
}

void mzu_file_manifest::free_entry(mzu_manifest_entry *entry)
{
    if (!entry)
        return;
    free_string(&entry->path);
    free_string(&entry->hash);
    delete entry;
}

int mzu_file_manifest::parse_line(const char *line, const char *source, mzu_manifest_entry **entry)
{
    *entry = nullptr;
    const char *p = line;
    while (is_blank(*p))
        p++;
    if (!*p || *p == '#')
        return 0;
    const char *hash = p;
    size_t hash_length = std::strcspn(hash, " \t");
    // Only the first ten characters must be lower-case hex; the rest of the word is kept as it is,
    // so "0123456789XYZ" is accepted whole.
    for (size_t i = 0; i < 10; i++)
        if (i >= hash_length || !is_lower_hex(hash[i]))
            return bad_line(source, " - bad or missing hash field for line:", line);
    p = hash + hash_length;
    while (is_blank(*p))
        p++;
    size_t size_length = std::strcspn(p, " \t");
    int size = 0;
    if (!parse_size(p, size_length, &size))
        return bad_line(source, " - bad or missing file size for line:", line);
    p += size_length;
    while (is_blank(*p))
        p++;
    // The path is the rest of the line, with any blanks inside it or after it kept.
    if (!*p)
        return bad_line(source, " - missing file name for line:", line);
    size_t path_length = std::strlen(p);
    // save_file writes the size with %10d, so a size takes at least ten columns. For example, a
    // 20-byte hash with size 7 saves as 20 + 1 + 10 + 1 = 32 bytes before the path, which leaves
    // 991 bytes for the path.
    int width = decimal_width(size) > 10 ? decimal_width(size) : 10;
    if (hash_length + 1 + static_cast<size_t>(width) + 1 + path_length > max_line)
        return bad_line(source, " - line too long for line:", line);
    // Running out of memory answers -1 without any report, unlike a syntax error.
    mzu_manifest_entry *made = new (std::nothrow) mzu_manifest_entry;
    if (!made)
        return -1;
    made->path = copy_string(p, path_length);
    made->hash = copy_string(hash, hash_length);
    made->size = size;
    made->next = nullptr;
    // If either copy fails, what was made is freed and the line counts as failed.
    if (!made->path || !made->hash) {
        free_entry(made);
        return -1;
    }
    *entry = made;
    return 1;
}

void mzu_file_manifest::append(mzu_manifest_entry *entry)
{
    // next is reset because the entry becomes the new tail.
    entry->next = nullptr;
    if (tail_)
        tail_->next = entry;
    else
        head_ = entry;
    tail_ = entry;
    table_.add(entry);
    count_++;
}

void mzu_file_manifest::prepend(mzu_manifest_entry *entry)
{
    entry->next = head_;
    head_ = entry;
    if (!tail_)
        tail_ = entry;
    table_.add(entry);
    count_++;
}

mzu_manifest_entry *mzu_file_manifest::find(const char *path) const
{
    // A null path answers null without touching the table.
    return path ? static_cast<mzu_manifest_entry *>(table_.find(path)) : nullptr;
}

bool mzu_file_manifest::set(const char *path, const char *hash, int size)
{
    // An existing entry is updated where it stands. The new hash is copied before the old one is
    // freed, so a failed copy leaves the entry unchanged.
    mzu_manifest_entry *entry = find(path);
    if (entry) {
        char *copy = copy_string(hash);
        if (!copy)
            return false;
        free_string(&entry->hash);
        entry->hash = copy;
        entry->size = size;
        return true;
    }
    entry = new (std::nothrow) mzu_manifest_entry;
    if (!entry)
        return false;
    entry->path = copy_string(path);
    entry->hash = copy_string(hash);
    entry->size = size;
    if (!entry->path || !entry->hash) {
        free_entry(entry);
        return false;
    }
    prepend(entry);
    return true;
}

// Walks the list to find the predecessor, so removal takes time in proportion to the list. An
// entry that is not in this manifest is neither unlinked nor freed.
void mzu_file_manifest::remove(mzu_manifest_entry *entry)
{
    mzu_manifest_entry *before = nullptr;
    for (mzu_manifest_entry *e = head_; e; before = e, e = e->next) {
        if (e != entry)
            continue;
        (before ? before->next : head_) = e->next;
        if (tail_ == e)
            tail_ = before;
        table_.remove(e);
        count_--;
        free_entry(e);
        return;
    }
}

// Any stat failure counts as missing, not only a file that is gone. before stays on the last kept
// entry, so a run of removed entries unlinks correctly.
int mzu_file_manifest::remove_missing(const char *directory)
{
    int removed = 0;
    mzu_manifest_entry *before = nullptr;
    mzu_manifest_entry *e = head_;
    while (e) {
        fixed_text file(directory);
        file.append("/");
        file.append(e->path);
        struct stat st;
        // next is read before e may be freed.
        mzu_manifest_entry *next = e->next;
        if (stat(file.c_str(), &st) != 0) {
            (before ? before->next : head_) = next;
            if (tail_ == e)
                tail_ = before;
            table_.remove(e);
            count_--;
            free_entry(e);
            removed++;
        } else {
            before = e;
        }
        e = next;
    }
    return removed;
}

void mzu_file_manifest::clear()
{
    while (head_) {
        mzu_manifest_entry *next = head_->next;
        // Each entry leaves the table before it is freed, so the table never holds a freed
        // pointer.
        table_.remove(head_);
        free_entry(head_);
        head_ = next;
    }
    tail_ = nullptr;
    count_ = 0;
}

int mzu_file_manifest::load_file(const char *path)
{
    // Loaded entries go after those already present. A null or unopenable path answers 0 with no
    // report, unlike save_file.
    FILE *file = path ? fopen(path, "rb") : nullptr;
    if (!file)
        return 0;
    char line[max_line + 1];
    int ok = 1;
    while (fget_line(file, line, sizeof line) > 0) {
        mzu_manifest_entry *entry = nullptr;
        int r = parse_line(line, "file manifest", &entry);
        if (r < 0) {
            ok = 0;
            break;
        }
        if (r > 0)
            append(entry);
    }
    fclose(file);
    return ok;
}

int mzu_file_manifest::save_file(const char *path) const
{
    FILE *file = path ? fopen(path, "wb") : nullptr;
    if (!file) {
        fixed_text message("Error in mzu_file_manifest::save_file() - unable to save file '");
        message.append(path);
        message.append("'.");
        xirr_report(message.c_str(), 16);
        return 0;
    }
    bool ok = fputs("# This is an automatically generated file - do not modify\n"
                    "# It contains a list of the files currently managed by the\n"
                    "# updater.  Changing or deleting it may cause your next\n"
                    "# update to download far more things than it needs.\n"
                    "\n",
                    file) >= 0;
    for (const mzu_manifest_entry *e = head_; e && ok; e = e->next) {
        size_t hash_length = std::strlen(e->hash);
        // A hash shorter than 20 characters is reported but still written.
        if (hash_length < 20) {
            fixed_text message("Error in mzu_file_manifest::save_file(), file '");
            message.append(e->path);
            message.appendf("' had short hash len of %d.\n", static_cast<int>(hash_length));
            xirr_report(message.c_str(), 32);
        }
        ok = fprintf(file, "%s %10d %s\n", e->hash, e->size, e->path) > 0;
    }
    // fflush and fclose run even after a failed write, so the file is always closed, and ok keeps
    // any earlier failure.
    ok = fflush(file) == 0 && ok;
    ok = fclose(file) == 0 && ok;
    if (!ok) {
        fixed_text message("Error in mzu_file_manifest::save_file() - unable to save file '");
        message.append(path);
        message.append("'.");
        xirr_report(message.c_str(), 16);
    }
    return ok ? 1 : 0;
}

bool mzu_path_is_safe(const char *path)
{
    if (!path || !*path || *path == '/')
        return false;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(path); *p; p++)
        if (*p < 32 || *p == 127 || *p == '\\')
            return false;
    // Walks the components split at '/'. "a//b" and a trailing '/' both leave an empty component
    // and are refused, as are "a/./b" and "../x"; a name such as "..." passes.
    for (const char *component = path;;) {
        size_t n = std::strcspn(component, "/");
        if (n == 0 || (n == 1 && component[0] == '.') || (n == 2 && component[0] == '.' && component[1] == '.'))
            return false;
        if (!component[n])
            return true;
        component += n + 1;
    }
}
