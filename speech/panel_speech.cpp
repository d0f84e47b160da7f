/*
 * Builds the spoken summaries of the status display, the group display and the status bar, each as
 * one comma-separated line read from its model. A shared helper phrases each value-of-maximum
 * pair. Names and the time text pass through speakable_line, so control bytes and runs of blanks
 * never reach speech. The functions only read the models and keep no state.
 */
#include "speech/panel_speech.h"

#include <cstdio>

#include "panels/xirr_group_display_model.h"
#include "panels/xirr_status_bar_model.h"
#include "panels/xirr_status_display_model.h"
#include "speech/speech_text.h"

namespace {

std::string pair_text(const char *label, int value, int maximum)
{
    // The labels are short literals, so 64 bytes hold a label and two ints; snprintf would cut
    // anything longer.
    char text[64];
    // A bar the server has not reported yet holds -1 of 1.
    if (value < 0)
        snprintf(text, sizeof text, "%s unknown", label);
    else
        snprintf(text, sizeof text, "%s %d of %d", label, value, maximum);
    return text;
}

}  // namespace

std::string status_summary(const xirr_status_display_model &s)
{
    using m = xirr_status_display_model;
    std::string out = pair_text("hp", s.value(m::hp), s.value(m::hp_max)) + ", " +
                      pair_text("mana", s.value(m::mana), s.value(m::mana_max)) + ", " +
                      pair_text("move", s.value(m::move), s.value(m::move_max)) + ", ";
    int exp = s.exp_value(0) * 100 / 1000;
    // A negative result is spoken as 0 percent.
    if (exp < 0)
        exp = 0;
    char text[64];
    // From 100 on the bar counts as full, so 100 and 120 both say "exp full".
    if (exp < 100)
        snprintf(text, sizeof text, "exp %d percent", exp);
    else
        snprintf(text, sizeof text, "exp full");
    out += text;
    // A negative enemy health is spoken as "no enemy".
    if (s.enemy_health() < 0) {
        out += ", no enemy";
    } else {
        snprintf(text, sizeof text, " %d percent", s.enemy_health());
        out += std::string(", enemy ") + speakable_line(s.enemy_name()) + text;
    }
    return out;
}

std::string group_summary(const xirr_group_display_model &group)
{
    const auto &members = group.members();
    if (members.empty())
        return "no group";
    char head[64];
    // The plural differs only at one: 1 gives "group, 1 member: " and 3 gives "group, 3 members:
    // ".
    snprintf(head, sizeof head, "group, %zu member%s: ", members.size(), members.size() == 1 ? "" : "s");
    std::string out = head;
    for (size_t i = 0; i < members.size(); ++i) {
        const xirr_group_member &g = members[i];
        if (i)
            out += "; ";
        out += speakable_line(g.name.c_str()) + " " + pair_text("hp", g.hp, g.hp_max) + ", " +
               pair_text("mana", g.mana, g.mana_max) + ", " + pair_text("move", g.move, g.move_max);
    }
    return out;
}

std::string time_summary(const xirr_status_bar_model &bar)
{
    std::string time = speakable_line(bar.time_text());
    // A time text with no letter or digit comes back empty from speakable_line and is said as
    // "time unknown".
    std::string out = time.empty() ? "time unknown" : "time " + time;
    char ping[64];
    // With no ping sample yet, the average is not read at all.
    if (bar.ping_count() > 0)
        snprintf(ping, sizeof ping, ", ping %d milliseconds", bar.ping_average());
    else
        snprintf(ping, sizeof ping, ", ping unknown");
    return out + ping;
}
