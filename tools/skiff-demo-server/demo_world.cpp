/*
 * Runs a small text game for connected clients, keyed by connection id in players_. Each player
 * moves through identification, name, password and playing; line() sends each input line to the
 * handler for that state, and command() dispatches typed words to the game actions. Actions answer
 * through text() for plain lines and send() for client records such as bars, maps, sounds and
 * window diverts, while to_room() tells the other players in a room and gives each a fresh prompt.
 * tick() drives the shared clock: it runs fight rounds, heals resting players every fifth tick and
 * advances minute_, which the sky and time records read.
 */
#include "tools/skiff-demo-server/demo_world.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "tools/lib/demo_map.h"
#include "tools/skiff-demo-server/demo_records.h"

namespace {

// Lowers each byte through unsigned char, so bytes above 127 do not reach tolower as negative
// values.
std::string lower(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

// The first word, and the rest after the blanks that follow it.
std::string first_word(const std::string &text, std::string *rest)
{
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        *rest = "";
        return "";
    }
    size_t end = text.find(' ', start);
    std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t after = end == std::string::npos ? std::string::npos : text.find_first_not_of(' ', end);
    *rest = after == std::string::npos ? "" : text.substr(after);
    return word;
}

// Only letters count, so "Bob2" or "Jo" (too short) is refused and take_name asks again.
bool valid_name(const std::string &name)
{
    if (name.size() < 3 || name.size() > 16)
        return false;
    for (char c : name)
        if (!isalpha(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Inclusive at both ends: roll(8, 22) adds rand() % 15, giving 8 to 22.
int roll(int low, int high)
{
    return low + rand() % (high - low + 1);
}

}  // namespace

void demo_world::text(int id, const std::string &plain)
{
    send(id, stream_text(plain));
}

void demo_world::connected(int id)
{
    players_[id] = player();
}

void demo_world::disconnected(int id)
{
    auto it = players_.find(id);
    if (it == players_.end())
        return;
    // Copied before erase, because erasing the entry leaves it pointing at freed memory; players
    // who quit were already announced by quit(), so only a dropped connection fades away.
    player p = it->second;
    players_.erase(it);
    if (p.state == playing && !p.quitting)
        to_room(p.room, -1, std::string(ansi::yellow) + p.name + " fades away." + ansi::reset + "\n");
}

void demo_world::line(int id, const std::string &text)
{
    auto it = players_.find(id);
    // Once quit() has set quitting, any further lines on the connection are ignored until it
    // closes.
    if (it == players_.end() || it->second.quitting)
        return;
    player &p = it->second;
    switch (p.state) {
    case awaiting_identification: /* "_Skiff UUID VERSION" from the client */
        // The first line from a new connection is taken as the client's identification, kept to at
        // most 200 bytes, and the name question follows at once.
        p.client = text.substr(0, 200);
        ask_name(id);
        break;
    case awaiting_name:
        take_name(id, p, text);
        break;
    case awaiting_password:
        take_password(id, p, text);
        break;
    case playing:
        command(id, p, text);
        break;
    }
}

void demo_world::ask_name(int id)
{
    std::string banner;
    banner += std::string("\n") + ansi::bold_cyan + "  ~~~  V E Y M O O R  ~~~" + ansi::reset + "\n";
    banner += std::string(ansi::cyan) + "  a demonstration server for the Skiff client" + ansi::reset + "\n\n";
    banner += std::string(ansi::white) + "Any name of 3 to 16 letters and any password will do;\n" +
              "nothing is stored." + ansi::reset + "\n\n";
    banner += std::string(ansi::bold_white) + "By what name are you known? " + ansi::reset;
    text(id, banner);
    // The state changes only after the banner, so the next line is read as the name.
    players_[id].state = awaiting_name;
}

void demo_world::take_name(int id, player &p, const std::string &text_in)
{
    // Starts a new line because the client echoes the input without ending its line.
    text(id, "\n");
    std::string rest;
    std::string name = first_word(text_in, &rest);
    if (!valid_name(name)) {
        text(id, std::string(ansi::bold_red) + "A name has 3 to 16 letters." + ansi::reset + "\n" +
                     ansi::bold_white + "By what name are you known? " + ansi::reset);
        return;
    }
    // Any spelling becomes one capital and the rest lower case: "gANDALF" becomes "Gandalf", so
    // two spellings of a name collide in name_in_use.
    name = lower(name);
    name[0] = static_cast<char>(toupper(static_cast<unsigned char>(name[0])));
    if (name_in_use(name, id)) {
        text(id, std::string(ansi::bold_red) + name + " is already playing." + ansi::reset + "\n" +
                     ansi::bold_white + "By what name are you known? " + ansi::reset);
        return;
    }
    p.name = name;
    p.state = awaiting_password;
    text(id, std::string(ansi::bold_white) + "Password: " + ansi::reset);
    // Echo is turned off so the password is not shown as it is typed.
    send(id, echo_off());
}

void demo_world::take_password(int id, player &p, const std::string &text_in)
{
    // Echo comes back first whatever the answer; on an empty password it is switched off again for
    // the retry, and any non-empty password is accepted without being kept.
    send(id, echo_on());
    if (text_in.empty()) {
        text(id, std::string(ansi::bold_red) + "\nAn empty password will not do." + ansi::reset + "\n" +
                     ansi::bold_white + "Password: " + ansi::reset);
        send(id, echo_off());
        return;
    }
    enter_game(id, p);
}

void demo_world::enter_game(int id, player &p)
{
    // The state changes before anything is sent, so this player is already counted by who, look
    // and to_room below; the login record goes first, then the buttons, menus, popups and panels,
    // and only then the room hears of the arrival.
    p.state = playing;
    printf("client %d logged in as %s\n", id, p.name.c_str());
    fflush(stdout);
    send(id, stream_record("login", p.name));
    text(id, std::string("\n") + ansi::bold_green + "Welcome to Veymoor, " + p.name + "!" + ansi::reset +
                 "\n" + ansi::green + "Type " + ansi::bold_yellow + "help" + ansi::green +
                 " for the commands of this little world." + ansi::reset + "\n\n");
    send_buttons(id);
    send_vote_menu(id);
    define_popups(id);
    send(id, stream_record("icons", "10000"));
    send(id, stream_record("xpp", std::to_string(p.xp) + " 120"));
    send(id, stream_record("enemyhp", ""));
    send_sky(id);
    send_group(id, p);
    to_room(p.room, id, std::string(ansi::yellow) + p.name + " appears in a puff of smoke." + ansi::reset + "\n");
    look(id, p);
    prompt(id, p);
}

void demo_world::prompt(int id, const player &p)
{
    char line[80];
    // The prompt is followed by the hp record, so the client's bars match the numbers in the
    // prompt.
    snprintf(line, sizeof(line), "\n%s<%dhp %dm %dmv>%s ", ansi::bold_green, p.hp, p.mana, p.move, ansi::reset);
    text(id, line);
    send_bars(id, p);
}

void demo_world::command(int id, player &p, const std::string &text_in)
{
    std::string rest;
    std::string word = lower(first_word(text_in, &rest));
    // The client's own words are answered without a prompt.
    if (word == "skping") {
        // Answered with an event record and nothing else, so the client's probe leaves no text or
        // prompt on the screen.
        send(id, stream_record("event", "skpong"));
        return;
    }
    if (word == "sklstatus" || word == "sklwindow")
        return;
    // The client echoes a command without ending its line; the answer
    // starts on a line of its own.
    text(id, "\n");
    if (word.empty()) {
    } else if (function_key(id, p, word)) {
    } else if (word == "look" || word == "l") {
        look(id, p);
    } else if (walk(id, p, pad_direction(word))) {
    } else if (word == "out") {
        text(id, "You are not inside anything you could leave.\n");
    } else if (word == "scan") {
        scan(id, p);
    } else if (word == "say" || word == "'") {
        say(id, p, rest);
    } else if (word == "gossip" || word == "chat") {
        gossip(id, p, rest);
    } else if (word == "who") {
        who(id);
    } else if (word == "popwho") {
        who_popup(id);
    } else if (word == "score") {
        score(id, p);
    } else if (word == "popscore") {
        score_popup(id, p);
    } else if (word == "help") {
        help(id);
    } else if (word == "fight" || word == "kill") {
        start_fight(id, p);
    } else if (word == "records" || word == "demo") {
        show_every_record(id, p);
    } else if (word == "flash") {
        run_server_config(id, rest);
    } else if (word == "uuid") {
        give_uuid(id);
    } else if (word == "quit" && lower(rest) == "-check") {
        // The client's question before it offers to log off: a warning,
        // and the player stays until a real quit follows.
        warn_before_quit(id, p);
    } else if (word == "quit") {
        quit(id, p);
        // Returns before the prompt, since the connection is closing.
        return;
    } else if (word == "version") {
        text(id, std::string(ansi::white) + "Server: " + ansi::bold_yellow + demo_server_version + ansi::reset +
                     "\n");
    } else if (word == "recall") {
        recall(id, p);
    } else {
        text(id, std::string(ansi::white) + "Huh?  Type " + ansi::bold_yellow + "help" + ansi::white +
                     " for the commands." + ansi::reset + "\n");
    }
    prompt(id, p);
}

// The direction pad's own words for the diagonals.
std::string demo_world::pad_direction(const std::string &word)
{
    if (word == "nwest")
        return "northwest";
    if (word == "neast")
        return "northeast";
    if (word == "swest")
        return "southwest";
    if (word == "seast")
        return "southeast";
    return word;
}

// "f01" .. "f12", maybe with "c" (Control) or "s" (Shift) in front: the
// function-key buttons and keys.  F1 looks, F2 lists who is on, F3 fights,
// F4 sends every record; the others say that nothing is bound to them.
bool demo_world::function_key(int id, player &p, const std::string &word)
{
    // For "cf03": the size is 4, so at is 1, the prefix is "c", word[1] is "f" and "03" gives key
    // 3, which answers "Nothing is bound to Ctrl+F3". "f00" and "f13" fail the 1 to 12 check and
    // fall through as ordinary words.
    size_t at = word.size() == 4 ? 1 : 0;
    if (word.size() != 3 + at || (at && word[0] != 'c' && word[0] != 's') || word[at] != 'f' ||
        !isdigit(static_cast<unsigned char>(word[at + 1])) || !isdigit(static_cast<unsigned char>(word[at + 2])))
        return false;
    int key = atoi(word.c_str() + at + 1);
    if (key < 1 || key > 12)
        return false;
    if (at == 0 && key == 1)
        look(id, p);
    else if (at == 0 && key == 2)
        who(id);
    else if (at == 0 && key == 3)
        start_fight(id, p);
    else if (at == 0 && key == 4)
        show_every_record(id, p);
    else
        text(id, std::string(ansi::white) + "Nothing is bound to " + (at ? word[0] == 'c' ? "Ctrl+" : "Shift+" : "") +
                     "F" + std::to_string(key) + " in this little world." + ansi::reset + "\n");
    return true;
}

// The number pad's middle key.
void demo_world::scan(int id, const player &p)
{
    const demo_room &r = demo_rooms()[p.room];
    std::string out = std::string(ansi::cyan) + "You scan your surroundings." + ansi::reset + "\n";
    // A negative exit means none in that direction; each real exit is shown with the title of the
    // room it leads to.
    for (int d = 0; d < demo_direction_count; ++d)
        if (r.exits[d] >= 0)
            out += std::string("  ") + demo_direction_names[d] + ": " + demo_rooms()[r.exits[d]].title + "\n";
    text(id, out);
}

void demo_world::look(int id, const player &p)
{
    const demo_room &r = demo_rooms()[p.room];
    std::string out = std::string(ansi::bold_cyan) + r.title + ansi::reset + "\n";
    out += std::string(ansi::white) + r.description + ansi::reset + "\n";
    out += std::string(ansi::green) + "[Exits:";
    for (int d = 0; d < demo_direction_count; ++d)
        if (r.exits[d] >= 0)
            out += std::string(" ") + demo_direction_names[d];
    out += "]" + std::string(ansi::reset) + "\n";
    // Only other players who are playing and stand in the same room are listed.
    for (auto &other : players_)
        if (other.first != id && other.second.state == playing && other.second.room == p.room)
            out += std::string(ansi::bold_yellow) + other.second.name + " is standing here." + ansi::reset + "\n";
    if (r.has_dummy)
        out += std::string(ansi::bold_magenta) + "A straw training dummy waits to be fought." + ansi::reset + "\n";
    text(id, out);
    // The room's dirs, area and map records follow each look, and they also clear the stored map
    // move.
    send_room_records(id, p);
}

// The inn opens onto the square through a door; everywhere else is open air.
static bool through_inn_door(int from, int to)
{
    // Room indices: the square is 0, the same room recall sends players to, and the inn is 2.
    const int square = 0, inn = 2;
    return (from == square && to == inn) || (from == inn && to == square);
}

bool demo_world::walk(int id, player &p, const std::string &word)
{
    int d = demo_direction_from_word(word);
    if (d < 0)
        return false;
    const demo_room &r = demo_rooms()[p.room];
    // Returns true even when the way is blocked, so command() does not answer "Huh?" to a valid
    // direction.
    if (r.exits[d] < 0) {
        text(id, std::string(ansi::white) + "Alas, you cannot go that way." + ansi::reset + "\n");
        send_walkfail(id, d);
        return true;
    }
    if (p.fighting) {
        text(id, std::string(ansi::bold_red) + "You flee from the fight!" + ansi::reset + "\n");
        p.fighting = false;
        send(id, stream_text_tag("ncombat"));
    }
    // The direction is kept for the map record sent by look() below, which then resets it.
    p.map_move = d;
    // The old room hears of the leaving before the room changes, and the new room hears of the
    // arrival after.
    to_room(p.room, id, std::string(ansi::yellow) + p.name + " leaves " + demo_direction_names[d] + "." +
                            ansi::reset + "\n");
    int from = p.room;
    p.room = r.exits[d];
    // Each step costs 2 moves, but at 2 or fewer nothing is taken, so walking never blocks for
    // lack of moves: 5 becomes 3, then 1, then stays 1.
    p.move = p.move > 2 ? p.move - 2 : p.move;
    send(id, stream_record("sound", through_inn_door(from, p.room) ? "demo/door" : "demo/step"));
    to_room(p.room, id, std::string(ansi::yellow) + p.name + " arrives." + ansi::reset + "\n");
    look(id, p);
    send_group(id, p);
    return true;
}

void demo_world::say(int id, const player &p, const std::string &message)
{
    if (message.empty()) {
        text(id, "Say what?\n");
        return;
    }
    text(id, std::string(ansi::bold_white) + "You say '" + message + "'" + ansi::reset + "\n");
    to_room(p.room, id, std::string(ansi::bold_white) + p.name + " says '" + message + "'" + ansi::reset + "\n");
}

// Channel lines go through a channel divert, so the client can show them
// in its tabbed channel window.
void demo_world::gossip(int id, const player &p, const std::string &message)
{
    if (message.empty()) {
        text(id, "Gossip what?\n");
        return;
    }
    std::string line = std::string(ansi::bold_magenta) + "[gossip] " + p.name + ": " + message + ansi::reset + "\n";
    // Every playing player hears it, the speaker too, each line wrapped in chdiv and chudiv
    // records.
    for (auto &other : players_) {
        if (other.second.state != playing)
            continue;
        send(other.first, stream_record("chdiv", "gossip") + stream_text(line) + stream_text_tag("chudiv"));
    }
}

void demo_world::who(int id)
{
    std::string out = std::string(ansi::bold_cyan) + "Players in Veymoor:" + ansi::reset + "\n";
    int count = 0;
    for (auto &other : players_) {
        if (other.second.state != playing)
            continue;
        out += std::string(ansi::white) + "  " + other.second.name + " - " +
               demo_rooms()[other.second.room].title + ansi::reset + "\n";
        ++count;
    }
    // One player reads "1 player online."; any other count, zero included, takes the plural.
    out += std::to_string(count) + (count == 1 ? " player" : " players") + " online.\n";
    text(id, out);
}

// The "who" popup window's open command: its text is diverted there.
void demo_world::who_popup(int id)
{
    send(id, stream_record("divert", "who"));
    who(id);
    send(id, stream_text_tag("undivert"));
}

// The real game hands a fresh installation its identifier after the first
// login; the demo does it only when asked, so trying the demo never replaces
// a player's identifier unasked.
void demo_world::give_uuid(int id)
{
    static const char hex[] = "0123456789abcdef";
    std::random_device random;
    std::string uuid;
    // Each character is the low four bits of a random_device draw, giving 32 hex digits.
    for (int i = 0; i < 32; i++)
        uuid += hex[random() & 15];
    send(id, stream_record("uuid", uuid));
    text(id, std::string(ansi::white) + "Your client's new identifier is " + ansi::bold_yellow + uuid + ansi::reset +
                 ansi::white + "." + ansi::reset + "\n");
}

void demo_world::help(int id)
{
    static const char *const lines[][2] = {
        {"look", "look around (also: l)"},
        {"north, east, up ...", "walk (also: n e s w ne nw se sw u d)"},
        {"say TEXT", "talk to the room"},
        {"gossip TEXT", "talk on the gossip channel"},
        {"who", "who is online (the who popup, Control-1, shows it too)"},
        {"score", "your score sheet (the score popup, Control-2, shows it too)"},
        {"fight", "fight the training dummy in the market"},
        {"flash WHAT", "server flash: automap, main_window, input_window, hint_buttons, status_bar"},
        {"records", "send an example of every record the client understands"},
        {"uuid", "give the client a new identifier (it replaces the one it keeps)"},
        {"recall", "back to the village square"},
        {"version", "this server's version"},
        {"quit", "leave the game"},
    };
    std::string out = std::string(ansi::bold_cyan) + "Commands:" + ansi::reset + "\n";
    for (auto &l : lines) {
        char row[200];
        // The command column is padded to 22 characters so the explanations line up.
        snprintf(row, sizeof(row), "  %s%-22s%s %s\n", ansi::bold_yellow, l[0], ansi::reset, l[1]);
        out += row;
    }
    text(id, out);
}

void demo_world::start_fight(int id, player &p)
{
    if (!demo_rooms()[p.room].has_dummy) {
        text(id, "There is nothing here to fight.  Try the market, west of the square.\n");
        return;
    }
    if (p.fighting) {
        text(id, "You are already fighting!\n");
        return;
    }
    p.fighting = true;
    // A new fight always starts the dummy at 100 health, whatever the last fight left.
    p.enemy_hp = 100;
    text(id, std::string(ansi::bold_red) + "You attack the training dummy!" + ansi::reset + "\n");
    send(id, stream_text_tag("combat"));
    send(id, stream_record("enemyhp", "100 a straw training dummy"));
    send(id, stream_record("sound", "demo/sword_hit"));
}

void demo_world::fight_round(int id, player &p)
{
    int hit = roll(8, 22);
    int back = roll(0, 9);
    // Neither side goes below its floor: the dummy stops at 0, and the player keeps at least 1
    // health, for example 5 health hit for 9 gives 1.
    p.enemy_hp = p.enemy_hp > hit ? p.enemy_hp - hit : 0;
    p.hp = p.hp > back + 1 ? p.hp - back : 1;
    std::string out = std::string(ansi::bold_yellow) + "You hit the training dummy." + ansi::reset + "\n";
    if (back > 0)
        out += std::string(ansi::bold_red) + "The training dummy's arm swings round and hits you." + ansi::reset + "\n";
    text(id, out);
    send(id, stream_record("sound", "demo/sword_hit"));
    send(id, stream_record("event", "colorflash 000000 402000 10 000000 15"));
    send_group(id, p);
    if (p.enemy_hp > 0) {
        // While the dummy stands its health bar is updated; at 0 the fight ends and the player
        // gains 50 experience, capped at 1000.
        send(id, stream_record("enemyhp", std::to_string(p.enemy_hp) + " a straw training dummy"));
    } else {
        p.fighting = false;
        p.xp = p.xp + 50 > 1000 ? 1000 : p.xp + 50;
        text(id, std::string(ansi::bold_green) + "The training dummy falls apart.  You feel more experienced!" +
                     ansi::reset + "\n" + ansi::white + "A new dummy is set up at once." + ansi::reset + "\n");
        send(id, stream_text_tag("ncombat"));
        send(id, stream_record("xpp", std::to_string(p.xp) + " 120"));
        celebrate_level(id);
    }
    prompt(id, p);
}

void demo_world::warn_before_quit(int id, const player &p)
{
    std::string out = std::string(ansi::bold_red) + "If you leave now, your character leaves the game with you." +
                      ansi::reset + "\n";
    if (p.fighting)
        out += std::string(ansi::bold_red) + "You are still fighting the training dummy!" + ansi::reset + "\n";
    text(id, out);
}

// Back to the square, where every player starts.
void demo_world::recall(int id, player &p)
{
    if (p.fighting) {
        // Recall also ends a fight, sending the ncombat tag as walking away does.
        p.fighting = false;
        send(id, stream_text_tag("ncombat"));
    }
    text(id, std::string(ansi::cyan) + "You recall to the village square." + ansi::reset + "\n");
    if (p.room != 0) {
        to_room(p.room, id, std::string(ansi::yellow) + p.name + " vanishes." + ansi::reset + "\n");
        p.room = 0;
        // No map move is stored, since recall is no step through an exit.
        p.map_move = -1;
    }
    look(id, p);
}

void demo_world::quit(int id, player &p)
{
    text(id, std::string("\n") + ansi::bold_cyan + "Farewell, " + p.name + ".  Come back soon!" + ansi::reset + "\n");
    send(id, stream_record("event", "logoff"));
    // Set before to_room, so this player gets no further room messages, line() ignores later input
    // and disconnected() does not announce a fade.
    p.quitting = true;
    to_room(p.room, id, std::string(ansi::yellow) + p.name + " has left the game." + ansi::reset + "\n");
    out_->close(id);
}

void demo_world::run_server_config(int id, const std::string &what)
{
    std::string rest;
    std::string word = lower(first_word(what, &rest));
    // A bare "flash" flashes the main window; "flash automap" sends the record "automap flash".
    if (word.empty())
        word = "main_window";
    text(id, "Flashing " + word + ".\n");
    send(id, stream_record("config", word + " flash"));
}

const char *const demo_server_version = "skiff-demo-server 1.095";

// One of each kind, for trying the client's panels.
void demo_world::show_every_record(int id, player &p)
{
    text(id, std::string(ansi::bold_cyan) + "Sending an example of every record..." + ansi::reset + "\n");
    send_bars(id, p);
    send(id, stream_record("xpp", std::to_string(p.xp) + " 730 120"));
    send(id, stream_record("enemyhp", "64 a grumpy goose"));
    send(id, stream_record("icons", "10101"));
    send_sky(id);
    send_group(id, p);
    send_buttons(id);
    send_room_records(id, p);
    send(id, stream_record("sound", "weather/thunder"));
    send(id, stream_record("event", "colorflash 000000 000060 20 000000 30"));
    send(id, stream_record("config", "hint_buttons flash"));
    send(id, stream_record("chdiv", "newbie") +
                 stream_text(std::string(ansi::bold_green) + "[newbie] Guide: welcome, " + p.name + "!" + ansi::reset + "\n") +
                 stream_text_tag("chudiv"));
    send(id, stream_record("divert", "who"));
    who(id);
    send(id, stream_text_tag("undivert"));
    send(id, stream_record("append", "who"));
    text(id, "(appended by the records command)\n");
    send(id, stream_text_tag("unappend"));
    // The bell is sent as a raw byte, not through text().
    send(id, std::string("\x07", 1));
    text(id, "Done: hp/xpp/enemyhp bars, icons, skystate, group, hint and function-key buttons, dirs,\n"
             "areaname, map, sound, colour flash, config flash, a channel line, a popup divert and\n"
             "append, and the bell.\n");
}

void demo_world::send_bars(int id, const player &p)
{
    char payload[100];
    // Current and maximum health, mana and moves, six numbers in that order.
    snprintf(payload, sizeof(payload), "%d %d %d %d %d %d", p.hp, p.hp_max, p.mana, p.mana_max, p.move,
             p.move_max);
    send(id, stream_record("hp", payload));
}

void demo_world::send_room_records(int id, const player &p)
{
    const demo_room &r = demo_rooms()[p.room];
    send(id, stream_record("dirs", "on " + exit_mask_letters(demo_exit_mask(p.room))));
    send(id, stream_record("areaname", r.area));
    send(id, stream_record("map", demo_map_payload(p.room, p.map_move)));
    // The stored move is used once, so later looks in the same room draw the map without it.
    p.map_move = -1;
}

// Walking into a wall jerks the client's map; up and down have no wall.
void demo_world::send_walkfail(int id, int direction)
{
    int index = demo_walkfail_index(direction);
    // A negative index means the direction has no wall to shake against, such as up or down, so
    // nothing is sent.
    if (index >= 0)
        send(id, stream_record("walkfail", std::to_string(index)));
}

void demo_world::send_sky(int id)
{
    char payload[80];
    // Clouds come and go every couple of game hours.
    bool cloudy = minute_ / 120 % 5 == 3;
    snprintf(payload, sizeof(payload), "11%c 1 %d %s", cloudy ? '1' : '0', minute_, time_text().c_str());
    send(id, stream_record("skystate", payload));
}

void demo_world::send_buttons(int id)
{
    send(id, stream_record("bclear", ""));
    send(id, stream_record("b1", "Look\nlook"));
    send(id, stream_record("b2", "Who\nwho"));
    send(id, stream_record("b3", "Help\nhelp"));
    send(id, stream_record("b5", "Fight\nfight"));
    send(id, stream_record("b12", "Quit\nquit"));
    send(id, stream_record("bf1", "Look"));
    send(id, stream_record("bf2", "Who"));
    send(id, stream_record("bf3", "Fight"));
    send(id, stream_record("bf4", "Records"));
}

// A practice party: the player, a cleric friend, a pet that follows (".")
// and a summoned spirit ("-"), whose health follows the fights.
void demo_world::send_group(int id, const player &p)
{
    char payload[300];
    // The party's numbers change with ticks_: the friend's first value runs from 91 to 150 and the
    // second from 81 to 200; the spirit shows 40 at rest and 10 + enemy_hp * 30 / 100 in a fight,
    // so 100 gives 40 and 0 gives 10.
    int alice = 150 - (ticks_ * 7) % 60;
    // One member per line; the player's line takes the same six values as the hp record, then the
    // name.
    snprintf(payload, sizeof(payload),
             "%d %d %d %d %d %d %s\n%d 160 %d 200 140 140 Alice\n80 80 0 0 150 150 .Rex.\n"
             "%d 40 0 0 30 30 -a training spirit-",
             p.hp, p.hp_max, p.mana, p.mana_max, p.move, p.move_max, p.name.c_str(), alice,
             200 - (ticks_ * 11) % 120, p.fighting ? 10 + p.enemy_hp * 30 / 100 : 40);
    send(id, stream_record("group", payload));
}

void demo_world::to_room(int room, int except, const std::string &plain)
{
    for (auto &other : players_) {
        if (other.first == except || other.second.state != playing || other.second.room != room ||
            other.second.quitting)
            continue;
        // Each listener gets a leading newline, so the message does not run on after their prompt,
        // and a fresh prompt after it.
        text(other.first, "\n" + plain);
        prompt(other.first, other.second);
    }
}

std::string demo_world::time_text() const
{
    // minute_ 0 gives "12:00 am", 720 gives "12:00 pm" and 780 gives "1:00 pm".
    int hour = minute_ / 60 % 12;
    char out[32];
    snprintf(out, sizeof(out), "%d:%02d %s", hour == 0 ? 12 : hour, minute_ % 60, minute_ < 720 ? "am" : "pm");
    return out;
}

bool demo_world::name_in_use(const std::string &name, int except) const
{
    for (auto &other : players_)
        if (other.first != except && other.second.state >= awaiting_password && other.second.name == name)
            return true;
    return false;
}

void demo_world::tick()
{
    ++ticks_;
    // Players fighting get a round each tick and never rest; others heal 10 health and 5 moves
    // every fifth tick, up to their maxima.
    for (auto &entry : players_) {
        player &p = entry.second;
        if (p.state != playing || p.quitting)
            continue;
        if (p.fighting) {
            fight_round(entry.first, p);
        } else if (ticks_ % 5 == 0 && (p.hp < p.hp_max || p.move < p.move_max)) {
            // resting heals, and the bars follow without a prompt
            p.hp = p.hp + 10 < p.hp_max ? p.hp + 10 : p.hp_max;
            p.move = p.move + 5 < p.move_max ? p.move + 5 : p.move_max;
            send_bars(entry.first, p);
        }
    }
    // Four game minutes a second: night turns to day in three minutes.
    minute_ = (minute_ + 4) % 1440;
    // Every playing player gets the sky each tick, after all fights and healing are done.
    for (auto &entry : players_)
        if (entry.second.state == playing && !entry.second.quitting)
            send_sky(entry.first);
}

// The voting menu: the client keeps the entries and shows its "Vote" menu
// from the next start on.  The pages are on this machine, so trying the
// menu never reaches the internet.
void demo_world::send_vote_menu(int id)
{
    // Each record carries a title, then a newline and the page address.
    send(id, stream_record("votemenu1", "Demo Top Sites\nhttp://127.0.0.1:8080/vote/topsites.html"));
    send(id, stream_record("votemenu2", "Demo Mud List\nhttp://127.0.0.1:8080/vote/mudlist.html"));
}

// A level gained in the practice fight: the experience bar comes back if
// the player had hidden it, and the main window and the input line blink.
void demo_world::celebrate_level(int id)
{
    text(id, std::string(ansi::bold_yellow) + "You gain a level!" + ansi::reset + "\n");
    // Sent after each dummy falls, every time the fight is won.
    send(id, stream_record("config", "exp_bar enable"));
    send(id, stream_record("config", "main_window flash"));
    send(id, stream_record("config", "input_window flash"));
}

// The popup windows of this world: opening one sends its open command,
// whose answer is diverted into it.
void demo_world::define_popups(int id)
{
    // The client puts the newest popup first: Control-1 opens "who" and
    // Control-2 "score", as the help says.
    send(id, stream_record("window_create", "score\nScore sheet\n36 8\npopscore\nnoscroll\n"));
    send(id, stream_record("window_create", "who\nWho is online\n40 10\npopwho\n"));
}

void demo_world::score(int id, const player &p)
{
    char sheet[600];
    // Experience is shown in tenths of a percent: 735 reads "73.5% of the next level".
    snprintf(sheet, sizeof(sheet),
             "%sScore sheet of %s%s\n"
             "%s  Health:%s %d of %d\n"
             "%s  Mana:%s   %d of %d\n"
             "%s  Moves:%s  %d of %d\n"
             "%s  Experience:%s %d.%d%% of the next level\n",
             ansi::bold_cyan, p.name.c_str(), ansi::reset, ansi::bold_red, ansi::reset, p.hp, p.hp_max,
             ansi::bold_cyan, ansi::reset, p.mana, p.mana_max, ansi::bold_green, ansi::reset, p.move, p.move_max,
             ansi::bold_yellow, ansi::reset, p.xp / 10, p.xp % 10);
    text(id, sheet);
}

void demo_world::score_popup(int id, const player &p)
{
    // The score text goes into the "score" popup between the divert and undivert records, as
    // who_popup does for who.
    send(id, stream_record("divert", "score"));
    score(id, p);
    send(id, stream_text_tag("undivert"));
}
