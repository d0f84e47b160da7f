/*
 * Feeds the XML reader one byte at a time from a caller-owned stream; a null stream is reported
 * once and then reads as empty.
 */
#include "support/xirr_xml_file_reader.h"

#include "support/debug_log.h"

xirr_xml_file_reader::xirr_xml_file_reader(FILE *file) : file_(file)
{
    if (!file_)
        xirr_report("Error in xirr_xml_file_reader::xirr_xml_file_reader(), NULL file handle.", 1);
}

int xirr_xml_file_reader::read_byte()
{
    if (!file_)
        return -1;
    int c = fgetc(file_);
    return c == EOF ? -1 : c;
}
