/*
 * Tests tagged_stream_parser by feeding it byte strings and recording each sink callback as a
 * short event string: "T:" for text, "R:name|payload|length" for records, and markers for the bell
 * and the input modes. The main claim is that results do not depend on how the stream is cut into
 * reads. Each script is also parsed split at every byte and one byte at a time, and random streams
 * are fed in random pieces; all results are compared after bells are moved to the end and
 * neighbouring text is merged. Warnings go to standard output, which tests capture, and
 * debug_level_guard sets the global debug level and restores it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "protocol/tagged_stream_parser.h"
#include "support/debug_log.h"

namespace {

// Records what the parser reports as one line per event; adjacent text runs
// are merged, since where a run ends depends on how the stream was cut.
struct recording_sink : tagged_stream_sink {
    // Merged text, so event lists compare equal no matter where the parser cut its runs.
    std::vector<std::string> events;
    // Unmerged, so each run's own length stays visible for the 2560-byte limit tests.
    std::vector<int> run_lengths;
    // Counts of begin_chunk and end_chunk calls, which the tests expect to match the number of
    // non-empty process_socket_data calls.
    int chunks_begun = 0;
    int chunks_ended = 0;

    void begin_chunk() override { ++chunks_begun; }
    void end_chunk() override { ++chunks_ended; }
    void text_run(const char *data, int length) override
    {
        run_lengths.push_back(length);
        std::string text(data, length);
        // Text joins the previous event only when that event is also text; a record, bell or mode
        // marker in between starts a new event.
        if (!events.empty() && events.back().compare(0, 2, "T:") == 0)
            events.back() += text;
        else
            events.push_back("T:" + text);
    }
    void process_tagged_data(const char *name, const char *payload, int length) override
    {
        // The length is recorded as well, so a dropped CR inside a payload shows up in the count.
        events.push_back("R:" + std::string(name) + "|" + std::string(payload, length) + "|" +
                         std::to_string(length));
    }
    void ring_bell() override { events.push_back("BEL"); }
    void set_hidden_input() override { events.push_back("HIDDEN"); }
    void set_normal_input() override { events.push_back("NORMAL"); }
};

std::vector<std::string> parse_whole(const std::string &input)
{
    recording_sink sink;
    tagged_stream_parser parser(&sink);
    parser.process_socket_data(input.data(), static_cast<int>(input.size()));
    return sink.events;
}

struct debug_level_guard {
    // The member initializer runs before the constructor body, so saved holds the old level; the
    // destructor restores it even when an ASSERT returns early.
    int saved = debug_level;
    explicit debug_level_guard(int level) { debug_level = level; }
    ~debug_level_guard() { debug_level = saved; }
};

// A chunk's end hands on the run, so a bell may land after text that came
// before it; bells are compared by count and the text around them merged.
std::vector<std::string> bells_to_end(const std::vector<std::string> &events)
{
    std::vector<std::string> out;
    int bells = 0;
    for (const std::string &e : events) {
        // For example, {"T:ab", "BEL", "T:cd"} becomes {"T:abcd", "BEL"}: the bell is counted,
        // "T:cd" joins "T:ab", and one "BEL" is appended at the end.
        if (e == "BEL")
            ++bells;
        else if (!out.empty() && e.compare(0, 2, "T:") == 0 && out.back().compare(0, 2, "T:") == 0)
            out.back() += e.substr(2);
        else
            out.push_back(e);
    }
    out.insert(out.end(), bells, "BEL");
    return out;
}

// The same input fed in two pieces cut at every byte boundary, and one byte
// at a time, must give the same events as in one piece.
void expect_same_at_every_split(const std::string &input, const std::vector<std::string> &whole)
{
    // Without this guard, each split run would print its warnings again, once for every cut.
    debug_level_guard quiet(0);  // the split runs would repeat every warning
    std::vector<std::string> expected = bells_to_end(whole);
    // Cuts run from 1 to size - 1, so both pieces are always non-empty.
    for (size_t cut = 1; cut < input.size(); ++cut) {
        recording_sink sink;
        tagged_stream_parser parser(&sink);
        parser.process_socket_data(input.data(), static_cast<int>(cut));
        parser.process_socket_data(input.data() + cut, static_cast<int>(input.size() - cut));
        ASSERT_EQ(bells_to_end(sink.events), expected) << "cut at byte " << cut;
    }
    recording_sink sink;
    tagged_stream_parser parser(&sink);
    for (char c : input)
        parser.process_socket_data(&c, 1);
    EXPECT_EQ(bells_to_end(sink.events), expected) << "byte by byte";
}

struct script {
    const char *title;
    std::string input;
    std::vector<std::string> events;
    std::vector<std::string> warnings;  // texts the debug output must hold
};

std::string repeat(char c, int n) { return std::string(n, c); }

std::vector<script> scripts()
{
    std::string name63 = repeat('n', 63);
    std::string name64 = repeat('n', 64);
    std::string payload14999 = repeat('a', 14999);
    // Cases sit on both sides of the size limits: a 63-character name still makes a record while
    // 64 is reported as too long, and a 14999-byte payload passes while one more byte discards the
    // record.
    return {
        {"record", ";sgroup;1 2 3;egroup;", {"R:group|1 2 3|5"}, {}},
        {"double semicolon", "a;;b", {"T:a;b"}, {}},
        {"text tag", ";tcombat;", {"R:combat||0"}, {}},
        {"lone semicolon", ";x", {"T:;x"},
         {"Warning in xirr_mw::process_socket_data(), semicolon found?\n",
          "Current string data ->;x<-\n"}},
        {"upper-case tag letter is text", ";Sx", {"T:;Sx"}, {"semicolon found?"}},
        {"text around records", "hello;tx;world;sy;1;ey;!",
         {"T:hello", "R:x||0", "T:world", "R:y|1|1", "T:!"}, {}},
        {"dont echo", "a\xff\xfe\x01" "b", {"T:a\n", "HIDDEN", "T:b"}, {}},
        {"do echo", "\xff\xfd\x01", {"NORMAL"}, {}},
        {"will echo, wont echo, other option, other command, double IAC",
         "a\xff\xfb\x01" "b\xff\xfc\x01" "c\xff\xfe\x02" "d\xff\xf1" "e\xff\xff" "f",
         {"T:abcdef"}, {}},
        {"bell rings before the text in front of it", "ab\x07" "cd", {"BEL", "T:abcd"}, {}},
        {"CR dropped in payloads, kept in text", "a\r\n;sp;x\r\ny;ep;",
         {"T:a\r\n", "R:p|x\ny|3"}, {}},
        {"empty name", ";s;p;e;", {"R:|p|1"}, {"end tag '' without start tag"}},
        {"end name mismatch", ";sfoo;x;ebar;", {"R:foo|x|1"},
         {"Warning xirr_mw::process_socket_data(), ske tag 'bar' does not match sks tag 'foo'.\n"}},
        {"double start", ";sa;x;sb;y;eb;", {"R:a|x|1", "R:b|y|1"},
         {"Warning in xirr_mw::process_socket_data(), double start tags?  Previous was 'a'.\n"}},
        {"stray end tag", ";ex;", {}, {"end tag '' without start tag",
                                       "ske tag 'x' does not match sks tag ''"}},
        {"semicolon after payload", ";sa;x;y", {"R:a|x|1", "T:;y"}, {"semicolon found?"}},
        {"name of 63", ";s" + name63 + ";v;e" + name63 + ";", {"R:" + name63 + "|v|1"}, {}},
        {"start name of 64 abandons the record", ";s" + name64 + ";v;en;", {"T:;v"},
         {"sks tag '" + name64 + "' too long?", "semicolon found?",
          "ske tag 'n' does not match sks tag ''"}},
        {"text tag name of 64", ";t" + name64 + "x;", {"T:x"}, {"skt tag '" + name64 + "' too long?"}},
        {"end name of 64", ";sq;v;e" + name64 + "z;", {"R:q|v|1", "T:z"},
         {"ske tag '" + name64 + "' too long?"}},
        {"payload of 14999", ";sp;" + payload14999 + ";ep;", {"R:p|" + payload14999 + "|14999"}, {}},
        {"payload of 15000 is discarded", ";sp;" + payload14999 + "abc;ep;", {"T:bc"},
         {"Warning in xirr_mw::process_socket_data(), tagged data was too long, discarding.\n"}},
    };
}

}  // namespace

TEST(tagged_stream_parser, byte_scripts_give_the_same_events_at_every_split)
{
    for (const script &s : scripts()) {
        SCOPED_TRACE(s.title);
        // Stdout is captured around the whole parse only, because the split runs below use level 0
        // and print nothing.
        testing::internal::CaptureStdout();
        std::vector<std::string> events = parse_whole(s.input);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(events, s.events);
        for (const std::string &w : s.warnings)
            EXPECT_NE(out.find(w), std::string::npos) << "missing warning: " << w << "\ngot:\n" << out;
        // A script that lists no warnings must print nothing at all.
        if (s.warnings.empty()) {
            EXPECT_EQ(out, "");
        }
        expect_same_at_every_split(s.input, s.events);
    }
}

TEST(tagged_stream_parser, group_record_split_over_three_reads)
{
    recording_sink sink;
    tagged_stream_parser parser(&sink);
    // Each read begins and ends its own chunk, yet a record spread over all three arrives as one
    // event.
    for (const char *piece : {";sgr", "oup;1 2", " 3;egroup;"})
        parser.process_socket_data(piece, static_cast<int>(strlen(piece)));
    EXPECT_EQ(sink.events, std::vector<std::string>{"R:group|1 2 3|5"});
    EXPECT_EQ(sink.chunks_begun, 3);
    EXPECT_EQ(sink.chunks_ended, 3);
}

TEST(tagged_stream_parser, runs_are_handed_on_at_2560_bytes_and_at_chunk_end)
{
    recording_sink sink;
    tagged_stream_parser parser(&sink);
    std::string text = repeat('x', 6000);
    parser.process_socket_data(text.data(), 6000);
    // 6000 bytes of text make two full 2560-byte runs and a rest of 880, handed on at the end of
    // the chunk.
    EXPECT_EQ(sink.run_lengths, (std::vector<int>{2560, 2560, 880}));

    // A bell does not cut the run; a telnet command does.
    sink.run_lengths.clear();
    std::string mixed = repeat('y', 2000) + "\x07" + repeat('y', 1000) + "\xff\xfb\x05" + "zz";
    parser.process_socket_data(mixed.data(), static_cast<int>(mixed.size()));
    // 2000 + 1000 text bytes around the bell give 3000; the run is cut at 2560, leaving 440 before
    // the telnet command, and then "zz" makes a run of 2.
    EXPECT_EQ(sink.run_lengths, (std::vector<int>{2560, 440, 2}));
}

TEST(tagged_stream_parser, reset_drops_a_half_read_record)
{
    recording_sink sink;
    tagged_stream_parser parser(&sink);
    parser.process_socket_data(";sgro", 5);
    // After ";sgro" the parser is still reading a start name.
    EXPECT_EQ(parser.state(), tagged_stream_parser::START_NAME);
    parser.reset();
    EXPECT_EQ(parser.state(), tagged_stream_parser::TEXT);
    EXPECT_STREQ(parser.start_name(), "");
    // After the reset, "up" is plain text, and ";egroup;" is a stray end tag that is logged and
    // consumed.
    parser.process_socket_data("up;1;egroup;", 12);
    EXPECT_EQ(sink.events, std::vector<std::string>{"T:up;1"});  // then a stray end tag
    // A null buffer and a zero length both begin no chunk, so the count stays at the two real
    // reads.
    parser.process_socket_data(nullptr, 5);
    parser.process_socket_data("x", 0);
    EXPECT_EQ(sink.chunks_begun, 2);
}

// A record handler may print a client message, which resets the parser.
TEST(tagged_stream_parser, handler_may_reset_the_parser)
{
    struct resetting_sink : recording_sink {
        tagged_stream_parser *parser = nullptr;
        void process_tagged_data(const char *name, const char *payload, int length) override
        {
            parser->reset();
            recording_sink::process_tagged_data(name, payload, length);
        }
    } sink;
    tagged_stream_parser parser(&sink);
    sink.parser = &parser;
    debug_level_guard quiet(0);
    // Records come from a text tag, a start/end pair, and a start with ";;" after its payload;
    // each handler resets the parser in the middle of its record.
    std::string input = ";tq;abc;sname;v;ename;def;sb;w;;x";
    parser.process_socket_data(input.data(), static_cast<int>(input.size()));
    // The end tag after a reset is still consumed (only logged), never shown;
    // a ';' that follows the payload's ';' is text as usual.
    EXPECT_EQ(sink.events,
              (std::vector<std::string>{"R:q||0", "T:abc", "R:name|v|1", "T:def", "R:b|w|1", "T:;x"}));
    EXPECT_EQ(parser.state(), tagged_stream_parser::TEXT);
}

TEST(tagged_stream_parser, warnings_only_from_debug_level_2)
{
    for (int level : {1, 3}) {
        debug_level_guard at(level);
        testing::internal::CaptureStdout();
        parse_whole(";x;sa;b;sc;d;ee;;s" + repeat('n', 64));
        std::string out = testing::internal::GetCapturedStdout();
        // At level 1 nothing says "Warning"; at level 3 the first warning in the output begins
        // "Warning in".
        EXPECT_EQ(out.find("Warning"), level > 1 ? out.find("Warning in") : std::string::npos) << level;
        if (level > 1) {
            for (const char *w : {"semicolon found?", "double start tags?", "does not match", "too long?"})
                EXPECT_NE(out.find(w), std::string::npos) << w;
        }
    }
}

// Random streams rich in the bytes that matter, cut at random places, give
// the same events as in one piece.
TEST(tagged_stream_parser, random_streams_are_independent_of_the_cuts)
{
    debug_level_guard quiet(0);
    static const char alphabet[] = {';', ';', ';', 's', 'e', 't', 'a', 'b', '\r', '\n', '\x07',
                                    '\xff', '\xfe', '\xfd', '\x01', '\0'};
    // A fixed seed for this small linear congruential generator makes every round reproducible.
    unsigned seed = 2024;
    auto next = [&seed](unsigned n) { seed = seed * 1103515245u + 12345u; return (seed >> 16) % n; };
    for (int round = 0; round < 300; ++round) {
        std::string input;
        // Stream lengths range from 1 to 3000 bytes.
        int length = 1 + next(3000);
        for (int i = 0; i < length; ++i)
            input += next(4) == 0 ? static_cast<char>(next(256)) : alphabet[next(sizeof(alphabet))];
        std::vector<std::string> whole = bells_to_end(parse_whole(input));

        recording_sink sink;
        tagged_stream_parser parser(&sink);
        for (size_t at = 0; at < input.size();) {
            // Pieces are 1 to 40 bytes long, and the last one is trimmed to what remains.
            size_t n = std::min<size_t>(1 + next(40), input.size() - at);
            parser.process_socket_data(input.data() + at, static_cast<int>(n));
            at += n;
        }
        ASSERT_EQ(bells_to_end(sink.events), whole) << "round " << round;
        // Every run handed on must be non-empty and no longer than 2560 bytes, whatever the cuts.
        for (int run : sink.run_lengths)
            ASSERT_TRUE(run > 0 && run <= 2560);
    }
}

// Multi-parameter colour codes put many lone ';' into one chunk: each is
// warned about, the chunk's data is shown once per chunk.
TEST(tagged_stream_parser, chunk_data_logged_once_per_chunk)
{
    debug_level_guard at(3);
    recording_sink sink;
    tagged_stream_parser parser(&sink);
    testing::internal::CaptureStdout();
    std::string first = "\x1b[1;31mA\x1b[0;37m";
    parser.process_socket_data(first.data(), static_cast<int>(first.size()));
    parser.process_socket_data(";x", 2);
    std::string out = testing::internal::GetCapturedStdout();
    const std::string warning = "Warning in xirr_mw::process_socket_data(), semicolon found?\n";
    // The first chunk holds two lone semicolons: its data is shown after the first warning only.
    // The second chunk prints a warning and then its own data.
    EXPECT_EQ(warning + "Current string data ->" + first + "<-\n" + warning + warning +
                  "Current string data ->;x<-\n",
              out);
    // Every lone semicolon stays text, so both reads merge into a single text event.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"T:\x1b[1;31mA\x1b[0;37m;x"}));
}
