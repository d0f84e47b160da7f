#ifndef SKIFF_SUPPORT_XIRR_XML_STRING_READER_H
#define SKIFF_SUPPORT_XIRR_XML_STRING_READER_H

#include <cstddef>
#include <string>

#include "support/xirr_xml_reader.h"

// An XML reader over bytes held in memory (a copy is kept).  One owner
// thread.
class xirr_xml_string_reader : public xirr_xml_reader {
public:
    explicit xirr_xml_string_reader(const std::string &bytes) : bytes_(bytes) {}

    int read_byte() override;
    // Bytes not yet read.
    size_t remaining() const { return bytes_.size() - at_; }

private:
    std::string bytes_;
    size_t at_ = 0;
};

#endif
