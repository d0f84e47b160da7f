/*
 * Implements the pull reader over the bytes that read_byte supplies. read_block gathers the bytes
 * between two brackets, and the reads for tags, text and numbers are built on it. Opening tags are
 * pushed on stack_ and closing tags popped from it, so read_tag can tell where the current element
 * ends and skip_data knows how far to consume. Text is checked byte by byte and its three entities
 * are expanded in place. Failures are reported and answered with 0, and the reader goes on from
 * wherever the bytes stopped; check_xml_header_string works on a separate line and touches no
 * reader state.
 */
#include "support/xirr_xml_reader.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "support/debug_log.h"
#include "support/fixed_text.h"

namespace {

const int report_argument = 4;
const int report_input = 64;
const int report_header = 128;

// The buffer for closing tags and skipped tags.
const int scratch_capacity = 1000;

// Joins before, text and after into one report of malformed input.
void report_quoted(const char *before, const char *text, const char *after)
{
    fixed_text message(before);
    message.append(text);
    message.append(after);
    xirr_report(message.c_str(), report_input);
}

// The printable ASCII range; tabs and line breaks fall outside it, so read_data refuses a text
// that contains them.
bool printable(int c)
{
    return c >= 32 && c <= 126;
}

// Arguments of the text-reading calls: a report and false when unusable.
bool usable_buffer(const void *dest, int capacity, const char *null_message, const char *small_message)
{
    if (!dest) {
        xirr_report(null_message, report_argument);
        return false;
    }
    // One byte of text plus the terminator needs at least 2; with capacity 1 only the empty string
    // would fit.
    if (capacity < 2) {
        xirr_report(small_message, report_argument);
        return false;
    }
    return true;
}

}  // namespace

// Bytes that do not fit are read and dropped so the block still ends at its
// bracket; a byte outside 32..126 only counts when it was stored.
int xirr_xml_reader::read_block(char *dest, int capacity, block_mode mode, bool any_byte)
{
    if (!usable_buffer(dest, capacity, "Error in xirr_xml_reader::read_block(), NULL dest?",
                       "Error in xirr_xml_reader::read_block(), dest is too small?"))
        return 0;
    int stored = 0;
    // Counts stored bytes that break the byte rule; storing goes on so the whole block is still
    // consumed up to its bracket.
    int rejected = 0;
    for (;;) {
        int c = read_byte();
        // The partial text is still terminated so dest stays a valid string, but the result is 0.
        if (c < 0) {
            dest[stored] = 0;
            xirr_report("Warning in xirr_xml_reader::read_block(), file corruption - got EOF before trailing bracket.",
                        report_input);
            return 0;
        }
        // Either bracket ends the block in both modes; the unexpected one is only reported. A text
        // ends at the '<' of its closing tag, and read_closing_tag reads on from just after it.
        if (c == '<' || c == '>') {
            if (mode == block_mode::tag && c == '<')
                xirr_report("Warning in xirr_xml_reader::read_block(), got second open bracket?", report_input);
            else if (mode == block_mode::text && c == '>')
                xirr_report("Warning in xirr_xml_reader::read_block(), got second closing bracket?", report_input);
            break;
        }
        // Example with capacity 4 and the text "abcdef": "abc" is stored and "def" is read and
        // dropped.
        if (stored < capacity - 1) {
            if (!printable(c) && !(any_byte && c != 0))
                rejected++;
            dest[stored++] = static_cast<char>(c);
        }
    }
    dest[stored] = 0;
    if (rejected)
        return 0;
    // Entities are expanded only after the brackets were found, so an expanded '<' or '>' never
    // ends a block.
    compact_string(dest);
    return 1;
}

void xirr_xml_reader::compact_string(char *text)
{
    static const struct {
        const char *sequence;
        char byte;
    } entities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
    // Writing in place works because each entity shrinks to one byte, so out never passes in.
    // Example: "a&lt;b&amp;" becomes "a<b&".
    char *out = text;
    for (const char *in = text; *in;) {
        if (*in != '&') {
            *out++ = *in++;
            continue;
        }
        bool known = false;
        for (const auto &e : entities) {
            size_t n = strlen(e.sequence);
            if (strncmp(in, e.sequence, n) == 0) {
                *out++ = e.byte;
                in += n;
                known = true;
                break;
            }
        }
        // An unknown entity such as "&nbsp;" keeps its '&', and the rest is copied as ordinary
        // text.
        if (!known) {
            xirr_report("Warning in xirr_xml_reader::compact_string(), unknown '&' conversion found?", report_input);
            *out++ = *in++;
        }
    }
    *out = 0;
}

// A block without a leading '/' is reported, yet its whole text is still compared as the name.
void xirr_xml_reader::pop_stack_entry(const char *block)
{
    const char *name = block;
    if (block[0] == '/')
        name = block + 1;
    else
        report_quoted("Warning in xirr_xml_reader::pop_stack_entry() - got bad closing tag '", block, "'?");
    std::string expected;
    // With nothing open there is nothing to compare, and the call returns quietly.
    if (!stack_.pop(&expected))
        return;
    // The entry is already popped when the names differ, so the stack depth still follows the
    // closing tags read.
    if (expected != name) {
        fixed_text message("Warning in xirr_xml_reader::pop_stack_entry() - popped tag '");
        message.append(name);
        message.append("' did not match expected tag '");
        message.append(expected.c_str());
        message.append("'.");
        xirr_report(message.c_str(), report_input);
    }
}

int xirr_xml_reader::read_tag(char *dest, int capacity)
{
    if (!usable_buffer(dest, capacity, "Error in xirr_xml_reader::read_tag(), NULL dest?",
                       "Error in xirr_xml_reader::read_tag(), dest is too small?"))
        return 0;
    for (;;) {
        int c;
        // Any text between tags is passed over unread.
        while ((c = read_byte()) >= 0 && c != '<') {
        }
        if (c < 0)
            return 0;
        if (!read_block(dest, capacity, block_mode::tag))
            return 0;
        // The stored, possibly cut, name is pushed, and later closing tags are compared with it.
        if (dest[0] != '/') {
            stack_.push(dest);
            return 1;
        }
        // A closing tag ends the current element; this 0 is what stops a caller's loop over the
        // element's children.
        if (!stack_.empty()) {
            pop_stack_entry(dest);
            return 0;
        }
        // A damaged file with one closing tag too many: nothing is open that
        // it could close, so it is passed over.
        report_quoted("Warning in xirr_xml_reader::read_tag(), ignoring closing tag '", dest,
                      "' with no open tag.");
    }
}

void xirr_xml_reader::read_closing_tag()
{
    // The '<' of the closing tag was already taken by read_block in text mode, so reading starts
    // inside the tag. The entry is popped whatever read_block returned.
    char closing[scratch_capacity];
    read_block(closing, sizeof closing, block_mode::tag);
    pop_stack_entry(closing);
}

int xirr_xml_reader::read_text(char *dest, int capacity, bool any_byte)
{
    if (!usable_buffer(dest, capacity, "Error in xirr_xml_reader::read_data(char[]), NULL dest?",
                       "Error in xirr_xml_reader::read_data(char[]), dest is too small?"))
        return 0;
    // After a failed text the closing tag is left unread and the element stays open on the stack.
    if (!read_block(dest, capacity, block_mode::text, any_byte))
        return 0;
    read_closing_tag();
    return 1;
}

int xirr_xml_reader::read_data(char *dest, int capacity)
{
    return read_text(dest, capacity, false);
}

int xirr_xml_reader::read_raw_data(char *dest, int capacity)
{
    return read_text(dest, capacity, true);
}

int xirr_xml_reader::read_data(int *value)
{
    if (!value) {
        xirr_report("Error in xirr_xml_reader::read_data(int), NULL dest?", report_argument);
        return 0;
    }
    // A text longer than 99 bytes is cut, and the cut text is still parsed.
    char text[100];
    if (!read_block(text, sizeof text, block_mode::text))
        return 0;
    bool digit = isdigit(static_cast<unsigned char>(text[0])) != 0;
    // Leading blanks are refused. Examples: "-12" gives -12, "12ab" gives 12, a lone "+" gives 0,
    // while "-x" and " 5" are refused and *value keeps its old value.
    bool number = digit || text[0] == '+' || (text[0] == '-' && isdigit(static_cast<unsigned char>(text[1])));
    if (number)
        *value = static_cast<int>(strtol(text, nullptr, 10));  // what atoi gives
    else
        report_quoted("Warning in xirr_xml_reader::read_data(int) - got non-number'", text, "'.");
    read_closing_tag();
    return number ? 1 : 0;
}

// Moves past free text to the next '<' and returns 1 there; a stray '>' is reported and passed
// over.
int xirr_xml_reader::skip_chunk()
{
    for (;;) {
        int c = read_byte();
        if (c < 0)
            return 0;
        if (c == '<')
            return 1;
        if (c == '>')
            xirr_report("Warning in xirr_xml_reader::skip_chunk(), got closing bracket?", report_input);
    }
}

int xirr_xml_reader::skip_data()
{
    if (stack_.empty()) {
        xirr_report("Error in xirr_xml_reader::skip_data() - you must read at least the opening tag before "
                    "skipping data.",
                    report_argument);
        return 0;
    }
    // The skipped element is done when the stack is back below its entry.
    int skipped_depth = stack_.depth();
    char block[scratch_capacity];
    for (;;) {
        if (!skip_chunk()) {
            xirr_report("Warning in xirr_xml_reader::skip_data() - unable to read chunk?", report_input);
            return 0;
        }
        if (!read_block(block, sizeof block, block_mode::tag)) {
            xirr_report("Warning in xirr_xml_reader::skip_data() - unable to read block?", report_input);
            return 0;
        }
        // Blocks starting with '!', such as comments, neither open nor close an element.
        if (block[0] == '!')
            continue;
        if (block[0] != '/') {
            stack_.push(block);
            continue;
        }
        pop_stack_entry(block);
        if (stack_.depth() < skipped_depth)
            return 1;
    }
}

static int hex_value(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int xirr_xml_reader::read_cdata(unsigned char *dest, int capacity)
{
    if (!dest) {
        xirr_report("Error in xirr_xml_reader::read_cdata(), NULL dest?", report_argument);
        return 0;
    }
    if (capacity < 1) {
        xirr_report("Error in xirr_xml_reader::read_cdata(), dest is too small?", report_argument);
        return 0;
    }
    int c;
    while ((c = read_byte()) >= 0 && c != '<') {
    }
    if (c < 0)
        return 0;
    // The header must follow the '<' byte for byte; on a mismatch or at the end of the source the
    // reader stays wherever it stopped.
    static const char header[] = "![CDATA[";
    for (int i = 0; header[i]; i++) {
        c = read_byte();
        if (c < 0)
            return 0;
        if (c != header[i]) {
            xirr_report("Warning in xirr_xml_reader::read_cdata(), did not get ![CDATA[ header.", report_input);
            return 0;
        }
    }
    int stored = 0;
    int high = -1;
    // Hex digits pair into bytes high nibble first, and every other byte, such as blanks or "]]",
    // is ignored. Example: "4a 3F" stores 0x4A and 0x3F. An odd last digit is dropped, and a full
    // dest ends the loop, leaving the rest to skip_data.
    while (stored < capacity) {
        c = read_byte();
        if (c < 0)
            return 0;
        if (c == '<' || c == '>')
            break;
        int v = hex_value(c);
        if (v < 0)
            continue;
        if (high < 0) {
            high = v;
        } else {
            dest[stored++] = static_cast<unsigned char>(high << 4 | v);
            high = -1;
        }
    }
    // The CDATA block opens no element, so skip_data consumes through the closing tag of the
    // element that holds it; with nothing open it reports and fails.
    if (!skip_data())
        return 0;
    return stored;
}

// Steps over spaces, tabs and line breaks.
static const char *skip_blanks(const char *p)
{
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        p++;
    return p;
}

static void report_header_problem(const char *what)
{
    fixed_text message("Warning in xirr_xml_reader::check_xml_header_string(), ");
    message.append(what);
    xirr_report(message.c_str(), report_header);
}

// One attribute `word = "value"`, p just after its name: the text after it,
// or null (reported) when a piece is missing.
static const char *scan_attribute_value(const char *p, const char *attribute)
{
    fixed_text problem;
    p = skip_blanks(p);
    if (*p != '=') {
        problem.appendf("'%s' tag found, but no %s.", attribute, attribute);
    } else {
        p = skip_blanks(p + 1);
        if (*p != '"') {
            problem.appendf("'%s' tag found, but no opening %s quote.", attribute, attribute);
        } else {
            // The value itself is not checked; only the next quote is looked for.
            const char *close = strchr(p + 1, '"');
            if (close)
                return skip_blanks(close + 1);
            problem.appendf("'%s' tag found, but no closing %s quote.", attribute, attribute);
        }
    }
    report_header_problem(problem.c_str());
    return nullptr;
}

int xirr_xml_reader::check_xml_header_string(const char *line)
{
    // A null line is treated as empty and so fails the first check.
    if (!line)
        line = "";
    const char *p = line;
    while (*p && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
        p++;
    // The first word must be exactly five bytes: "<?XML" passes, "<?xmlfoo" is refused.
    if (p - line != 5 || strncasecmp(line, "<?xml", 5) != 0) {
        report_header_problem("missing opening '<?xml' tag.");
        return 0;
    }
    static const char *const attributes[] = {"version", "encoding"};
    bool seen[2] = {false, false};
    // Scanning stops at "?>" or at the end of the line, so a line without "?>" can still pass.
    for (p = skip_blanks(p); *p && strncmp(p, "?>", 2) != 0;) {
        int which = -1;
        // Names match as case-insensitive prefixes, and neither is a prefix of the other, so at
        // most one matches; a word like "versions" then fails in scan_attribute_value because no
        // '=' follows.
        for (int i = 0; i < 2; i++)
            if (strncasecmp(p, attributes[i], strlen(attributes[i])) == 0)
                which = i;
        if (which < 0) {
            report_header_problem("unknown tag found.");
            return 0;
        }
        p = scan_attribute_value(p + strlen(attributes[which]), attributes[which]);
        if (!p)
            return 0;
        // A repeated attribute is accepted; only whether each was seen counts.
        seen[which] = true;
    }
    if (seen[0] && seen[1])
        return 1;
    if (!seen[0] && !seen[1])
        report_header_problem("didn't get either version or encoding.");
    else
        report_header_problem(seen[0] ? "didn't get encoding." : "didn't get version.");
    return 0;
}
