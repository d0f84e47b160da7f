#ifndef SKIFF_SUPPORT_XIRR_XML_WRITER_H
#define SKIFF_SUPPORT_XIRR_XML_WRITER_H

#include "support/xirr_xml_tag_stack.h"

// Writes the configuration files' XML dialect one element at a time: two
// spaces of indentation per open element, '<', '>' and '&' escaped, every
// other byte unchanged, closing tags taken from its own stack of open
// elements.  Misuse is reported through xirr_report (4 bad argument, 64
// wrong element closed).  One owner thread.
class xirr_xml_writer {
public:
    xirr_xml_writer() = default;
    xirr_xml_writer(const xirr_xml_writer &) = delete;
    xirr_xml_writer &operator=(const xirr_xml_writer &) = delete;
    virtual ~xirr_xml_writer() = default;

    // Writes text to the sink; a negative result means it was not written.
    virtual int write_text(const char *text) = 0;

    // The declaration line; the result of its write_text.
    int write_header();
    // Opens an element: a block (nonzero) holds elements, a leaf text.
    // attributes (may be null) follow the name unescaped.
    void write_tag(const char *name, int block, const char *attributes);
    // Closes the innermost open element; block must match its write_tag.
    // expected (may be null) is only checked.
    void end_tag(const char *expected, int block);
    // The text with '<', '>' and '&' written as entities.
    void write_string(const char *text);
    void write_int_element(const char *name, int value, const char *attributes);
    void write_string_element(const char *name, const char *text, const char *attributes);
    void write_empty_tag(const char *name, const char *attributes);
    // A byte block, 32 bytes a line as lower-case hex digit pairs.
    void write_cdata(const unsigned char *bytes, int count);
    void write_newline();

    // True once any write_text of this writer has failed: a saved file is
    // only good when this stays false.
    bool write_failed() const { return failed_; }

private:
    int emit(const char *text);
    void write_indentation();

    int depth_ = 0;
    xirr_xml_tag_stack stack_;
    bool failed_ = false;
};

#endif
