/*
 * Handles the input line's behaviour apart from the text itself. A key press runs as a pipeline:
 * make_context records auto-repeat state and reads options, speech keys and clipboard keys get the
 * first chance to consume the press, and decide_key's decision then passes through perform,
 * perform_control and perform_keys. Each of those switches hands unmatched actions to the next
 * one. A true result means the toolkit should handle the key itself. Every call through host_,
 * output_, breaks_, aborts_, options_ or speech_ is guarded, so the model still works when any of
 * them is missing.
 */
#include "input/xirr_line_edit_model.h"

#include "input/clipboard_keys.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "config/skiff_config.h"
#include "support/debug_log.h"

namespace {

// Counts only a non-empty line that is selected in full; an empty line never counts.
bool whole_line_selected(xirr_line_access &line)
{
    long from = 0, to = 0;
    if (!line.line_selection(&from, &to))
        return false;
    long length = static_cast<long>(line.line_text().size());
    // For "look", a selection from 0 to 4 gives true and one from 0 to 3 gives false.
    return from == 0 && to == length && length > 0;
}

char_option toggle_setting(xirr_input_toggle option)
{
    switch (option) {
    case xirr_input_toggle::group_status_display: return char_option::group_status_display;
    case xirr_input_toggle::enemy_hpbar_enable: return char_option::enemy_hpbar_enable;
    case xirr_input_toggle::exp_display: return char_option::exp_display;
    case xirr_input_toggle::fkey_button_display: return char_option::fkey_button_display;
    case xirr_input_toggle::popup_display: return char_option::popup_display;
    case xirr_input_toggle::mw_scrollbar_enable: return char_option::mw_scrollbar_enable;
    // Any toggle not listed above maps to hpbar_enable.
    default: return char_option::hpbar_enable;
    }
}

// Without options every option reads 0 and nothing is stored.
int option(SkiffConfig *options, char_option which)
{
    return options ? options->get_option(which) : 0;
}

// Through the option's setter, which also updates its menu mark and panels.
void store_option(SkiffConfig *options, char_option which, int value)
{
    if (options)
        options->set_option(which, value);
}

void flip(SkiffConfig *options, xirr_input_toggle toggle)
{
    char_option which = toggle_setting(toggle);
    // Any non-zero value becomes 0 and 0 becomes 1.
    store_option(options, which, option(options, which) ? 0 : 1);
}

// Steps a panel height by amount within the option's range and lays the
// frame out again; repaint asks for a repaint of the frame as well.
void change_height(xirr_input_host *host, SkiffConfig *options, char_option which, int amount, bool repaint)
{
    const char_option_info &limits = option_info(which);
    // The new height is clamped into range: with low 2, high 20, a current value of 19 and an
    // amount of +3, min(20, 22) stores 20. The frame is laid out again even when the value did not
    // change.
    store_option(options, which, std::max(limits.low, std::min(limits.high, option(options, which) + amount)));
    if (host)
        host->relayout_frame(repaint);
}

}  // namespace

void xirr_line_edit_model::history_store(const std::string &text)
{
    // A password typed while input is hidden never reaches the history.
    if (hidden_input_)
        return;
    history_.history_store(text);
}

bool xirr_line_edit_model::logged_in()
{
    return host_ && host_->login_state() == login_status::logged_in;
}

void xirr_line_edit_model::submit_line(xirr_line_access &line)
{
    // The text is read before the line is cleared or selected; a 6000-byte line sends only its
    // first 4999 bytes.
    std::string text = line.line_text().substr(0, max_line);
    if (logged_in() && option(options_, char_option::cmd_pushthrough))
        line.select_whole_line();  // Enter again sends it again; typing replaces it
    else
        line.clear_line();
    // Empty lines are not stored; hidden input is filtered later, in history_store.
    if (!text.empty())
        history_store(text);
    if (speech_ && speech_->speech_keys_active())
        speech_->speech_command_entered();
    if (host_)
        host_->process_command_line(text.c_str(), true);
    // Called last, so the line's normal style is applied after the command has been processed.
    line.apply_input_style();
}

void xirr_line_edit_model::manual_clipboard_paste(xirr_line_access &line)
{
    if (debug_level >= log_warnings)
        debug_log("xirr_line_edit::manual_clipboard_paste()\n");
    // The buffer is zero-filled and one byte longer than max_paste, so it always holds a
    // terminator.
    std::vector<char> buffer(max_paste + 1, 0);
    // The CLIPBOARD first, as Linux programs paste; the primary selection
    // when it holds no text.
    bool from_clipboard = host_ && choose_paste_source(host_->get_clipboard_text(buffer.data(), max_paste + 1)) ==
                                       paste_source::clipboard;
    if (!from_clipboard && (!host_ || !host_->get_clipboard_data(buffer.data(), max_paste + 1)))
        buffer[0] = 0;
    // Terminates the buffer even when the host filled all max_paste bytes.
    buffer[max_paste] = 0;
    line.insert_text(buffer.data());
}

void xirr_line_edit_model::show_history()
{
    main_output_port *out = output_;
    if (!out)
        return;
    out->begin_message();
    out->print("\nRecent Command History:");
    // Slots 20 down to 2 are listed and numbered one lower, so slot 20 prints as "19" and slot 2
    // as " 1". Empty slots are skipped, and slot 1 is never shown.
    for (int i = 20; i >= 2; i--) {
        const std::string *command = history_.slot(i);
        if (!command)
            continue;
        char number[16];
        snprintf(number, sizeof number, "\n%2d - ", i - 1);
        out->print(number);
        out->print(command->c_str());
    }
    out->print("\n");
    out->refresh();
}

xirr_key_context xirr_line_edit_model::make_context(const xirr_key_press &key,
                                                    xirr_line_access &line)
{
    xirr_key_context context;
    // A press of the key pressed last, with no release of it in between,
    // is the toolkit's auto-repeat.
    context.repeat = key_held_ && key.code == last_key_code_;
    // last_control_ still holds the previous press's state here; it starts at -1, so the first
    // press can never count.
    context.repeat_with_control = context.repeat && last_control_ == 1;
    key_held_ = true;
    last_key_code_ = key.code;
    last_control_ = key.control ? 1 : 0;

    context.keypad_walking = option(options_, char_option::keypad_walking) != 0;
    context.cmd_pushthrough = option(options_, char_option::cmd_pushthrough) != 0;
    context.logged_in = logged_in();
    context.whole_line_selected = whole_line_selected(line);
    return context;
}

bool xirr_line_edit_model::key_press(const xirr_key_press &key, xirr_line_access &line)
{
    // The context is built first, so repeat tracking is updated even for presses that the speech
    // or clipboard keys consume.
    xirr_key_context context = make_context(key, line);
    if (speech_key_press(key))
        return false;
    // Clipboard keys are skipped when there is no host, and for auto-repeat with Control held,
    // which goes straight to the key table.
    if (host_ && !context.repeat_with_control && !clipboard_key_press(key, line))
        return false;
    return perform(decide_key(key, context), line);
}

bool xirr_line_edit_model::speech_key_press(const xirr_key_press &key)
{
    // Any press other than Control clears this flag, so a later Control release sends stop only if
    // no other key came in between.
    control_alone_ = key.code == key_control;
    if (!speech_ || !speech_->speech_keys_active())
        return false;
    speech_key_decision d = decide_speech_key(key);
    if (d.key == speech_key::none)
        return false;
    speech_->speech_key_pressed(d);
    return true;
}

// The clipboard keys that come before the key table; false when the key is
// used up.  A copy with Ctrl+C goes on to the table's clear and break.
bool xirr_line_edit_model::clipboard_key_press(const xirr_key_press &key, xirr_line_access &line)
{
    // Ctrl+F with neither Shift nor Alt opens find and consumes the key.
    if (key.code == 'F' && key.control && !key.shift && !key.alt) {
        host_->open_find();
        return false;
    }
    long from = 0, to = 0;
    bool line_selection = line.line_selection(&from, &to) && to > from;
    switch (clipboard_key(key.code, key.control, key.shift, host_->main_output_has_selection(), line_selection)) {
    case clipboard_key_action::copy_output:
        host_->copy_main_output_to_clipboard();
        // Ctrl+C continues to the key table after copying; the Insert form is consumed here.
        return key.code != key_insert;
    case clipboard_key_action::paste_primary: {
        // This path reads only the primary selection, with the same max_paste limit and terminator
        // as manual_clipboard_paste.
        std::vector<char> buffer(max_paste + 1, 0);
        if (!host_->get_clipboard_data(buffer.data(), max_paste + 1))
            buffer[0] = 0;
        buffer[max_paste] = 0;
        line.insert_text(buffer.data());
        return false;
    }
    default: return true;
    }
}

void xirr_line_edit_model::key_release(int code)
{
    // A release of an earlier key (typing with overlapping keys) does not end
    // the auto-repeat of the key still held.
    if (code == last_key_code_)
        key_held_ = false;
    // A Control press and release with nothing in between acts as a speech stop key.
    if (code == key_control && control_alone_ && speech_ && speech_->speech_keys_active()) {
        speech_key_decision stop;
        stop.key = speech_key::stop;
        speech_->speech_key_pressed(stop);
    }
    if (code == key_control)
        control_alone_ = false;
}

void xirr_line_edit_model::wheel(int rotation, int delta)
{
    if (rotation == 0)
        return;
    int steps = wheel_.add(rotation, delta);
    // Part of a notch scrolls nothing, as in the text view.
    if (steps == 0 || !host_)
        return;
    host_->lock_main_output();
    // The output is locked first so that it stays scrolled. Each event scrolls by 3 in the sign's
    // direction, whatever the step count.
    if (steps < 0)
        host_->scroll_main_output_up(3);
    else
        host_->scroll_main_output_down(3);
}

void xirr_line_edit_model::unlock_output()
{
    if (output_)
        output_->unlock();
}

void xirr_line_edit_model::unlock_if_locked()
{
    if (host_ && !host_->main_output_following())
        unlock_output();
}

// The main output is unlocked first; the channel window is unlocked only when the main output is
// already following.
void xirr_line_edit_model::unlock_channel_or_main()
{
    if (!host_)
        return;
    if (!host_->main_output_following())
        unlock_output();
    else if (!host_->channel_window_following())
        host_->unlock_channel_window();
}

void xirr_line_edit_model::walk(const char *command)
{
    unlock_if_locked();
    // The output is unlocked before the command is sent, so the command's result can be seen.
    if (host_)
        host_->process_command_line(command, true);
}

void xirr_line_edit_model::function_key(const char *command)
{
    if (host_)
        host_->process_command_line(command, false);
    // Unlocking happens after sending, and even when there is no host.
    unlock_output();
}

void xirr_line_edit_model::copy_or_break(xirr_line_access &line)
{
    long from = 0, to = 0;
    if (line.line_selection(&from, &to)) {
        long cursor = line.line_cursor();
        std::string text = line.line_text();
        // The start is clamped to the text length; the cursor is restored afterwards so the
        // selection collapses where the caret was.
        std::string selected = text.substr(std::min<size_t>(from, text.size()), to - from);
        if (host_)
            host_->set_clipboard_data(selected.c_str());
        line.set_line_cursor(cursor);
        return;
    }
    // With no selection, the line is cleared; a main-output selection is then cleared if there is
    // one, and otherwise a break is sent.
    line.clear_line();
    if (!host_)
        return;
    if (host_->main_output_has_selection())
        host_->clear_main_output_selection();
    else if (breaks_)
        breaks_->send_break();
}

void xirr_line_edit_model::escape(xirr_line_access &line)
{
    // While either view is locked, Escape unlocks one view and keeps the line; otherwise it clears
    // the line and both selections.
    if (host_ && (!host_->main_output_following() || !host_->channel_window_following())) {
        unlock_channel_or_main();
        return;
    }
    line.clear_line();
    if (host_) {
        host_->clear_main_output_selection();
        host_->clear_channel_window_selection();
    }
}

bool xirr_line_edit_model::perform(const xirr_key_decision &decision, xirr_line_access &line)
{
    switch (decision.action) {
    case xirr_key_action::type_normally:
        // Typing while scrolled back returns the output to following, unless locking scrollback is
        // on.
        if (host_ && !host_->main_output_following() &&
            !option(options_, char_option::locking_scrollback_enable))
            unlock_output();
        return true;
    case xirr_key_action::to_toolkit: return true;
    case xirr_key_action::swallow: return false;
    case xirr_key_action::walk: walk(decision.text); return false;
    case xirr_key_action::cursor_to_start:
        line.select_whole_line();
        // Selecting and then setting the cursor to 0 leaves the caret at the start with no
        // selection.
        line.set_line_cursor(0);
        return false;
    case xirr_key_action::skip_sent_command:
        // The caret moves to the end before two steps back through the history.
        line.set_line_cursor(static_cast<long>(line.line_text().size()));
        history_up(line);
        history_up(line);
        return false;
    default: break;
    }
    // Actions not matched here go on to perform_control, then to perform_keys; an action none of
    // them knows returns true.
    return perform_control(decision, line);
}

bool xirr_line_edit_model::perform_control(const xirr_key_decision &decision,
                                           xirr_line_access &line)
{
    switch (decision.action) {
    case xirr_key_action::copy_or_break: copy_or_break(line); break;
    case xirr_key_action::clear_and_break:
        line.clear_line();
        if (breaks_)
            breaks_->send_break();
        break;
    case xirr_key_action::clear_and_abort:
        line.clear_line();
        if (aborts_)
            aborts_->send_abort();
        break;
    case xirr_key_action::clear_line: line.clear_line(); break;
    case xirr_key_action::paste: manual_clipboard_paste(line); break;
    case xirr_key_action::lock_output:
        if (host_)
            host_->lock_main_output();
        break;
    case xirr_key_action::unlock_output: unlock_channel_or_main(); break;
    case xirr_key_action::toggle_automap:
        if (host_)
            host_->toggle_automap();
        break;
    case xirr_key_action::toggle_option: flip(options_, decision.option); break;
    case xirr_key_action::bigger_font:
        if (host_)
            host_->bigger_font();
        break;
    case xirr_key_action::smaller_font:
        if (host_)
            host_->smaller_font();
        break;
    case xirr_key_action::channel_height:
        change_height(host_, options_, char_option::channel_window_height, decision.amount, false);
        break;
    case xirr_key_action::input_height:
        // A saved configuration keeps only heights within the option's
        // range; beyond it a reload would fall back to the default height.
        change_height(host_, options_, char_option::input_height, decision.amount, true);
        break;
    case xirr_key_action::automap_smaller:
        if (host_)
            host_->decrease_automap_size();
        break;
    case xirr_key_action::automap_bigger:
        if (host_)
            host_->increase_automap_size();
        break;
    case xirr_key_action::quick_popup:
        // logged_in() is true only with a host, so host_ is not null on this call.
        if (logged_in())
            host_->toggle_quick_popup(decision.amount);
        break;
    default: return perform_keys(decision, line);
    }
    return false;
}

bool xirr_line_edit_model::perform_keys(const xirr_key_decision &decision, xirr_line_access &line)
{
    switch (decision.action) {
    case xirr_key_action::submit:
        // The output is unlocked before submitting, so the reply is visible.
        unlock_if_locked();
        submit_line(line);
        break;
    case xirr_key_action::escape: escape(line); break;
    case xirr_key_action::history_up: history_up(line); break;
    case xirr_key_action::history_down: history_down(line); break;
    case xirr_key_action::page_up:
        if (host_) {
            // Paging locks the output first so it does not snap back to the end.
            host_->lock_main_output();
            host_->page_up_main_output();
        }
        break;
    case xirr_key_action::page_down:
        if (host_) {
            host_->lock_main_output();
            host_->page_down_main_output();
        }
        break;
    case xirr_key_action::function_key: function_key(decision.text); break;
    default: return true;
    }
    return false;
}
