#include <gtest/gtest.h>

#include <string>

#include "app/selection_text.h"

TEST(selection_text, utf8_and_latin1_become_the_clients_bytes)
{
    struct {
        const char *name;
        std::string in;
        selection_encoding encoding;
        std::string out;
    } cases[] = {
        {"ascii", "look north", selection_encoding::utf8, "look north"},
        {"e acute in utf-8", "caf\xc3\xa9", selection_encoding::utf8, "caf\xe9"},
        {"latin-1 top", "\xc3\xbf\xc2\xa0", selection_encoding::utf8, "\xff\xa0"},
        {"euro sign", "5\xe2\x82\xac", selection_encoding::utf8, "5?"},
        {"emoji", "a\xf0\x9f\x98\x80z", selection_encoding::utf8, "a?z"},
        {"stray continuation", "a\x80z", selection_encoding::utf8, "a?z"},
        {"cut sequence at end", "ab\xc3", selection_encoding::utf8, "ab?"},
        {"overlong slash", "\xc0\xaf", selection_encoding::utf8, "??"},
        {"surrogate", "\xed\xa0\x80", selection_encoding::utf8, "???"},
        {"lead without continuation", "\xc3z", selection_encoding::utf8, "?z"},
        {"string is latin-1", "caf\xe9", selection_encoding::latin1, "caf\xe9"},
        {"latin-1 utf-8 lookalike stays", "\xc3\xa9", selection_encoding::latin1, "\xc3\xa9"},
        {"newlines kept", "say hi\nsmile\n", selection_encoding::utf8, "say hi\nsmile\n"},
        {"ends at nul", std::string("ab\0cd", 5), selection_encoding::latin1, "ab"},
    };
    // The case name is streamed with each failure, so a broken row can be found without counting.
    for (auto &c : cases)
        EXPECT_EQ(c.out, selection_to_bytes(c.in.data(), c.in.size(), c.encoding)) << c.name;
    // A null pointer gives an empty result even when the length given is nonzero.
    EXPECT_EQ("", selection_to_bytes(nullptr, 4, selection_encoding::utf8));
}
