/*
 * Turns element calls into indented XML text sent through write_text, and emit records any
 * negative result in failed_. write_tag pushes the name and raises depth_; end_tag lowers depth_
 * and pops the name, so each open needs one close, in reverse order. write_string escapes three
 * characters and batches all other bytes into runs. The element helpers join a leaf write_tag, its
 * content and a leaf end_tag.
 */
#include "support/xirr_xml_writer.h"

#include <cstdio>
#include <string>

#include "support/debug_log.h"

int xirr_xml_writer::emit(const char *text)
{
    int result = write_text(text);
    if (result < 0)
        failed_ = true;
    return result;
}

int xirr_xml_writer::write_header()
{
    return emit("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
}

void xirr_xml_writer::write_indentation()
{
    for (int i = 0; i < depth_; i++)
        emit("  ");
}

void xirr_xml_writer::write_tag(const char *name, int block, const char *attributes)
{
    if (!name) {
        // A null name pushes nothing and leaves depth_ unchanged, so no end_tag should follow it.
        xirr_report("Error in xirr_xml_writer::write_tag(), NULL tag.\n", 4);
        return;
    }
    stack_.push(name);
    write_indentation();
    emit("<");
    write_string(name);
    if (attributes) {
        emit(" ");
        emit(attributes);
    }
    emit(block ? ">\n" : ">");
    depth_++;
}

void xirr_xml_writer::end_tag(const char *expected, int block)
{
    // Lowered before indenting so a block's closing tag lines up with its opening tag.
    depth_--;
    if (block)
        write_indentation();
    emit("</");
    std::string name;
    if (!stack_.pop(&name)) {
        xirr_report("Error in xirr_xml_writer::end_tag(), tag stack empty.\n", 4);
        emit("_BOGUS_ENDING_TAG_");
    } else {
        if (expected && name != expected)
            xirr_report("Warning in xirr_xml_writer::end_tag(), tried to close wrong tag.\n", 64);
        write_string(name.c_str());
    }
    emit(">\n");
}

// Runs of bytes that need no escape go to the sink in one piece.
void xirr_xml_writer::write_string(const char *text)
{
    if (!text) {
        xirr_report("Error in xirr_xml_writer::write_string(), NULL data.\n", 4);
        return;
    }
    char run[256];
    size_t held = 0;
    for (const char *p = text;; p++) {
        const char *entity = *p == '<' ? "&lt;" : *p == '>' ? "&gt;" : *p == '&' ? "&amp;" : nullptr;
        // A run is flushed before an entity, at the terminator, or when 255 bytes fill it, keeping
        // the last byte for the terminator; for "a<b" this emits "a", "&lt;", then "b".
        if (entity || !*p || held == sizeof run - 1) {
            run[held] = 0;
            if (held)
                emit(run);
            held = 0;
        }
        if (!*p)
            break;
        if (entity)
            emit(entity);
        else
            run[held++] = *p;
    }
}

void xirr_xml_writer::write_int_element(const char *name, int value, const char *attributes)
{
    char digits[16];
    snprintf(digits, sizeof digits, "%d", value);
    write_tag(name, 0, attributes);
    emit(digits);
    end_tag(nullptr, 0);
}

void xirr_xml_writer::write_string_element(const char *name, const char *text, const char *attributes)
{
    write_tag(name, 0, attributes);
    write_string(text);
    end_tag(nullptr, 0);
}

void xirr_xml_writer::write_empty_tag(const char *name, const char *attributes)
{
    write_indentation();
    emit("<");
    write_string(name);
    if (attributes) {
        emit(" ");
        emit(attributes);
    }
    emit(" />\n");
}

void xirr_xml_writer::write_cdata(const unsigned char *bytes, int count)
{
    static const char hex[] = "0123456789abcdef";
    emit("<![CDATA[\n");
    for (int i = 0; bytes && i < count; i++) {
        // High nibble first, so byte 0xA5 becomes "a5".
        char pair[3] = {hex[bytes[i] >> 4], hex[bytes[i] & 15], 0};
        emit(pair);
        // A line break after every 32nd byte and after the last, so a 40-byte block gives lines of
        // 64 and 16 digits.
        if (i % 32 == 31 || i == count - 1)
            emit("\n");
    }
    emit("]]>\n");
}

void xirr_xml_writer::write_newline()
{
    emit("\n");
}
