/*
 * Checks that speakable_line trims the ends of a line, turns runs of spaces, tabs and control
 * characters into single spaces, and returns an empty string for null, blank or rule-only lines
 * while keeping Latin-1 letters. Also checks that latin1_to_utf8 leaves ASCII alone and turns each
 * byte from 0x80 up into two UTF-8 bytes.
 */
#include "speech/speech_text.h"

#include <gtest/gtest.h>

TEST(speech_text, speakable_lines)
{
    const struct {
        const char *line;
        const char *spoken;
    } cases[] = {
        {"You are standing in a quiet glade.", "You are standing in a quiet glade."},
        {"  two   spaces\tand a tab  ", "two spaces and a tab"},
        {"bell\a and\rreturn", "bell and return"},
        {"", ""},
        {"     ", ""},
        {"=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=", ""},
        {"-------------------------------------------------------------------------", ""},
        {">look<", ">look<"},
        {"> 42 <", "> 42 <"},
        {"caf\xe9", "caf\xe9"},
        {"\xe9t\xe9", "\xe9t\xe9"},
        {"\xd7\xf7", ""},
        {nullptr, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(speakable_line(c.line), c.spoken) << (c.line ? c.line : "(null)");
}

TEST(speech_text, latin1_becomes_utf8)
{
    EXPECT_EQ(latin1_to_utf8("plain"), "plain");
    EXPECT_EQ(latin1_to_utf8("caf\xe9"), "caf\xc3\xa9");
    // 0xff becomes C3 BF and 0x80 becomes C2 80, the UTF-8 encodings of the code points with those
    // same values.
    EXPECT_EQ(latin1_to_utf8("\xff\x80"), "\xc3\xbf\xc2\x80");
}
