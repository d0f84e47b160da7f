/*
 * Keeps open element names in a vector; push stores at most 999 bytes of a name, null as empty,
 * and pop hands back the innermost.
 */
#include "support/xirr_xml_tag_stack.h"

#include <cstring>

void xirr_xml_tag_stack::push(const char *name)
{
    if (!name)
        name = "";
    names_.emplace_back(name, strnlen(name, name_capacity - 1));
}

bool xirr_xml_tag_stack::pop(std::string *name)
{
    if (names_.empty())
        return false;
    if (name)
        name->swap(names_.back());
    names_.pop_back();
    return true;
}
