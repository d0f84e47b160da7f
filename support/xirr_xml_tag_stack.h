#ifndef SKIFF_SUPPORT_XIRR_XML_TAG_STACK_H
#define SKIFF_SUPPORT_XIRR_XML_TAG_STACK_H

#include <string>
#include <vector>

// The open elements of an XML reader or writer, innermost last.  A name is
// kept to its first 999 bytes; there is no depth limit.  One owner thread.
class xirr_xml_tag_stack {
public:
    static const int name_capacity = 1000;  // at most 999 bytes of a name

    void push(const char *name);
    // Removes the innermost entry into *name (when given); false when empty.
    bool pop(std::string *name);
    bool empty() const { return names_.empty(); }
    int depth() const { return static_cast<int>(names_.size()); }
    // The innermost name; empty text when nothing is open.
    const char *top() const { return names_.empty() ? "" : names_.back().c_str(); }

private:
    std::vector<std::string> names_;
};

#endif
