/*
 * Routes main-output and channel lines to the speech_port and keeps them for reading back. While
 * speech is off, main lines that hold a word are appended raw to waiting_text_, with their end
 * offsets in waiting_ends_. take_waiting_lines turns them into review lines only when the review
 * is read or speech comes on. While speech is on, lines are made speakable, added to review_ and
 * queued in pending_ until tick() hands them over, and a backlog beyond flood_lines is cut down.
 * review_cursor_ indexes review_, and -1 means it follows the newest line.
 */
#include "speech/speech_controller.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "speech/speech_text.h"

namespace {
const char *const all_channels = "(all)";
}

speech_controller::speech_controller(speech_port &port) : port_(port) {}

void speech_controller::set_options(const speech_options &options)
{
    // The old value goes back in so that set_speaking sees the real change and opens or closes the
    // port only when it flips.
    bool was = options_.speak_game_text;
    options_ = options;
    options_.speak_game_text = was;
    set_speaking(options.speak_game_text);
}

void speech_controller::set_speaking(bool on)
{
    bool was = options_.speak_game_text;
    options_.speak_game_text = on;
    if (on && !was) {
        // Waiting lines join the review first, since main_line stops filling the waiting buffer
        // once speaking is on.
        take_waiting_lines();
        port_.open();
    } else if (!on && was) {
        // Lines not yet handed over are dropped together with the port's own queue.
        pending_.clear();
        port_.cancel();
        port_.close();
    }
}

void speech_controller::set_channel_spoken(const std::string &channel, bool spoken)
{
    options_.set_channel_muted(channel, !spoken);
}

void speech_controller::queue(speech_priority priority, const std::string &text)
{
    // Nothing is queued while speech is off, so turning it on later never speaks old lines.
    if (!options_.speak_game_text || text.empty())
        return;
    pending_.push_back({priority, text});
}

// How many lines may wait before the oldest, which can no longer reach the
// review, are let go.
static const size_t waiting_limit = 3 * speech_controller::review_limit;
static const size_t waiting_reserve = waiting_limit * 100;

void speech_controller::main_line(const char *line)
{
    if (!options_.speak_game_text) {
        size_t n = line ? strlen(line) : 0;
        // A line with no word would never be a review line.
        if (!has_speakable_word(line, n))
            return;
        if (waiting_ends_.empty() && waiting_text_.capacity() < waiting_reserve) {
            // Room for a flood's worth at once: growing a string line by
            // line copies it over and over (untouched pages cost nothing).
            waiting_text_.reserve(waiting_reserve);
            waiting_ends_.reserve(waiting_limit);
        }
        waiting_text_.append(line, n);
        waiting_ends_.push_back(waiting_text_.size());
        // At waiting_limit lines (3 × 5000 = 15000), all but the newest review_limit are cut,
        // which keeps the buffer bounded.
        if (waiting_ends_.size() >= waiting_limit)
            drop_unreachable_lines();
        return;
    }
    std::string text = speakable_line(line);
    if (text.empty())
        return;
    add_review_line(text);
    // During a divert the same text arrives as channel text and is spoken there; client messages
    // are still spoken from here.
    if (divert_ && !client_message_)
        return;
    queue(client_message_ ? speech_priority::important : speech_priority::text, text);
}

void speech_controller::channel_line(const std::string &channel, const char *line)
{
    std::string text = speakable_line(line);
    if (text.empty())
        return;
    // Each line goes into "(all)" and into its own channel's history, each capped at
    // channel_history lines; a muted channel still keeps its history.
    for (const std::string &name : {std::string(all_channels), channel}) {
        std::deque<std::string> &lines = channels_[name];
        lines.push_back(text);
        if (lines.size() > channel_history)
            lines.pop_front();
    }
    if (!options_.channel_muted(channel))
        queue(speech_priority::text, text);
}

void speech_controller::add_review_line(std::string text)
{
    review_.push_back(std::move(text));
    if (review_.size() > review_limit) {
        review_.pop_front();
        // The cursor stays on the same line once the front one leaves; at 0 its own line left, so
        // it moves to the new oldest line.
        if (review_cursor_ > 0)
            review_cursor_--;
    }
}

// Every waiting line is a review line: once review_limit of them wait,
// the older ones and the earlier review can never be read back.
void speech_controller::drop_unreachable_lines()
{
    // With 15000 waiting, drop is 10000 and cut is the end offset of the 10000th line, so exactly
    // those lines' bytes go.
    size_t drop = waiting_ends_.size() - review_limit;
    size_t cut = waiting_ends_[drop - 1];
    waiting_text_.erase(0, cut);
    waiting_ends_.erase(waiting_ends_.begin(), waiting_ends_.begin() + static_cast<long>(drop));
    // The remaining ends are shifted so they stay offsets into the shortened buffer.
    for (size_t &end : waiting_ends_)
        end -= cut;
    review_.clear();
    // A cursor of -1 keeps following the newest line.
    if (review_cursor_ > 0)
        review_cursor_ = 0;
}

// The same review as if every waiting line had been added as it came (the
// cursor stays on its line until that line leaves).
void speech_controller::take_waiting_lines() const
{
    if (waiting_ends_.empty())
        return;
    // Only the newest review_limit waiting lines can stay: 6000 waiting gives first 1000 and added
    // 5000.
    size_t first = waiting_ends_.size() > review_limit ? waiting_ends_.size() - review_limit : 0;
    size_t added = waiting_ends_.size() - first;
    // With 4000 in review and 3000 added, 2000 old lines go, and a cursor at 2500 moves to 500;
    // min covers more dropped than held.
    size_t dropped = review_.size() + added > review_limit ? review_.size() + added - review_limit : 0;
    review_.erase(review_.begin(), review_.begin() + static_cast<long>(std::min(dropped, review_.size())));
    if (review_cursor_ > 0)
        review_cursor_ = review_cursor_ > static_cast<long>(dropped) ? review_cursor_ - static_cast<long>(dropped) : 0;
    std::string line;
    for (size_t i = first; i < waiting_ends_.size(); i++) {
        size_t begin = i == 0 ? 0 : waiting_ends_[i - 1];
        line.assign(waiting_text_, begin, waiting_ends_[i] - begin);
        // Only lines where has_speakable_word found a word were kept, so none of these turn empty.
        review_.push_back(speakable_line(line.c_str()));
    }
    waiting_text_.clear();
    waiting_ends_.clear();
}

const std::deque<std::string> &speech_controller::review_lines() const
{
    take_waiting_lines();
    return review_;
}

void speech_controller::main_output_cleared()
{
    waiting_text_.clear();
    waiting_ends_.clear();
    review_.clear();
    review_cursor_ = -1;
}

void speech_controller::tick(long long now_ms)
{
    std::string why;
    // The failure is taken from the port even without a reporter, so it is reported at most once.
    if (port_.take_failure(&why) && report_) {
        // The note is for the eyes of whoever is near; the speech is gone.
        pending_.clear();
        std::string note = "\nSpeech is not available (" + why +
                           "). Type //speech on to try again.\n";
        report_(note.c_str());
    }
    if (!pending_.empty())
        flush(now_ms);
}

void speech_controller::flush(long long now_ms)
{
    // Only text lines handed over within the last flood_window_ms count toward the flood.
    while (!recent_.empty() && now_ms - recent_.front() > flood_window_ms)
        recent_.pop_front();
    size_t text_lines = 0;
    for (const pending_line &p : pending_)
        text_lines += p.priority == speech_priority::text;
    std::vector<pending_line> lines;
    lines.swap(pending_);
    // E.g. 15 text lines said in the last 5 seconds plus 4 pending make 19, within 20, so all are
    // said; 8 pending would make 23.
    if (recent_.size() + text_lines <= static_cast<size_t>(flood_lines)) {
        for (const pending_line &p : lines) {
            port_.say(p.priority, p.text);
            if (p.priority == speech_priority::text)
                recent_.push_back(now_ms);
        }
        return;
    }
    // Behind by more than a screenful: what is being said now is old too.
    port_.cancel();
    recent_.clear();
    // Important lines are always said, and before the skip note.
    for (const pending_line &p : lines)
        if (p.priority == speech_priority::important)
            port_.say(p.priority, p.text);
    // With 12 text lines pending, keep is 3: "9 lines skipped" is said, then the last 3.
    size_t keep = std::min(text_lines, static_cast<size_t>(flood_keep));
    char skipped[64];
    snprintf(skipped, sizeof skipped, "%zu lines skipped", text_lines - keep);
    if (text_lines > keep)
        port_.say(speech_priority::text, skipped);
    size_t seen = 0;
    for (const pending_line &p : lines) {
        if (p.priority != speech_priority::text)
            continue;
        // seen numbers the text lines in order; only those from position text_lines - keep on are
        // said.
        if (seen++ >= text_lines - keep) {
            port_.say(p.priority, p.text);
            recent_.push_back(now_ms);
        }
    }
}

void speech_controller::stop()
{
    pending_.clear();
    recent_.clear();
    port_.cancel();
}

void speech_controller::command_entered()
{
    if (options_.enter_cancels && options_.speak_game_text)
        stop();
}

void speech_controller::speak_now(const std::string &text)
{
    if (!options_.speak_game_text)
        return;
    // Silences the port and drops pending lines, so this text is said alone and at once.
    stop();
    port_.say(speech_priority::text, text);
}

void speech_controller::review_speak()
{
    // Each caller sets review_cursor_ to an index of review_ before calling this.
    speak_now(review_[static_cast<size_t>(review_cursor_)]);
}

void speech_controller::review_back()
{
    take_waiting_lines();
    if (review_.empty())
        return speak_now("no text");
    long newest = static_cast<long>(review_.size()) - 1;
    // A following cursor starts from the newest line, so the first Back says the line before the
    // newest.
    long at = review_cursor_ < 0 ? newest : review_cursor_;
    if (at == 0) {
        review_cursor_ = 0;
        return speak_now("top");
    }
    review_cursor_ = at - 1;
    review_speak();
}

void speech_controller::review_forward()
{
    take_waiting_lines();
    if (review_.empty())
        return speak_now("no text");
    long newest = static_cast<long>(review_.size()) - 1;
    // Forward from the newest line, or while following, says "bottom" and follows again.
    if (review_cursor_ < 0 || review_cursor_ >= newest) {
        review_cursor_ = -1;
        return speak_now("bottom");
    }
    review_cursor_++;
    review_speak();
}

void speech_controller::review_oldest()
{
    take_waiting_lines();
    if (review_.empty())
        return speak_now("no text");
    review_cursor_ = 0;
    review_speak();
}

void speech_controller::review_newest()
{
    take_waiting_lines();
    if (review_.empty())
        return speak_now("no text");
    review_cursor_ = static_cast<long>(review_.size()) - 1;
    review_speak();
    // The cursor follows again after the newest line is said.
    review_cursor_ = -1;
}

void speech_controller::speak_channel_line(const std::string &channel, int n)
{
    auto found = channels_.find(channel.empty() ? all_channels : channel);
    if (found == channels_.end() || n < 1 || static_cast<size_t>(n) > found->second.size()) {
        char none[32];
        snprintf(none, sizeof none, "no line %d", n);
        return speak_now(none);
    }
    const std::deque<std::string> &lines = found->second;
    // n counts from the newest: 1 is the last line, 9 the oldest of a full history.
    speak_now(lines[lines.size() - static_cast<size_t>(n)]);
}

void speech_controller::health(int hp, int hp_max)
{
    // A maximum of 0 or less, or a negative hp, leaves health_low_ as it was.
    if (hp_max <= 0 || hp < 0)
        return;
    // Below a quarter: hp 24 of 100 is low, 25 of 100 is not.
    bool low = hp * 4 < hp_max;
    if (low && !health_low_ && options_.health_alarm && options_.speak_game_text) {
        char text[96];
        snprintf(text, sizeof text, "health low, hp %d of %d", hp, hp_max);
        port_.say(speech_priority::important, text);
    }
    // Tracked even with the alarm off, so turning the alarm on while low says nothing until health
    // rises and falls again.
    health_low_ = low;
}
