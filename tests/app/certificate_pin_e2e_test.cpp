// The real client against an impostor that shows another certificate than
// the one remembered for its address.
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

#include "tests/common/client_session.h"
#include "tests/common/test_certificates.h"
#include "tests/common/test_home.h"

namespace {

const int wait_ms = 10000;
// The main output's area with the default settings (see client_e2e_test).
const int output_width = 984 - 101;
// The yellow counts below look only inside this width x height rectangle at the window's origin.
const int output_height = 728 - 46 - 21 - 48 - 42;

}  // namespace

TEST(certificate_pin_e2e, impostor_is_refused_on_screen_and_receives_nothing_until_trusted)
{
    std::string dir = test_home() + "/e2e-certs";
    mkdir(dir.c_str(), 0700);
    test_certificate remembered, impostor;
    // Two unrelated self-signed certificates: the remembered fingerprint is written into
    // known_servers, while the impostor's certificate is the one served.
    ASSERT_TRUE(make_self_signed_certificate(dir, "remembered", "game.example", &remembered));
    ASSERT_TRUE(make_self_signed_certificate(dir, "impostor", "impostor.example", &impostor));

    fake_server_options options;
    options.certificate_file = impostor.certificate_file;
    options.key_file = impostor.key_file;
    client_session s(options);
    std::string address;
    // Runs before the client starts but once the server's port is known, so the pinned entry names
    // the exact address expected in the refusal message.
    s.before_client = [&] {
        address = "127.0.0.1:" + std::to_string(s.server.port());
        std::string config = test_home() + "/.Veymoor";
        mkdir(config.c_str(), 0700);
        std::ofstream(config + "/known_servers")
            << address << " " << remembered.fingerprint << " 2030-01-01T00:00:00Z /CN=game.example\n";
    };
    ASSERT_TRUE(s.start({}, false)) << s.failure();

    // The handshake happens, then the client hangs up without a byte.
    ASSERT_TRUE(s.server.wait_for_connections(1, wait_ms)) << s.output();
    ASSERT_TRUE(s.server.wait_for_peer_close(wait_ms)) << s.output();
    // Connection 0 received no bytes: the refusal happens before any client data is sent.
    EXPECT_EQ("", s.server.received(0));
    EXPECT_NE(std::string::npos, s.output().find("certificate of " + address + " changed from " +
                                                 remembered.fingerprint + " to " + impostor.fingerprint +
                                                 "; refused."))
        << s.output();

    // The warning's two lines in bold yellow, far more than the reconnect
    // hint's two words that follow any closed connection.
    screenshot refused;
    EXPECT_TRUE(wait_for_screen(
        &refused, [](const screenshot &shot) { return shot.count_ink(0xFFFF55, 0, 0, output_width, output_height) > 0; },
        wait_ms));
    // The refusal's yellow ink, kept to compare with the reconnect hint's later.
    int refusal_yellow = refused.count_ink(0xFFFF55, 0, 0, output_width, output_height);

    s.type("//trust");
    s.key("Return");
    // After //trust the client connects again, accepts the impostor and sends this line on the
    // second connection.
    ASSERT_TRUE(s.server.wait_for_received("1.095-gtk-test1\n", wait_ms)) << s.output();
    EXPECT_EQ(2, s.server.connections());

    // Clearing the output first leaves only the hint's yellow for the second count.
    s.type("//clear");
    s.key("Return");
    s.server.close_connection(true);
    screenshot closed;
    ASSERT_TRUE(wait_for_screen(
        &closed, [](const screenshot &shot) { return shot.count_ink(0xFFFF55, 0, 0, output_width, output_height) > 0; },
        wait_ms));
    int hint_yellow = closed.count_ink(0xFFFF55, 0, 0, output_width, output_height);
    // The refusal must show over four times the hint's yellow, so the two-line warning can't be
    // mistaken for the hint.
    EXPECT_GT(refusal_yellow, 4 * hint_yellow) << refusal_yellow << " vs " << hint_yellow;

    std::ifstream file(test_home() + "/.Veymoor/known_servers");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // After //trust the file pins the impostor's fingerprint for the same address.
    EXPECT_NE(std::string::npos, text.find(address + " " + impostor.fingerprint + " ")) << text;
    s.type("//quit");
    s.key("Return");
    // //quit ends the client with exit status 0 within the wait.
    EXPECT_EQ(0, s.wait_exit(wait_ms));
}
