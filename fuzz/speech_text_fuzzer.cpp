// Text on its way to speech: bytes diverted to a channel cut into plain
// lines (fed whole and again split at a point the input chooses, which
// must give the same lines), each line made speakable, and the input read
// as the arguments of //speech.  The review a silent controller builds on
// demand must be the one a speaking controller keeps as lines come.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "speech/channel_line_reader.h"
#include "speech/speech_commands.h"
#include "speech/speech_controller.h"
#include "speech/speech_text.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_log();
    return 0;
}

namespace {
struct silent_port : speech_port {
    void open() override {}
    void close() override {}
    void say(speech_priority, const std::string &) override {}
    void cancel() override {}
    bool take_failure(std::string *) override { return false; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 8192)
        return 0;
    const char *text = reinterpret_cast<const char *>(data + 1);
    const int n = static_cast<int>(size - 1);
    std::vector<std::string> whole, split;
    channel_line_reader a([&](const char *line) { whole.push_back(line); });
    a.feed(text, n);
    a.flush();
    channel_line_reader b([&](const char *line) { split.push_back(line); });
    int cut = n ? data[0] % (n + 1) : 0;
    b.feed(text, cut);
    b.feed(text + cut, n - cut);
    b.flush();
    FUZZ_CHECK(whole == split);
    silent_port quiet_port, spoken_port;
    speech_controller quiet(quiet_port), spoken(spoken_port);
    spoken.set_speaking(true);
    for (const std::string &line : whole) {
        FUZZ_CHECK(line.find('\n') == std::string::npos);
        FUZZ_CHECK(line.find('\x1b') == std::string::npos);
        quiet.main_line(line.c_str());
        spoken.main_line(line.c_str());
        std::string said = speakable_line(line.c_str());
        FUZZ_CHECK(has_speakable_word(line.data(), line.size()) == !said.empty());
        std::string spoken_text = said;
        for (unsigned char c : spoken_text)
            FUZZ_CHECK(c >= 32 && c != 127);
        std::string utf8 = latin1_to_utf8(spoken_text);
        FUZZ_CHECK(utf8.size() >= spoken_text.size());
    }
    FUZZ_CHECK(quiet.review_lines() == spoken.review_lines());
    std::string args(text, n);
    speech_options options;
    std::string answer = run_speech_command(args.c_str(), &options);
    FUZZ_CHECK(!answer.empty() && answer[0] == '\n');
    return 0;
}
