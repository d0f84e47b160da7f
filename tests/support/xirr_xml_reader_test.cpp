/*
 * Exercises the XML reader through its string-backed and file-backed variants: tags, leaf text,
 * raw text, integers, skipped elements, hex byte blocks and the declaration check, plus how it
 * copes with truncated, damaged and binary input. Each test opens an element with read_tag, then
 * consumes its content with read_data, read_raw_data, read_cdata or skip_data, which also consume
 * the closing tag, so depth() returns to 0. Warnings are checked by scanning captured log output
 * with log_tail, or with reported_with_category, which runs a callable and checks the message
 * against an expected category number. read_leaves drives the common tag-then-text loop until
 * read_tag answers 0.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "support/files.h"
#include "support/xirr_xml_file_reader.h"
#include "support/xirr_xml_string_reader.h"
#include "tests/common/log_tail.h"
#include "tests/common/report_category.h"

namespace {

// The declaration line the writer emits. It is the first accepted case for check_xml_header_string
// and the first line of the temporary file.
const char declaration[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

// Reads every leaf of one block element as text: "name=value;" per leaf,
// "name=!;" for a leaf whose text could not be read.
std::string read_leaves(xirr_xml_reader &reader)
{
    std::string got;
    char tag[1000];
    char text[1000];
    // read_tag answers 0 once the enclosing block's closing tag is met or the input ends, which is
    // what stops the loop at the end of one block.
    while (reader.read_tag(tag, sizeof tag)) {
        got += tag;
        // read_data also consumes the leaf's closing tag, so the next read_tag sees the following
        // sibling. On failure the loop still moves on, and '!' records which leaf was unreadable.
        got += reader.read_data(text, sizeof text) ? std::string("=") + text + ";" : std::string("=!;");
    }
    return got;
}

}  // namespace

TEST(xirr_xml_reader, reads_a_written_document_and_its_entities)
{
    xirr_xml_string_reader reader(
        "<system_config_list>\n"
        "  <uuid>DFLT0123</uuid>\n"
        "  <text>&lt;b&gt; &amp; &quot;x&quot;</text>\n"
        "</system_config_list>\n\n");
    char tag[100];
    ASSERT_EQ(reader.read_tag(tag, sizeof tag), 1);
    EXPECT_STREQ(tag, "system_config_list");
    log_tail log;
    // &lt;, &gt; and &amp; become their bytes, but &quot; is left as written and logged as an
    // unknown conversion.
    EXPECT_EQ(read_leaves(reader), "uuid=DFLT0123;text=<b> & &quot;x&quot;;");
    EXPECT_TRUE(log.contains("Warning in xirr_xml_reader::compact_string(), unknown '&' conversion found?\n"));
    // read_leaves consumed </system_config_list>, so no level is open any more.
    EXPECT_EQ(reader.depth(), 0);
    EXPECT_EQ(reader.read_tag(tag, sizeof tag), 0);  // the empty line, then the end
}

// A byte outside 32..126 makes the text unreadable: that element keeps its
// default, the following siblings are still read, and the enclosing
// element's closing tag reports the left-over entry and ends its level.
TEST(xirr_xml_reader, rejected_byte_keeps_default_and_the_level_still_ends)
{
    // A high byte, an embedded newline and a tab: each is outside 32..126.
    for (const char *bad : {"caf\xe9", "two\nlines", "tab\there"}) {
        // The <next> element after </root> proves that reading resumes at the top level once the
        // damaged block has ended.
        xirr_xml_string_reader reader(std::string("<root><a>") + bad + "</a><b>2</b></root><next>3</next>");
        char tag[100];
        ASSERT_EQ(reader.read_tag(tag, sizeof tag), 1);
        log_tail log;
        EXPECT_EQ(read_leaves(reader), "a=!;b=2;") << bad;
        // a=! leaves a's entry on the stack, so </root> is compared against 'a'. The mismatch is
        // logged, but the entry is popped, and the second read_leaves starts fresh at depth 0.
        EXPECT_TRUE(log.contains("popped tag 'root' did not match expected tag 'a'.")) << log.text();
        EXPECT_EQ(read_leaves(reader), "next=3;") << bad;
    }
}

TEST(xirr_xml_reader, raw_text_keeps_every_byte_but_brackets)
{
    xirr_xml_string_reader reader("<name>Ca\xe9l de &lt;Ur&gt;\t1</name><n>x</n>");
    char tag[100], text[100];
    ASSERT_EQ(reader.read_tag(tag, sizeof tag), 1);
    // Unlike read_data, the raw read keeps the high byte and the tab, still turns &lt; and &gt;
    // into brackets, and consumes </name>.
    ASSERT_EQ(reader.read_raw_data(text, sizeof text), 1);
    EXPECT_STREQ(text, "Ca\xe9l de <Ur>\t1");
    EXPECT_EQ(reader.depth(), 0);
}

TEST(xirr_xml_reader, long_text_and_long_tag_are_cut_and_still_closed)
{
    std::string value(50, 'v');
    xirr_xml_string_reader reader("<a>" + value + "</a><b>1</b>");
    // 11 bytes hold 10 characters plus the terminator. The 50-character value is cut to 10, but
    // everything up to </a> is still consumed, so <b> is read next.
    char tag[100], text[11];
    ASSERT_EQ(reader.read_tag(tag, sizeof tag), 1);
    ASSERT_EQ(reader.read_data(text, sizeof text), 1);
    EXPECT_EQ(std::string(text), std::string(10, 'v'));
    EXPECT_EQ(reader.depth(), 0);
    ASSERT_EQ(reader.read_tag(tag, sizeof tag), 1);
    EXPECT_STREQ(tag, "b");

    // The stack keeps 999 bytes of a 1200-byte name, so its full closing tag
    // mismatches; the entry is popped all the same.
    std::string name(1200, 'n');
    xirr_xml_string_reader long_tag("<" + name + ">x</" + name + ">");
    // The 2000-byte buffer holds the whole 1200-byte name, so only the stack's copy is cut.
    std::string big(2000, 0);
    ASSERT_EQ(long_tag.read_tag(&big[0], 2000), 1);
    log_tail log;
    ASSERT_EQ(long_tag.read_data(text, sizeof text), 1);
    EXPECT_TRUE(log.contains("did not match expected tag '" + std::string(999, 'n') + "'."));
    EXPECT_EQ(long_tag.depth(), 0);
}

TEST(xirr_xml_reader, integers)
{
    struct {
        const char *text;
        int result;
        int value;  // 77 is the value held before
    } cases[] = {
        {"42", 1, 42}, {"-7", 1, -7}, {"+5", 1, 5}, {"+a", 1, 0}, {"12ab", 1, 12},
        {"-a", 0, 77}, {"abc", 0, 77}, {"", 0, 77}, {" 3", 0, 77},
    };
    for (auto &c : cases) {
        // The trailing <next> ensures there is input after the closing tag, so consuming </n> is
        // what is tested.
        xirr_xml_string_reader reader(std::string("<n>") + c.text + "</n><next>");
        char tag[100];
        int value = 77;
        ASSERT_EQ(reader.read_tag(tag, sizeof tag), 1);
        EXPECT_EQ(reader.read_data(&value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(reader.depth(), 0) << c.text;  // the closing tag is consumed
    }
    // The reader is built inside the lambda because reported_with_category runs a callable. "-q"
    // is one of the rejected forms and yields the non-number warning.
    auto read_letters = [] {
        xirr_xml_string_reader reader("<n>-q</n>");
        char tag[10];
        int value = 0;
        reader.read_tag(tag, sizeof tag);
        reader.read_data(&value);
    };
    EXPECT_TRUE(reported_with_category(read_letters, "Warning in xirr_xml_reader::read_data(int) - got non-number'-q'.\n", 64));
}

TEST(xirr_xml_reader, skip_data_passes_over_a_whole_element)
{
    // The skipped element contains a stray '>', a control byte and a high byte, a nested element
    // whose name ends in a slash, and a comment. None of these may end the skip; only </skipped>
    // does.
    xirr_xml_string_reader reader(
        "<skipped><inner>te>xt \x01\xff<deeper/ ></deeper/ ><!-- note --></inner>junk</skipped><kept>1</kept>");
    char tag[100];
    ASSERT_EQ(reader.read_tag(tag, sizeof tag), 1);
    EXPECT_EQ(reader.skip_data(), 1);
    EXPECT_EQ(reader.depth(), 0);
    EXPECT_EQ(read_leaves(reader), "kept=1;");
}

TEST(xirr_xml_reader, declarations)
{
    struct {
        const char *line;
        int ok;
        const char *report;  // the end of the warning
    } cases[] = {
        {declaration, 1, nullptr},
        {"<?XML version=\"9\" encoding=\"whatever\" ?>", 1, nullptr},
        {"<?xml encoding=\"x\"  version = \"1\"?>", 1, nullptr},
        {"<xml version=\"1\" encoding=\"x\"?>", 0, "missing opening '<?xml' tag."},
        {"<?xml version=\"1.0\"?>", 0, "didn't get encoding."},
        {"<?xml encoding=\"x\"?>", 0, "didn't get version."},
        {"<?xml ?>", 0, "didn't get either version or encoding."},
        {"<?xml version \"1\" encoding=\"x\"?>", 0, "'version' tag found, but no version."},
        {"<?xml version=1 encoding=\"x\"?>", 0, "'version' tag found, but no opening version quote."},
        {"<?xml version=\"1 encoding=x?>", 0, "'version' tag found, but no closing version quote."},
        {"<?xml version=\"1\" encoding \"x\"?>", 0, "'encoding' tag found, but no encoding."},
        {"<?xml version=\"1\" encoding=x?>", 0, "'encoding' tag found, but no opening encoding quote."},
        {"<?xml version=\"1\" encoding=\"x?>", 0, "'encoding' tag found, but no closing encoding quote."},
        {"<?xml version=\"1\" standalone=\"yes\" encoding=\"x\"?>", 0, "unknown tag found."},
        {"\x01\xfe\x80", 0, "missing opening '<?xml' tag."},
    };
    for (auto &c : cases) {
        // Starting at -1 makes the comparison fail if the check never ran.
        int ok = -1;
        auto check = [&] { ok = xirr_xml_reader::check_xml_header_string(c.line); };
        // Lines expected to fail must report the quoted warning. Accepted lines are simply run.
        if (c.report)
            EXPECT_TRUE(reported_with_category(
                check, std::string("Warning in xirr_xml_reader::check_xml_header_string(), ") + c.report + "\n", 128))
                << c.line;
        else
            check();
        EXPECT_EQ(ok, c.ok) << c.line;
    }
}

// Damaged files: the reader never loops, never reads out of bounds, and what
// it can still read it reads.
TEST(xirr_xml_reader, survives_extra_closing_tags_truncation_and_junk)
{
    // Closing tags that have no open element are passed over at the top level.
    xirr_xml_string_reader extra("</stray></more><a>1</a>");
    EXPECT_EQ(read_leaves(extra), "a=1;");

    // "<b>2" has no closing tag. The reader hits the end of input, reports it, and b's text counts
    // as unreadable.
    xirr_xml_string_reader truncated("<root><a>1</a><b>2");
    char tag[100];
    ASSERT_EQ(truncated.read_tag(tag, sizeof tag), 1);
    log_tail log;
    EXPECT_EQ(read_leaves(truncated), "a=1;b=!;");
    EXPECT_TRUE(log.contains("Warning in xirr_xml_reader::read_block(), file corruption - got EOF before trailing "
                             "bracket.\n"));
    EXPECT_EQ(truncated.read_tag(tag, sizeof tag), 0);

    std::string junk;
    // 4096 bytes of arithmetic junk. The same every run, so a failure can be reproduced.
    for (int i = 0; i < 4096; i++)
        junk += static_cast<char>((i * 7919) >> 3);
    xirr_xml_string_reader binary(junk);
    int reads = 0;
    // Loop while tags are still found or bytes remain. Any element the junk opens is skipped
    // whole.
    while (binary.read_tag(tag, sizeof tag) || binary.remaining() > 0) {
        if (binary.depth() > 0)
            binary.skip_data();
        // More than 5000 passes over 4096 bytes would mean the reader stopped advancing.
        ASSERT_LT(++reads, 5000);
    }
}

TEST(xirr_xml_reader, byte_block)
{
    // Hex pairs sit on lines inside a CDATA section, and letters may be in either case. The pair
    // "zz" yields no byte, so "00ff7A" and "10" give 4 bytes.
    xirr_xml_string_reader reader("<data>\n<![CDATA[\n00ff7A\nzz10\n]]>\n</data><after>1</after>");
    char tag[100];
    unsigned char bytes[8] = {0};
    ASSERT_EQ(reader.read_tag(tag, sizeof tag), 1);
    ASSERT_EQ(reader.read_cdata(bytes, sizeof bytes), 4);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0xff);
    EXPECT_EQ(bytes[2], 0x7a);
    EXPECT_EQ(bytes[3], 0x10);
    EXPECT_EQ(read_leaves(reader), "after=1;");

    xirr_xml_string_reader cut("<data><![CDATA[010203]]></data>");
    ASSERT_EQ(cut.read_tag(tag, sizeof tag), 1);
    // With room for 2 bytes, the third pair is dropped, but ]]> and </data> are still consumed.
    EXPECT_EQ(cut.read_cdata(bytes, 2), 2);
    EXPECT_EQ(cut.depth(), 0);

    xirr_xml_string_reader no_header("<data><![XDATA[01]]></data>");
    ASSERT_EQ(no_header.read_tag(tag, sizeof tag), 1);
    log_tail log;
    // A section header other than ![CDATA[ yields 0 bytes and a warning.
    EXPECT_EQ(no_header.read_cdata(bytes, sizeof bytes), 0);
    EXPECT_TRUE(log.contains("Warning in xirr_xml_reader::read_cdata(), did not get ![CDATA[ header.\n"));
}

TEST(xirr_xml_reader, messages_and_their_categories)
{
    // A one-byte buffer holds only the terminator, so it is too small for any tag or text.
    char tag[100], small[1];
    int *null_int = nullptr;
    struct {
        const char *input;
        std::function<void(xirr_xml_reader &)> step;
        const char *text;
        int category;
    } cases[] = {
        {"<a>", [&](xirr_xml_reader &r) { r.read_tag(nullptr, 10); }, "Error in xirr_xml_reader::read_tag(), NULL dest?", 4},
        {"<a>", [&](xirr_xml_reader &r) { r.read_tag(small, 1); }, "Error in xirr_xml_reader::read_tag(), dest is too small?", 4},
        {"<a>x</a>", [&](xirr_xml_reader &r) { r.read_tag(tag, 100); r.read_data(nullptr, 10); },
         "Error in xirr_xml_reader::read_data(char[]), NULL dest?", 4},
        {"<a>x</a>", [&](xirr_xml_reader &r) { r.read_tag(tag, 100); r.read_data(small, 1); },
         "Error in xirr_xml_reader::read_data(char[]), dest is too small?", 4},
        {"<a>x</a>", [&](xirr_xml_reader &r) { r.read_tag(tag, 100); r.read_data(null_int); },
         "Error in xirr_xml_reader::read_data(int), NULL dest?", 4},
        {"<a>x</a>", [&](xirr_xml_reader &r) { r.read_cdata(nullptr, 10); }, "Error in xirr_xml_reader::read_cdata(), NULL dest?", 4},
        {"<a>x</a>", [&](xirr_xml_reader &r) { r.skip_data(); },
         "Error in xirr_xml_reader::skip_data() - you must read at least the opening tag before skipping data.", 4},
        {"<a<b>", [&](xirr_xml_reader &r) { r.read_tag(tag, 100); }, "Warning in xirr_xml_reader::read_block(), got second open bracket?", 64},
        {"<a>x>y</a>", [&](xirr_xml_reader &r) { r.read_tag(tag, 100); r.read_data(tag, 100); },
         "Warning in xirr_xml_reader::read_block(), got second closing bracket?", 64},
        {"<a>x<b>", [&](xirr_xml_reader &r) { r.read_tag(tag, 100); r.read_data(tag, 100); },
         "Warning in xirr_xml_reader::pop_stack_entry() - got bad closing tag 'b'?", 64},
        {"<a>x>y<b></b></a>", [&](xirr_xml_reader &r) { r.read_tag(tag, 100); r.skip_data(); },
         "Warning in xirr_xml_reader::skip_chunk(), got closing bracket?", 64},
        {"<a>xy", [&](xirr_xml_reader &r) { r.read_tag(tag, 100); r.skip_data(); },
         "Warning in xirr_xml_reader::skip_data() - unable to read chunk?", 64},
        {"<a><b\x01></a>", [&](xirr_xml_reader &r) { r.read_tag(tag, 100); r.skip_data(); },
         "Warning in xirr_xml_reader::skip_data() - unable to read block?", 64},
    };
    for (auto &c : cases) {
        auto run = [&] {
            xirr_xml_string_reader reader(c.input);
            c.step(reader);
        };
        EXPECT_TRUE(reported_with_category(run, std::string(c.text) + "\n", c.category)) << c.text;
    }
    // A file reader built on a null handle reports the error, and read_byte then answers -1.
    EXPECT_TRUE(reported_with_category([] { xirr_xml_file_reader r(nullptr); EXPECT_EQ(r.read_byte(), -1); },
                                       "Error in xirr_xml_file_reader::xirr_xml_file_reader(), NULL file handle.\n", 1));
}

TEST(xirr_xml_reader, file_reader_continues_after_the_declaration_line)
{
    FILE *file = tmpfile();
    ASSERT_NE(file, nullptr);
    fprintf(file, "%s\n<system_config_list>\n  <uuid>u1</uuid>\n</system_config_list>\n\n", declaration);
    rewind(file);
    char line[10000];
    // fget_line consumes the declaration line, leaving the file positioned at the start of the
    // second line.
    ASSERT_GT(fget_line(file, line, sizeof line), 0);
    EXPECT_EQ(xirr_xml_reader::check_xml_header_string(line), 1);
    {
        // The reader starts at the file's current position, so it sees only the element after the
        // declaration.
        xirr_xml_file_reader reader(file);
        char tag[100];
        ASSERT_EQ(reader.read_tag(tag, sizeof tag), 1);
        EXPECT_EQ(read_leaves(reader), "uuid=u1;");
    }
    // The reader's scope has already ended, so the reader is gone before the handle is closed.
    fclose(file);
}
