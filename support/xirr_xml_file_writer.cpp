/*
 * Passes XML text unchanged to a caller-owned stream; with a null stream the constructor reports
 * it and every write returns -1.
 */
#include "support/xirr_xml_file_writer.h"

#include "support/debug_log.h"

xirr_xml_file_writer::xirr_xml_file_writer(FILE *file) : file_(file)
{
    if (!file_)
        xirr_report("Error in xirr_xml_file_writer::xirr_xml_file_writer(), NULL file handle.\n", 1);
}

int xirr_xml_file_writer::write_text(const char *text)
{
    if (!file_)
        return -1;
    return fprintf(file_, "%s", text);
}
