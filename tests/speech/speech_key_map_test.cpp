/*
 * Tests how Alt key presses become speech keys and how the line edit model passes them to speech.
 * decide_speech_key is checked on its own. Then xirr_line_edit_model is driven with plain_line, a
 * bare line that only keeps text, and recording_target, which logs every speech key it receives.
 * The model tests check three things: speech keys go to speech only while speech_keys_active
 * returns true, a lone Control press becomes one stop, and submit_line reports an entered command.
 */
#include "input/speech_key_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/xirr_line_edit_model.h"
#include "tests/common/scoped_char_config.h"

namespace {

// Sets only the key code and alt; every other field keeps the value a default xirr_key_press has.
xirr_key_press alt(int code)
{
    xirr_key_press k;
    k.code = code;
    k.alt = true;
    return k;
}

// A line for the model: holds text, nothing else.
class plain_line : public xirr_line_access {
public:
    std::string line_text() override { return text; }
    // The cursor always sits at the end of the text, so insert_text appends and the model never
    // needs to move it.
    long line_cursor() override { return static_cast<long>(text.size()); }
    void set_line_cursor(long) override {}
    bool line_selection(long *, long *) override { return false; }
    void select_whole_line() override {}
    void show_line(const std::string &t) override { text = t; }
    void clear_line() override { text.clear(); }
    void insert_text(const std::string &t) override { text += t; }
    void apply_input_style() override {}
    std::string text;
};

class recording_target : public speech_key_target {
public:
    bool speech_keys_active() override { return active; }
    void speech_key_pressed(const speech_key_decision &key) override
    {
        // Packs key and number into one int so a single vector comparison checks both.
        // channel_line with number 9 records channel_line*100+9, and the numbers 0 to 9 stay below
        // 100 without clashing.
        keys.push_back(static_cast<int>(key.key) * 100 + key.number);
    }
    void speech_command_entered() override { entered++; }
    bool active = true;
    std::vector<int> keys;
    int entered = 0;
};

// Builds expectations with the same packing as speech_key_pressed, so they compare equal to what
// was recorded.
int code_of(speech_key k, int n = 0) { return static_cast<int>(k) * 100 + n; }

}  // namespace

TEST(speech_key_map, alt_alone_with_the_speech_keys)
{
    const struct {
        xirr_key_press key;
        speech_key expected;
        int number;
    } cases[] = {
        {alt(key_up), speech_key::review_back, 0},
        {alt(key_down), speech_key::review_forward, 0},
        {alt(key_home), speech_key::review_oldest, 0},
        {alt(key_end), speech_key::review_newest, 0},
        {alt('1'), speech_key::channel_line, 1},
        {alt('9'), speech_key::channel_line, 9},
        {alt('0'), speech_key::none, 0},
        {alt('S'), speech_key::status, 0},
        {alt('G'), speech_key::group, 0},
        {alt('C'), speech_key::time, 0},
        // The menu bar's mnemonics stay the menus'.
        {alt('F'), speech_key::none, 0},
        {alt('P'), speech_key::none, 0},
        {alt('T'), speech_key::none, 0},
        {alt('M'), speech_key::none, 0},
        {alt('I'), speech_key::none, 0},
        {alt('H'), speech_key::none, 0},
        {alt('V'), speech_key::none, 0},
    };
    // The key code is streamed into each failure message to show which row failed.
    for (const auto &c : cases) {
        speech_key_decision d = decide_speech_key(c.key);
        EXPECT_EQ(d.key, c.expected) << c.key.code;
        EXPECT_EQ(d.number, c.number) << c.key.code;
    }
    // An extra Control or Shift cancels a speech key, and 'S' without Alt is no speech key either.
    xirr_key_press k = alt(key_up);
    k.control = true;
    EXPECT_EQ(decide_speech_key(k).key, speech_key::none);
    k = alt('S');
    k.shift = true;
    EXPECT_EQ(decide_speech_key(k).key, speech_key::none);
    k.alt = false;
    k.shift = false;
    EXPECT_EQ(decide_speech_key(k).key, speech_key::none);
}

TEST(speech_key_map, the_input_line_gives_the_keys_to_speech_only_while_it_is_on)
{
    scoped_char_config config;
    xirr_line_edit_model model;
    recording_target speech;
    plain_line line;
    model.set_speech_keys(&speech);

    // False means the model handed the press to speech. Once speech is off, the same press returns
    // true and stays with the line, so only the first press is recorded.
    EXPECT_FALSE(model.key_press(alt('S'), line));
    model.key_release('S');
    speech.active = false;
    EXPECT_TRUE(model.key_press(alt('S'), line));  // typed as before
    model.key_release('S');
    EXPECT_EQ(speech.keys, std::vector<int>{code_of(speech_key::status)});
}

TEST(speech_key_map, a_lone_control_stops_speech_and_control_combinations_do_not)
{
    scoped_char_config config;
    xirr_line_edit_model model;
    recording_target speech;
    plain_line line;
    model.set_speech_keys(&speech);
    xirr_key_press control;
    control.code = key_control;
    control.control = true;

    // The second press stands for the toolkit repeating a held key. The recording shows one stop,
    // sent only after the release.
    model.key_press(control, line);
    model.key_press(control, line);  // held: the toolkit repeats it
    model.key_release(key_control);
    EXPECT_EQ(speech.keys, std::vector<int>{code_of(speech_key::stop)});

    speech.keys.clear();
    // Pressing K while Control is down turns it into a combination, so releasing Control
    // afterwards sends no stop.
    model.key_press(control, line);
    xirr_key_press k;
    k.code = 'K';
    k.control = true;
    model.key_press(k, line);
    model.key_release('K');
    model.key_release(key_control);
    EXPECT_TRUE(speech.keys.empty());
}

TEST(speech_key_map, enter_tells_speech_a_command_was_entered)
{
    scoped_char_config config;
    xirr_line_edit_model model;
    recording_target speech;
    plain_line line;
    model.set_speech_keys(&speech);
    line.text = "look";
    // Only this submit counts, because speech is still active. After active is set false, the
    // second submit leaves entered at 1.
    model.submit_line(line);
    speech.active = false;
    line.text = "look";
    model.submit_line(line);
    EXPECT_EQ(speech.entered, 1);
}
