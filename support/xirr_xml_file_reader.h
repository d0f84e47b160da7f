#ifndef SKIFF_SUPPORT_XIRR_XML_FILE_READER_H
#define SKIFF_SUPPORT_XIRR_XML_FILE_READER_H

#include <cstdio>

#include "support/xirr_xml_reader.h"

// An XML reader over an open stream.  The caller opens the file (and may read
// a declaration line first), and closes it after the reader is gone.  A null
// handle is reported; such a reader is at its end at once.  One owner thread.
class xirr_xml_file_reader : public xirr_xml_reader {
public:
    explicit xirr_xml_file_reader(FILE *file);

    int read_byte() override;

private:
    FILE *file_;
};

#endif
