#include "skiff_test_paths.h"
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "panels/automap_payload_parser.h"
#include "protocol/tagged_stream_parser.h"
#include "support/debug_log.h"
#include "support/server_certificate.h"
#include "tests/common/test_home.h"
#include "support/words.h"
#include "support/ssl_context.h"
#include "support/xirr_tcp_socket.h"

namespace {

sockaddr_in loopback()
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// The demo server binary on a free port; stopped with SIGTERM at the end.
class demo_server_process {
public:
    bool start()
    {
        int out[2];
        if (pipe(out) != 0)
            return false;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            std::string program = std::string(SKIFF_BUILD_DIR) + "/skiff-demo-server";
            execl(program.c_str(), program.c_str(), "--port", "0", (char *)nullptr);
            _exit(127);
        }
        ::close(out[1]);
        output_ = fdopen(out[0], "r");
        char line[200];
        if (pid_ < 0 || !output_ || !fgets(line, sizeof(line), output_))
            return false;
        const char *colon = strrchr(line, ':');
        port_ = colon ? atoi(colon + 1) : 0;
        return port_ > 0;
    }
    // Exit status after SIGTERM, or -1.
    int stop()
    {
        if (pid_ <= 0)
            return -1;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    ~demo_server_process()
    {
        stop();
        if (output_)
            fclose(output_);
    }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    FILE *output_ = nullptr;
    int port_ = 0;
};

// A game connection as the client makes it: TLS socket, and the client's own
// stream parser turning the bytes into text and records.
class game_client : public tagged_stream_sink {
public:
    std::string text;
    std::vector<std::pair<std::string, std::string>> records;
    int hidden = 0;
    int normal = 0;
    bool gone = false;

    bool connect(int port)
    {
        return socket_.enable_ssl() && socket_.connect_with_timeout(loopback(), port, 3000) == 1;
    }
    void send_line(const std::string &line)
    {
        std::string bytes = line + "\n";
        ASSERT_EQ(socket_.write_with_timeout(bytes.data(), static_cast<int>(bytes.size()), 3000),
                  static_cast<int>(bytes.size()));
    }
    // Reads until done() holds, the connection ends or 5 s pass.
    bool wait_for(const std::function<bool()> &done)
    {
        char buffer[10000];
        for (int i = 0; i < 500 && !done(); ++i) {
            int n = socket_.read_with_timeout(buffer, sizeof(buffer), 10);
            if (n < 0) {
                gone = true;
                break;
            }
            if (n > 0)
                parser_.process_socket_data(buffer, n);
        }
        return done();
    }
    bool wait_for_text(const std::string &what)
    {
        return wait_for([&] { return text.find(what) != std::string::npos; });
    }
    bool wait_for_record(const std::string &name, const std::string &payload)
    {
        return wait_for([&] { return has_record(name, payload); });
    }
    bool has_record(const std::string &name, const std::string &payload) const
    {
        for (auto &r : records)
            if (r.first == name && r.second == payload)
                return true;
        return false;
    }
    void log_in(const std::string &name)
    {
        send_line("_Skiff DFLT0123456789abcdef0123456789ab 1.095-gtk-test1");
        ASSERT_TRUE(wait_for_text("By what name are you known?"));
        send_line(name);
        ASSERT_TRUE(wait_for([&] { return hidden == 1; })) << "password not hidden";
        send_line("secret");
        ASSERT_TRUE(wait_for([&] { return normal == 1; })) << "input not shown again";
        std::string shown = name;
        shown[0] = static_cast<char>(toupper(shown[0]));
        ASSERT_TRUE(wait_for_record("login", shown));
    }
    void raw_write(const std::string &bytes)
    {
        socket_.write_with_timeout(bytes.data(), static_cast<int>(bytes.size()), 3000);
    }

    void text_run(const char *data, int length) override { text.append(data, length); }
    void process_tagged_data(const char *name, const char *payload, int length) override
    {
        records.push_back({name, std::string(payload, length)});
    }
    void ring_bell() override {}
    void set_hidden_input() override { ++hidden; }
    void set_normal_input() override { ++normal; }

private:
    xirr_tcp_socket socket_;
    tagged_stream_parser parser_{this};
};

class demo_server_test : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(init_ssl()); }
    void SetUp() override
    {
        saved_level_ = debug_level;
        debug_level = log_nothing;  // TLS reports of the junk clients
        ASSERT_TRUE(server.start());
    }
    void TearDown() override { debug_level = saved_level_; }

    demo_server_process server;
    int saved_level_ = 3;
};

}  // namespace

TEST_F(demo_server_test, login_ping_look_and_quit)
{
    game_client a;
    ASSERT_TRUE(a.connect(server.port()));
    a.log_in("tester");
    EXPECT_NE(a.text.find("\x1b[1m\x1b[36m"), std::string::npos);  // colours reach the text as sent

    EXPECT_TRUE(a.wait_for_record("votemenu1", "Demo Top Sites\nhttp://127.0.0.1:8080/vote/topsites.html"));

    a.send_line("skping");
    EXPECT_TRUE(a.wait_for_record("event", "skpong"));

    a.records.clear();
    a.send_line("look");
    EXPECT_TRUE(a.wait_for_record("dirs", "on CV"));  // north, east, south, west: 1|4|16|64 = 85
    EXPECT_TRUE(a.wait_for([&] {
        for (auto &r : a.records)
            if (r.first == "map")
                return true;
        return false;
    }));

    // Footsteps in the open, a door into the inn (east of the square), a
    // sword in the practice fight at the market (west).
    a.send_line("north");
    EXPECT_TRUE(a.wait_for_record("sound", "demo/step"));
    a.send_line("south");
    a.send_line("east");
    EXPECT_TRUE(a.wait_for_record("sound", "demo/door"));
    a.send_line("west");
    a.send_line("west");
    a.send_line("fight");
    EXPECT_TRUE(a.wait_for_record("sound", "demo/sword_hit"));

    a.send_line("records");
    for (const char *name : {"hp", "xpp", "enemyhp", "icons", "skystate", "group", "b1", "bf1", "areaname",
                             "sound", "chdiv", "chudiv", "divert", "undivert", "append", "unappend", "config"})
        EXPECT_TRUE(a.wait_for([&] {
            for (auto &r : a.records)
                if (r.first == name)
                    return true;
            return false;
        })) << name;

    // An identifier only when asked for one.
    for (auto &r : a.records)
        EXPECT_NE(r.first, "uuid");
    a.send_line("uuid");
    EXPECT_TRUE(a.wait_for([&] {
        for (auto &r : a.records)
            if (r.first == "uuid")
                return r.second.size() == 32 && r.second.find_first_not_of("0123456789abcdef") == std::string::npos;
        return false;
    }));

    a.send_line("quit");
    EXPECT_TRUE(a.wait_for_record("event", "logoff"));
    EXPECT_TRUE(a.wait_for([&] { return a.gone; }));
    EXPECT_EQ(server.stop(), 0);
}

TEST_F(demo_server_test, two_players_talk_and_bad_clients_do_not_stop_it)
{
    game_client a, b;
    ASSERT_TRUE(a.connect(server.port()));
    ASSERT_TRUE(b.connect(server.port()));
    a.log_in("alda");
    b.log_in("brun");

    // A client that is not TLS at all, and one that sends junk.
    int raw = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback();
    address.sin_port = htons(static_cast<uint16_t>(server.port()));
    ASSERT_EQ(connect(raw, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ASSERT_GT(write(raw, "GET / HTTP/1.0\r\n\r\n", 18), 0);
    close(raw);
    game_client junk;
    ASSERT_TRUE(junk.connect(server.port()));
    std::string noise(20000, 'x');
    noise += std::string("\xff\xfd\x01\0\x07;;;\r\n\xff\xff", 12);
    junk.raw_write(noise);
    junk.raw_write("\n\n");

    a.send_line("say hello;world");
    EXPECT_TRUE(b.wait_for_text("Alda says 'hello;world'"));  // the ';' survives the stream's escape
    a.send_line("gossip anyone here?");
    EXPECT_TRUE(b.wait_for_record("chdiv", "gossip"));
    EXPECT_TRUE(b.wait_for_text("[gossip] Alda: anyone here?"));

    b.send_line("who");
    EXPECT_TRUE(b.wait_for_text("2 players online."));
    EXPECT_TRUE(server.running());
}

// Every command a demo button or key sends gets an answer of its own, and
// the game clock runs a few minutes a second with the party's group record.
TEST_F(demo_server_test, buttons_are_answered_and_the_sky_turns)
{
    game_client a;
    ASSERT_TRUE(a.connect(server.port()));
    a.log_in("tester");
    const char *commands[] = {"look", "who", "help", "north", "south", "neast", "nwest", "seast",
                              "swest", "east", "west", "up", "down", "out", "scan -sk", "f01", "f02",
                              "f05", "f08", "cf03", "sf12", "northeast"};
    for (const char *command : commands) {
        a.text.clear();
        a.send_line(command);
        ASSERT_TRUE(a.wait_for_text("hp ")) << command;  // the prompt ends every answer
        EXPECT_EQ(a.text.find("Huh?"), std::string::npos) << command << ": " << a.text;
    }
    a.send_line("bogus");
    EXPECT_TRUE(a.wait_for_text("Huh?"));

    a.records.clear();
    std::vector<int> minutes;
    ASSERT_TRUE(a.wait_for([&] {
        minutes.clear();
        for (auto &r : a.records)
            if (r.first == "skystate")
                minutes.push_back(atoi(next_arg(next_arg(r.second.c_str()))));
        return minutes.size() >= 2;
    }));
    int step = (minutes[1] - minutes[0] + 1440) % 1440;
    EXPECT_GE(step, 2);
    EXPECT_LE(step, 10);

    // Walking sends the party with its practice members.
    a.send_line("north");
    a.send_line("south");
    ASSERT_TRUE(a.wait_for([&] {
        for (auto &r : a.records)
            if (r.first == "group")
                return r.second.find("\n80 80 0 0 150 150 .Rex.\n") != std::string::npos &&
                       r.second.find("Alice") != std::string::npos;
        return false;
    }));
}

// The automap's records: a sliding map after every move (with terrain, a
// road, a door and an up marker around the inn), zooms up and down, a
// walkfail against a wall, and combat around the practice fight.
TEST_F(demo_server_test, walking_sends_maps_walkfail_and_combat)
{
    game_client a;
    ASSERT_TRUE(a.connect(server.port()));
    a.log_in("mapper");
    auto last_map = [&](xirr_automap_grid *grid, int *slide, int *zoom) {
        for (auto r = a.records.rbegin(); r != a.records.rend(); ++r)
            if (r->first == "map") {
                parse_automap_payload(r->second.data(), static_cast<int>(r->second.size()), *grid, slide, zoom);
                return true;
            }
        return false;
    };
    xirr_automap_grid grid;
    int slide = 0, zoom = 0;

    a.records.clear();
    a.send_line("east");  // to the inn: the map slides east ('B')
    EXPECT_TRUE(a.wait_for_record("areaname", "Veymoor Village"));
    ASSERT_TRUE(a.wait_for([&] { return last_map(&grid, &slide, &zoom); }));
    EXPECT_EQ(slide, 'B');
    EXPECT_EQ(zoom, 0);
    EXPECT_EQ(grid.terrain(11, 11), 2);
    EXPECT_EQ(grid.flags(11, 11), automap_flag_up | automap_flag_star);
    EXPECT_EQ(grid.flags(11, 9), automap_flag_paved | automap_flag_star);  // the square, paved
    EXPECT_EQ(grid.connector(11, 10), automap_green_door);
    EXPECT_EQ(grid.connector(10, 11), automap_solid_wall);
    EXPECT_EQ(grid.diagonal_1(10, 10), automap_solid_wall);
    EXPECT_NE(grid.seed(11, 11), 0);

    a.records.clear();
    a.send_line("north");  // a wall
    EXPECT_TRUE(a.wait_for_record("walkfail", "0"));
    a.send_line("up");  // the attic: zoom in
    ASSERT_TRUE(a.wait_for([&] { return last_map(&grid, &slide, &zoom); }));
    EXPECT_EQ(zoom, 'A');
    EXPECT_EQ(grid.flags(11, 11), automap_flag_down | automap_flag_star);

    a.send_line("down");
    a.send_line("west");
    a.send_line("west");  // the market
    a.records.clear();
    a.send_line("fight");
    EXPECT_TRUE(a.wait_for_record("combat", ""));
    a.send_line("east");  // fleeing ends the fight
    EXPECT_TRUE(a.wait_for_record("ncombat", ""));
}

TEST_F(demo_server_test, who_and_score_popups_are_defined_at_login_and_filled_by_their_open_commands)
{
    game_client a;
    ASSERT_TRUE(a.connect(server.port()));
    a.log_in("tester");
    EXPECT_TRUE(a.wait_for_record("window_create", "who\nWho is online\n40 10\npopwho\n"));
    EXPECT_TRUE(a.wait_for_record("window_create", "score\nScore sheet\n36 8\npopscore\nnoscroll\n"));

    a.records.clear();
    a.send_line("sklwindow open score");
    a.send_line("popscore");
    EXPECT_TRUE(a.wait_for_record("divert", "score"));
    EXPECT_TRUE(a.wait_for_text("Score sheet of Tester"));
    EXPECT_TRUE(a.wait_for([&] {
        for (auto &r : a.records)
            if (r.first == "undivert")
                return true;
        return false;
    }));
    a.send_line("popwho");
    EXPECT_TRUE(a.wait_for_record("divert", "who"));
    EXPECT_TRUE(a.wait_for_text("1 player online."));
}

namespace {

// The fingerprint of the certificate the server at port shows ("" when the
// handshake fails).
std::string certificate_at(int port)
{
    xirr_tcp_socket socket;
    server_certificate cert;
    if (socket.enable_ssl() && socket.connect_with_timeout(loopback(), port, 3000) == 1)
        read_server_certificate(socket.tls_session(), &cert);
    socket.close();
    return cert.fingerprint;
}

}  // namespace

// The certificate made at the first start is kept (its key private), so a
// client that pinned it meets the same one after a restart.
TEST_F(demo_server_test, keeps_its_certificate_from_one_start_to_the_next)
{
    std::string first = certificate_at(server.port());
    ASSERT_EQ(95u, first.size());
    std::string dir = test_home() + "/.local/share/skiff-demo-server";
    struct stat st;
    ASSERT_EQ(0, stat((dir + "/key.pem").c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
    ASSERT_EQ(0, stat((dir + "/certificate.pem").c_str(), &st));
    EXPECT_EQ(0, server.stop());

    demo_server_process again;
    ASSERT_TRUE(again.start());
    EXPECT_EQ(first, certificate_at(again.port()));
}

// What the client sends by itself (the version request, the question before
// a logoff, the status report, pings, popup opening and closing, the help
// menu's words, the logoff's recall) is answered as a game server would, and
// "quit -check" only warns: the player stays connected.
TEST_F(demo_server_test, the_clients_own_commands_are_answered_and_quit_check_only_warns)
{
    game_client a;
    ASSERT_TRUE(a.connect(server.port()));
    a.log_in("tester");
    struct {
        const char *line;
        const char *answer;  // text the answer holds; empty: no text is needed
    } cases[] = {
        {"version", "Server: \x1b[1m\x1b[33mskiff-demo-server 1.095"},
        {"quit -check", "If you leave now, your character leaves the game with you."},
        {"QUIT -CHECK", "If you leave now"},
        {"help me", "Commands:"},
        {"recall", "You recall to the village square."},
        {"skping", ""},
        {"sklstatus 11111111111111111111  1  0  2", ""},
        {"sklwindow open who", ""},
        {"sklwindow close who", ""},
        {"f01", "Village Square"},
        {"cf12", "Nothing is bound to Ctrl+F12"},
    };
    for (const auto &c : cases) {
        a.text.clear();
        a.send_line(c.line);
        if (c.answer[0]) {
            EXPECT_TRUE(a.wait_for_text(c.answer)) << c.line << ": " << a.text;
        }
    }
    // One more line proves the connection is still there and shows that
    // none of the above was taken for an unknown command.
    a.send_line("look");
    EXPECT_TRUE(a.wait_for_text("[Exits:"));
    EXPECT_FALSE(a.gone);
    EXPECT_EQ(a.text.find("Huh?"), std::string::npos) << a.text;
    EXPECT_EQ(a.text.find("Farewell"), std::string::npos) << a.text;
    EXPECT_FALSE(a.has_record("event", "logoff"));

    // The newest popup comes first in the client: "who" is made last, so
    // Control-1 opens it, as the help says.
    std::string last_popup;
    for (auto &r : a.records)
        if (r.first == "window_create")
            last_popup = r.second.substr(0, r.second.find('\n'));
    EXPECT_EQ(last_popup, "who");

    a.send_line("quit -f");
    EXPECT_TRUE(a.wait_for_record("event", "logoff"));
    EXPECT_TRUE(a.wait_for([&] { return a.gone; }));
}
