/*
 * Tests the export of a render list as an HTML page or plain text: the colour class chosen for
 * each code and attribute, the page frame and escaping, empty input, the style sheet under another
 * palette, logs taken from a live display after a clear, and failed writes. The time zone is fixed
 * for a test so that the time in the page title is predictable. Render lists are either built by
 * hand or produced by a display fed ANSI text. Each result is compared with the fixed header and
 * footer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "tests/common/log_tail.h"
#include "tests/common/written_file.h"
#include "tests/text/text_fixture.h"
#include "text/log_export.h"
#include "text/text_context.h"

namespace {

// The local time zone, fixed for one test and put back afterwards.
class scoped_time_zone {
public:
    // Keeps the previous TZ, if there was one, so it can be put back; tzset makes the C library
    // read TZ again so local-time conversions use the new zone at once.
    explicit scoped_time_zone(const char *zone)
    {
        const char *old = getenv("TZ");
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~scoped_time_zone()
    {
        // An unset TZ is removed rather than set to an empty value, since the two can give
        // different local times.
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

// Runs a writer into a temporary file and gives back what it wrote.
// A render list built by hand from (text, code, flags) rows; each entry
// holds its text, as the recorder's do.
struct hand_list {
    explicit hand_list(std::vector<std::tuple<std::string, int, int>> rows)
    {
        xirr_render_list *previous = nullptr;
        for (const auto &row : rows) {
            const std::string &text = std::get<0>(row);
            // Each node gets a uint64_t array of (sizeof node + text size + 8) / 8 words. That is
            // at least one byte more than the node plus its text, so the text and its NUL fit past
            // the end of the struct at 8-byte alignment. Placement new builds the node there, and
            // memory owns the storage.
            memory.emplace_back(new uint64_t[(sizeof(xirr_render_list) + text.size() + 8) / 8]);
            auto *node = new (memory.back().get()) xirr_render_list;
            node->next = nullptr;
            node->length = static_cast<uint32_t>(text.size());
            node->code = static_cast<unsigned char>(std::get<1>(row));
            node->color_rgb = 0;
            node->flags = static_cast<unsigned char>(std::get<2>(row));
            memcpy(node->text, text.c_str(), text.size() + 1);
            // Links each node after the previous one, so the list keeps the order of the rows.
            if (previous)
                previous->next = node;
            previous = node;
        }
    }
    const xirr_render_list *head() const
    {
        // The first allocation holds the first node; an empty row list gives a null head.
        return memory.empty() ? nullptr : reinterpret_cast<const xirr_render_list *>(memory[0].get());
    }
    std::vector<std::unique_ptr<uint64_t[]>> memory;
};

// The exact start expected of every HTML page, with its fixed style sheet; the time in the title
// depends on the time zone, which the tests fix to UTC before writing.
const char page_header[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
    "<html>\n<head>\n<title>Veymoor Logfile - Sat Mar 16 14:05:09 2024</title>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\" >\n"
    "<style type=\"text/css\">\n"
    "body     {background-color:#000000}\n"
    ".dwhite  {color:#606060}\n"
    ".white   {color:#a0a0a0}\n"
    ".bwhite  {color:#ffffff}\n"
    ".dred    {color:#550000}\n"
    ".red     {color:#aa0000}\n"
    ".bred    {color:#ff5555}\n"
    ".dyellow {color:#774000}\n"
    ".yellow  {color:#aa8800}\n"
    ".byellow {color:#ffff55}\n"
    ".dgreen  {color:#005500}\n"
    ".green   {color:#00aa00}\n"
    ".bgreen  {color:#55ff55}\n"
    ".dcyan   {color:#008060}\n"
    ".cyan    {color:#0080aa}\n"
    ".bcyan   {color:#40ffff}\n"
    ".dblue   {color:#000088}\n"
    ".blue    {color:#0000cc}\n"
    ".bblue   {color:#5050ff}\n"
    ".dpurple {color:#550088}\n"
    ".purple  {color:#aa00cc}\n"
    ".bpurple {color:#ff40ff}\n"
    "</style>\n</head>\n<body><pre><tt>\n";
const char page_footer[] = "\n</tt></pre></body>\n</html>\n";
const time_t page_time = 1710597909;  // 2024-03-16 14:05:09 UTC

}  // namespace

// Codes are the ASCII digits of ANSI colours, and 0 counts as white. Flag 4 adds the b prefix,
// flag 8 the d prefix, and 12 gives b. Flags 2 and 16 leave the name unchanged.
TEST(log_export, class_of_every_colour_code_and_attribute)
{
    struct row {
        int code, flags;
        const char *name;
    } rows[] = {
        {0, 0, "white"},     {0x37, 4, "bwhite"},  {0, 8, "dwhite"},     {0x31, 4, "bred"},
        {0x31, 0, "red"},    {0x34, 8, "dblue"},   {0x32, 2, "green"},   {0x32, 16, "green"},
        {0x33, 4, "byellow"}, {0x35, 0, "purple"}, {0x36, 8, "dcyan"},   {0x36, 12, "bcyan"},
    };
    for (const row &r : rows)
        EXPECT_STREQ(render_get_html_color(r.code, r.flags), r.name) << r.code << " " << r.flags;
    log_tail log;
    // Code 0x30, 48 in decimal, has no class: the call returns "bogus" and logs the bad value.
    EXPECT_STREQ(render_get_html_color(0x30, 0), "bogus");
    EXPECT_EQ(log.text(), "error in render_get_html_color() - bad color '48'?\n");
}

TEST(log_export, html_page_is_the_header_one_span_per_entry_and_the_footer)
{
    scoped_time_zone utc("UTC0");
    // Adjacent entries of one class still get a span each; <, > and & are escaped, while double
    // quotes and bytes above 0x7f pass through unchanged.
    hand_list list({{"You see <a> & \"b\"\n", 0x31, 4}, {"same", 0x31, 4}, {"\xe9t\xe9", 0, 0}});
    std::string page = written([&](FILE *f) { return write_html_render_list(list.head(), f, page_time); });
    EXPECT_EQ(page, std::string(page_header) +
                        "<span class=\"bred\">You see &lt;a&gt; &amp; \"b\"\n</span>"
                        "<span class=\"bred\">same</span>"
                        "<span class=\"white\">\xe9t\xe9</span>" +
                        page_footer);
}

TEST(log_export, empty_list_gives_header_and_footer_or_an_empty_text)
{
    scoped_time_zone utc("UTC0");
    EXPECT_EQ(written([](FILE *f) { return write_html_render_list(nullptr, f, page_time); }),
              std::string(page_header) + page_footer);
    // The text writer adds no frame, so an empty list yields an empty file.
    EXPECT_EQ(written([](FILE *f) { return write_text_render_list(nullptr, f); }), "");
}

TEST(log_export, style_sheet_keeps_the_default_palette_whatever_is_chosen)
{
    scoped_time_zone utc("UTC0");
    text_context bright;
    // Choosing the bright palette for a context does not change the sheet written for an empty
    // list.
    set_ansi_palette(bright, 1);
    std::string page = written([](FILE *f) { return write_html_render_list(nullptr, f, page_time); });
    EXPECT_EQ(page, std::string(page_header) + page_footer);
    // Text written in the bright palette still gets the default's sheet.
    text_view_fixture f;
    xirr_ansi_display_core display(&f.view, bright);
    display.write_ansi_data("\x1b[31mred\n", 9);
    page = written([&](FILE *file) { return write_html_render_list(display.render_list(), file, page_time); });
    // Only the header is compared, since the body depends on the classes of the written text.
    EXPECT_EQ(page.compare(0, sizeof page_header - 1, page_header), 0);
}

TEST(log_export, display_log_includes_the_pending_run_and_starts_after_a_clear)
{
    text_view_fixture f;
    xirr_ansi_display_core display(&f.view);
    display.write_ansi_data("before the clear\n", 17);
    // Text written before clear_display is left out of both logs.
    display.clear_display();
    const char server[] = "\033[1m\033[31mHot & <red>\033[0m\n\033[2m\033[34mdim blue\033[5m\033[32m blink";
    display.write_ansi_data(server, sizeof server - 1);
    // The text log drops the escape codes but keeps " blink", which has no newline and is still
    // the pending run.
    EXPECT_EQ(written([&](FILE *file) { return write_text_log(display, file); }),
              "Hot & <red>\ndim blue blink");
    std::string page = written([&](FILE *file) { return write_html_log(display, file); });
    size_t body = page.find("<body><pre><tt>\n");
    ASSERT_NE(body, std::string::npos);
    // 16 is the length of the body line. Bold red gives bred, the reset makes the newline white,
    // dim blue gives dblue, and blink adds nothing to green.
    EXPECT_EQ(page.substr(body + 16),
              "<span class=\"bred\">Hot &amp; &lt;red&gt;</span><span class=\"white\">\n</span>"
              "<span class=\"dblue\">dim blue</span><span class=\"green\"> blink</span>" +
                  std::string(page_footer));
}

TEST(log_export, writers_report_a_failed_write)
{
    hand_list list({{"text", 0, 0}});
    // Every write to /dev/full fails. With no buffering the failure shows at the writers' own
    // writes rather than at fclose, so both writers must return false.
    FILE *full = fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    setvbuf(full, nullptr, _IONBF, 0);
    EXPECT_FALSE(write_html_render_list(list.head(), full, page_time));
    EXPECT_FALSE(write_text_render_list(list.head(), full));
    fclose(full);
}
