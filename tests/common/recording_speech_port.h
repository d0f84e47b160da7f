#ifndef SKIFF_TESTS_COMMON_RECORDING_SPEECH_PORT_H
#define SKIFF_TESTS_COMMON_RECORDING_SPEECH_PORT_H

#include <string>
#include <vector>

#include "speech/speech_port.h"

// The speech port's test double: every call as a line of text
// ("say text: ...", "say important: ...", "cancel", "open", "close"), and a
// failure the test can raise.
class recording_speech_port : public speech_port {
public:
    void open() override { calls.push_back("open"); }
    void close() override { calls.push_back("close"); }
    void say(speech_priority priority, const std::string &text) override
    {
        calls.push_back(std::string(priority == speech_priority::important ? "say important: " : "say text: ") +
                        text);
    }
    void cancel() override { calls.push_back("cancel"); }
    bool take_failure(std::string *why) override
    {
        if (failure.empty())
            return false;
        *why = failure;
        failure.clear();
        return true;
    }

    std::vector<std::string> calls;
    std::string failure;  // reported once by the next take_failure
};

#endif
