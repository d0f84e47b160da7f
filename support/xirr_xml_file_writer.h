#ifndef SKIFF_SUPPORT_XIRR_XML_FILE_WRITER_H
#define SKIFF_SUPPORT_XIRR_XML_FILE_WRITER_H

#include <cstdio>

#include "support/xirr_xml_writer.h"

// An XML writer into an open stream, which the caller closes after the writer
// is gone.  A null handle is reported and every write then fails.  One owner
// thread.
class xirr_xml_file_writer : public xirr_xml_writer {
public:
    explicit xirr_xml_file_writer(FILE *file);

    // fprintf's result: the bytes written, or negative on failure.
    int write_text(const char *text) override;

private:
    FILE *file_;
};

#endif
