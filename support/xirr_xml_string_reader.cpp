/*
 * Returns the held bytes one at a time as 0 to 255, then -1 at the end.
 */
#include "support/xirr_xml_string_reader.h"

int xirr_xml_string_reader::read_byte()
{
    if (at_ >= bytes_.size())
        return -1;
    return static_cast<unsigned char>(bytes_[at_++]);
}
