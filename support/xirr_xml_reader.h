#ifndef SKIFF_SUPPORT_XIRR_XML_READER_H
#define SKIFF_SUPPORT_XIRR_XML_READER_H

#include "support/xirr_xml_tag_stack.h"

// A pull reader for the configuration files' small XML dialect: no document
// tree and no attributes.  The caller, which knows the schema, takes one
// opening tag at a time and then reads the element's text, descends into it
// or skips it.  Inside tags and texts only the bytes 32 to 126 are accepted;
// "&lt;", "&gt;" and "&amp;" are the only entities.  Bad input is reported
// through xirr_report (64 malformed input, 128 declaration, 4 bad argument)
// and answered with 0; a read never stops by itself.  One owner thread.
class xirr_xml_reader {
public:
    xirr_xml_reader() = default;
    xirr_xml_reader(const xirr_xml_reader &) = delete;
    xirr_xml_reader &operator=(const xirr_xml_reader &) = delete;
    virtual ~xirr_xml_reader() = default;

    // The next byte of the source as 0..255, or -1 at its end.
    virtual int read_byte() = 0;

    // 1 when line is an acceptable declaration: "<?xml" (any case) with both
    // a version and an encoding attribute; their values are not checked.
    static int check_xml_header_string(const char *line);

    // Reads the next opening tag of the current element into dest (cut to
    // capacity - 1 bytes) and opens it: 1.  0 when the current element's
    // closing tag is reached (it is closed), at the end of the source, or when
    // the tag cannot be read.  A closing tag with nothing open is passed over.
    int read_tag(char *dest, int capacity);
    // The text of the element just opened into dest (cut to capacity - 1
    // bytes), its closing tag consumed: 1.  0 when the text holds a byte
    // outside 32..126 or the source ends; the closing tag then stays unread.
    int read_data(char *dest, int capacity);
    // Like read_data(char *, int), but every byte but the brackets is taken
    // as it is: for names that the game server sends and the file keeps
    // byte for byte.
    int read_raw_data(char *dest, int capacity);
    // The element's text as a decimal integer (what atoi gives) into *value:
    // 1.  0 for a text that is no number (the value stays; the closing tag is
    // still consumed) and for an unreadable text (the closing tag stays).
    int read_data(int *value);
    // Consumes everything up to and including the closing tag of the element
    // just opened: 1, or 0 when the source ends first or a tag cannot be read.
    int skip_data();
    // A byte block ("<![CDATA[", hex digit pairs, "]]>") into dest, then the
    // rest of the enclosing element: the number of bytes stored, 0 on failure.
    int read_cdata(unsigned char *dest, int capacity);

    // Elements open now (for callers that check their own nesting).
    int depth() const { return stack_.depth(); }

private:
    enum class block_mode { tag, text };

    int read_block(char *dest, int capacity, block_mode mode, bool any_byte = false);
    int read_text(char *dest, int capacity, bool any_byte);
    void read_closing_tag();
    int skip_chunk();
    void pop_stack_entry(const char *block);
    static void compact_string(char *text);

    xirr_xml_tag_stack stack_;
};

#endif
