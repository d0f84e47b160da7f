// Text on its way to speech: bytes diverted to a channel cut into plain
// lines (fed whole and again split at a point the input chooses, which
// must give the same lines), each line made speakable, and the input read
// as the arguments of //speech.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "speech/channel_line_reader.h"
#include "speech/speech_commands.h"
#include "speech/speech_text.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_log();
    return 0;
}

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
    for (const std::string &line : whole) {
        FUZZ_CHECK(line.find('\n') == std::string::npos);
        FUZZ_CHECK(line.find('\x1b') == std::string::npos);
        std::string spoken = speakable_line(line.c_str());
        for (unsigned char c : spoken)
            FUZZ_CHECK(c >= 32 && c != 127);
        std::string utf8 = latin1_to_utf8(spoken);
        FUZZ_CHECK(utf8.size() >= spoken.size());
    }
    std::string args(text, n);
    speech_options options;
    std::string answer = run_speech_command(args.c_str(), &options);
    FUZZ_CHECK(!answer.empty() && answer[0] == '\n');
    return 0;
}
