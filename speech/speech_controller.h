#ifndef SKIFF_SPEECH_SPEECH_CONTROLLER_H
#define SKIFF_SPEECH_SPEECH_CONTROLLER_H

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/speech_options.h"
#include "speech/speech_port.h"

// Decides what the client says.  It is told every line that reaches the
// main output, every line of channel text, the client's own messages and
// the speech keys; it keeps the lines for reading back and hands speech to
// a speech_port.  Lines wait for the next tick(), which speaks them in
// order; when more than a screenful (flood_lines, counting what was said in
// the last flood_window_ms) would be waiting, it stops the speech, says
// "N lines skipped" and the newest flood_keep lines, so speech never falls
// further behind than the player can follow.  Toolkit-free; main thread
// only.
class speech_controller {
public:
    static const int flood_lines = 20;
    static const int flood_keep = 3;
    static const int flood_window_ms = 5000;
    static const size_t review_limit = 5000;
    static const size_t channel_history = 9;

    explicit speech_controller(speech_port &port);

    // Where the controller writes its own notes (that speech failed) into
    // the main output; called from tick() only, never from a line hook.
    void set_reporter(std::function<void(const char *)> report) { report_ = std::move(report); }

    // The character's options.  Turning "Speak Game Text" on opens the port
    // again (a failed service is tried again), off closes it.
    void set_options(const speech_options &options);
    const speech_options &options() const { return options_; }
    bool speaking() const { return options_.speak_game_text; }
    void set_speaking(bool on);
    void set_channel_spoken(const std::string &channel, bool spoken);

    // --- the text path ------------------------------------------------------
    // A completed line of the main output (colour codes already removed).
    // While a channel divert is on, the line is the duplicate of channel
    // text: kept for reading back but spoken as channel text instead.
    void main_line(const char *line);
    void set_channel_divert(bool on) { divert_ = on; }
    // A completed line of text for a channel.
    void channel_line(const std::string &channel, const char *line);
    // The client's own messages (begin_message ... refresh) are "important".
    void begin_client_message() { client_message_ = true; }
    void end_client_message() { client_message_ = false; }
    // The main output was cleared: the review lines go too.
    void main_output_cleared();

    // Speaks the lines that waited, reports a failed service once.  now_ms
    // is a steady clock in milliseconds.
    void tick(long long now_ms);

    // --- keys -----------------------------------------------------------------
    // A lone Control: silence now, and drop what waits.
    void stop();
    // A command was entered: drops what waits when enter_cancels is set.
    void command_entered();
    // The review cursor over the main output's lines; the view never moves.
    void review_back();
    void review_forward();
    void review_oldest();
    void review_newest();
    // The n-th newest line (1..9) of the channel ("(all)" or a name).
    void speak_channel_line(const std::string &channel, int n);
    // Says text at once in place of whatever is being said (the panel
    // summaries).
    void speak_now(const std::string &text);

    // The health from the status display; with health_alarm on, a fall
    // below a quarter of the maximum is said once until it rises again.
    void health(int hp, int hp_max);

    // What reading back sees (lines that waited are made speakable first).
    const std::deque<std::string> &review_lines() const;

private:
    struct pending_line {
        speech_priority priority;
        std::string text;
    };

    void queue(speech_priority priority, const std::string &text);
    void add_review_line(std::string text);
    void take_waiting_lines() const;
    void drop_unreachable_lines();
    void review_speak();
    void flush(long long now_ms);

    speech_port &port_;
    speech_options options_;
    std::function<void(const char *)> report_;
    bool divert_ = false;
    bool client_message_ = false;
    bool health_low_ = false;

    std::vector<pending_line> pending_;
    std::deque<long long> recent_;  // when each recent text line was handed over
    // While nothing is said, main-output lines wait here as they came (one
    // buffer, each line's end in waiting_ends_) and become review lines only
    // when the review is read or speech is turned on: a flood costs a copy
    // per line instead of a speakable line per line.
    mutable std::string waiting_text_;
    mutable std::vector<size_t> waiting_ends_;
    mutable std::deque<std::string> review_;
    mutable long review_cursor_ = -1;  // -1: at the newest line, following
    std::map<std::string, std::deque<std::string>> channels_;
};

#endif
