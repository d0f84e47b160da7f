#ifndef SKIFF_SUPPORT_XIRR_XML_STRING_WRITER_H
#define SKIFF_SUPPORT_XIRR_XML_STRING_WRITER_H

#include <string>

#include "support/xirr_xml_writer.h"

// An XML writer that collects the document in memory.  One owner thread.
class xirr_xml_string_writer : public xirr_xml_writer {
public:
    // The text's length.
    int write_text(const char *text) override;
    const std::string &text() const { return text_; }

private:
    std::string text_;
};

#endif
