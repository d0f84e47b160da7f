/*
 * Tests certificate pinning of the game connection from end to end. Each test starts a local TLS
 * server (a fake_server or an openssl s_server process) that presents one of the suite's
 * certificates. It then gives an xirr_game_connection a server_pin_policy over a known_servers
 * file and drives the connection by calling socket_handler in a loop. The assertions read three
 * places: the text in the fake main output, what the server received, and the pins file on disk.
 * Certificates are made once and shared through a static pointer, while each test starts from a
 * deleted pins file and a fresh default config.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "config/skiff_config.h"
#include "protocol/server_address.h"
#include "protocol/server_pin_policy.h"
#include "protocol/xirr_game_connection.h"
#include "support/ssl_context.h"
#include "tests/common/connection_fakes.h"
#include "tests/common/fake_main_output.h"
#include "tests/common/openssl_s_server.h"
#include "tests/common/test_certificates.h"
#include "tests/common/test_home.h"
#include "tools/lib/fake_server.h"
#include "tests/common/log_tail.h"

namespace {

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// The certificates are made once for the whole suite: two self-signed ones
// and one signed by a test authority for the address 127.0.0.1 only.
struct certificates {
    // first and second must differ in fingerprint, so one can be the remembered pin and the other
    // the impostor; authority is the signing certificate, used as SSL_CERT_FILE, and signed_for_ip
    // is what it signed.
    test_certificate first, second, authority, signed_for_ip;
};

class ServerPinTest : public testing::Test {
protected:
    // Allocated in SetUpTestSuite and deleted in TearDownTestSuite, so it is null outside the
    // suite's run.
    static certificates *certs;

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(init_ssl());
        certs = new certificates;
        std::string dir = test_home() + "/pin-certs";
        // The result of mkdir is ignored, so a directory left from an earlier run is simply
        // reused.
        mkdir(dir.c_str(), 0700);
        ASSERT_TRUE(make_self_signed_certificate(dir, "first", "game.example", &certs->first));
        ASSERT_TRUE(make_self_signed_certificate(dir, "second", "impostor.example", &certs->second));
        ASSERT_TRUE(make_authority_signed_certificate(dir, "signed", "veymoor-test", "IP:127.0.0.1",
                                                      &certs->authority, &certs->signed_for_ip));
        // The tests that swap certificates depend on these two fingerprints differing.
        ASSERT_NE(certs->first.fingerprint, certs->second.fingerprint);
    }
    static void TearDownTestSuite()
    {
        delete certs;
        certs = nullptr;
    }

    // Every test uses the same path, and SetUp deletes the file, so each test starts with no
    // remembered servers.
    std::string pins_path = test_home() + "/known_servers";
    SkiffConfig config;
    // The tests read host.trust_pending as 1 after a refusal, 0 after a first-use pin or a trust,
    // and -1 after //trust with nothing refused.
    recording_connection_host host;
    recording_data_sink sink;
    fake_main_output out;

    void SetUp() override
    {
        unlink(pins_path.c_str());
        // A default config with a UUID is needed because identification() embeds config.uuid().
        config.setup_default_config(nullptr);
        config.create_default_uuid();
    }

    void TearDown() override
    {
        unsetenv("SSL_CERT_FILE");
        // Puts back the default game server, because connect_once changes it through
        // set_game_server and it outlives the fixture.
        set_game_server((std::string(default_game_host) + ":" + std::to_string(default_game_port)).c_str());
    }

    // The first line the client sends once connected; finding it on the server side shows whether
    // any application byte went out.
    std::string identification() const { return "_Skiff " + std::string(config.uuid()) + " 1.095-gtk-test1\n"; }

    static fake_server_options serving(const test_certificate &cert)
    {
        fake_server_options options;
        options.certificate_file = cert.certificate_file;
        options.key_file = cert.key_file;
        return options;
    }

    void write_pin(const std::string &address, const std::string &fingerprint)
    {
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before a policy reads it; the fields are address, fingerprint, expiry and
        // subject, separated by spaces.
        std::ofstream(pins_path) << address << " " << fingerprint << " 2030-01-01T00:00:00Z /CN=game.example\n";
    }

    // Ticks every 5 ms until done() holds or ~5 s pass.
    template <typename Done> bool tick_until(xirr_game_connection &connection, Done done)
    {
        // 1000 rounds with a 5 ms sleep give the bound of about 5 s; done is checked right after
        // each tick, so success never waits for a sleep.
        for (int i = 0; i < 1000; i++) {
            connection.socket_handler();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Connects once to host:port and ticks until the connection is active
    // and has written, or has closed again.
    void connect_once(xirr_game_connection &connection, const std::string &host_name, int port)
    {
        // The target address is registered before the connection starts, and the test fails if
        // set_game_server rejects it.
        ASSERT_TRUE(set_game_server((host_name + ":" + std::to_string(port)).c_str()));
        // The first tick of a new connection object connects by itself.
        if (connection.auto_connect_done())
            connection.socket_connect(port);
        else
            connection.socket_handler();
        ASSERT_TRUE(tick_until(connection, [&] { return !connection.connect_pending(); }));
        // The wait above only ends the connect and handshake phase; these extra ticks let an
        // accepted connection write its first line, or a refused one finish closing.
        for (int i = 0; i < 3; i++)
            connection.socket_handler();
    }

    // Ticks the client while waiting for the server to have received text
    // on its latest connection.
    bool tick_until_received(xirr_game_connection &connection, fake_server &server, const std::string &text)
    {
        return tick_until(connection, [&] { return server.received().find(text) != std::string::npos; });
    }

    // This is the first-use notice without its colour prefix, which callers add.
    std::string new_server_notice(int port, const std::string &fingerprint)
    {
        return "New server 127.0.0.1:" + std::to_string(port) + ", certificate SHA-256 " + fingerprint +
               "; it will be checked from now on.\n";
    }
};

certificates *ServerPinTest::certs = nullptr;

// The first run meets an empty pins file, so it stores and announces the certificate; a second run
// with a new policy that reads that file prints nothing and leaves the file as it was.
TEST_F(ServerPinTest, FirstUseStoresAndAnnouncesThenTheSameCertificateIsSilent)
{
    fake_server server(serving(certs->first));
    ASSERT_TRUE(server.start());
    std::string address = "127.0.0.1:" + std::to_string(server.port());
    {
        server_pin_policy pins(pins_path, true);
        xirr_game_connection connection(host, out, sink, config);
        connection.set_pin_policy(&pins);
        connect_once(connection, "127.0.0.1", server.port());
        ASSERT_TRUE(tick_until_received(connection, server, identification())) << out.text;
        EXPECT_TRUE(contains(out.text, "[0;37]\n" + new_server_notice(server.port(), certs->first.fingerprint)))
            << out.text;
        EXPECT_EQ(certs->first.fingerprint, connection.current_certificate().fingerprint);
        EXPECT_EQ("/CN=game.example", connection.current_certificate().subject);
        EXPECT_EQ(0, host.trust_pending);
    }
    std::string file = read_file(pins_path);
    // The leading newline requires that the pin line is not the file's first line; " 20" is the
    // start of the stored expiry.
    EXPECT_TRUE(contains(file, "\n" + address + " " + certs->first.fingerprint + " 20")) << file;
    EXPECT_TRUE(contains(file, "Z /CN=game.example\n")) << file;
    struct stat st;
    ASSERT_EQ(0, stat(pins_path.c_str(), &st));
    // Only the owner may read and write the pins file.
    EXPECT_EQ(0600u, st.st_mode & 0777);

    // A new client run (a fresh policy reading the file): the same
    // certificate passes without a word.
    out.text.clear();
    server_pin_policy pins(pins_path, true);
    xirr_game_connection connection(host, out, sink, config);
    connection.set_pin_policy(&pins);
    connect_once(connection, "127.0.0.1", server.port());
    // The second run opens the server's second connection, and waiting for it ensures that
    // received() looks at that connection.
    ASSERT_TRUE(server.wait_for_connections(2, 3000));
    ASSERT_TRUE(tick_until_received(connection, server, identification()));
    // No new-server notice appears, only the connecting message and two refreshes.
    EXPECT_EQ("<msg>\nConnecting to server...\n[refresh][refresh]", out.text);
    // A matching pin leaves the file byte for byte unchanged.
    EXPECT_EQ(file, read_file(pins_path));
}

// An impostor with another self-signed certificate gets nothing: the
// handshake completes, but the client closes before the identification
// line, and says what happened and what to do.  //trust then pins the new
// certificate and connects again.
TEST_F(ServerPinTest, ChangedCertificateIsRefusedBeforeAnyByteAndTrustReconnects)
{
    fake_server impostor(serving(certs->second));
    ASSERT_TRUE(impostor.start());
    std::string address = "127.0.0.1:" + std::to_string(impostor.port());
    // The pin remembers the first certificate while the server presents the second.
    write_pin(address, certs->first.fingerprint);
    server_pin_policy pins(pins_path, true);
    xirr_game_connection connection(host, out, sink, config);
    connection.set_pin_policy(&pins);
    connect_once(connection, "127.0.0.1", impostor.port());

    ASSERT_TRUE(impostor.wait_for_peer_close(3000));
    EXPECT_EQ(1, impostor.connections());
    // received(0) reads the first connection; it is empty, so not even the identification line
    // left the client.
    EXPECT_EQ("", impostor.received(0));
    EXPECT_FALSE(connection.connection_active());
    EXPECT_EQ(1, host.trust_pending);
    EXPECT_TRUE(contains(out.text, "\n\nThe server's certificate has changed.\n\n")) << out.text;
    std::string refusal = "[1;33]WARNING: the certificate of " + address +
                          " is not the one remembered, and no trusted authority vouches for it.\n[0;37]"
                          "[0;37]Remembered:\n  SHA-256 " +
                          certs->first.fingerprint + "\n[0;37]Offered now: /CN=impostor.example, expires 20";
    EXPECT_TRUE(contains(out.text, refusal)) << out.text;
    EXPECT_TRUE(contains(out.text, "Z\n  SHA-256 " + certs->second.fingerprint + "\n[0;37]Nothing was sent"))
        << out.text;
    EXPECT_TRUE(contains(out.text, "[1;33]If the game announced a new certificate, type //trust to accept it.\n"
                                   "[0;37][refresh]"))
        << out.text;
    // Typed input waits in the outgoing buffer; it must not leak either.
    connection.send_line("secret-password");
    // Twenty ticks give the connection every chance to flush the typed line or reconnect; an
    // accepted count still at 1 shows it did neither.
    for (int i = 0; i < 20; i++)
        connection.socket_handler();
    EXPECT_EQ(1, impostor.accepted());

    out.text.clear();
    // //trust pins the offered fingerprint, clears trust_pending and starts a new connect, which
    // the ticks below wait for.
    connection.trust_server_certificate();
    EXPECT_EQ(0, host.trust_pending);
    ASSERT_TRUE(tick_until(connection, [&] { return !connection.connect_pending(); }));
    ASSERT_TRUE(tick_until_received(connection, impostor, identification())) << out.text;
    // received(1) is the connection made after trust, and so far it holds exactly the
    // identification line.
    EXPECT_EQ(identification(), impostor.received(1));
    EXPECT_TRUE(contains(out.text, "[0;37]\nCertificate SHA-256 " + certs->second.fingerprint +
                                       " is now trusted for " + address + ".\n[refresh]"))
        << out.text;
    EXPECT_TRUE(contains(read_file(pins_path), address + " " + certs->second.fingerprint + " "));
    // Trust has already replaced the pin, so the reconnect is not treated as a new server.
    EXPECT_FALSE(contains(out.text, "New server"));
}

// With nothing refused, //trust only says so: no connect starts and trust_pending goes to -1.
TEST_F(ServerPinTest, TrustWithNothingRefusedSaysSoAndDoesNotConnect)
{
    server_pin_policy pins(pins_path, true);
    xirr_game_connection connection(host, out, sink, config);
    connection.set_pin_policy(&pins);
    connection.trust_server_certificate();
    EXPECT_EQ("<msg>\nNo refused certificate is waiting to be trusted.\n[refresh]", out.text);
    EXPECT_FALSE(connection.connect_pending());
    EXPECT_EQ(-1, host.trust_pending);
}

// The same refusal against "openssl s_server": what the client sends shows
// on its standard output, and nothing does.
TEST_F(ServerPinTest, OpensslServerWithChangedCertificateReceivesNothing)
{
    openssl_s_server impostor;
    ASSERT_TRUE(impostor.start(certs->second.certificate_file, certs->second.key_file));
    std::string address = "127.0.0.1:" + std::to_string(impostor.port());
    write_pin(address, certs->first.fingerprint);
    server_pin_policy pins(pins_path, true);
    xirr_game_connection connection(host, out, sink, config);
    connection.set_pin_policy(&pins);
    connect_once(connection, "127.0.0.1", impostor.port());
    EXPECT_TRUE(contains(out.text, "Z\n  SHA-256 " + certs->second.fingerprint + "\n")) << out.text;
    EXPECT_FALSE(connection.connection_active());
    // s_server prints the client's bytes as they come; give a leak time to show.
    EXPECT_FALSE(impostor.wait_for_output("_Skiff", 500));
    EXPECT_EQ("", impostor.output());

    // Trusted, the same server gets the identification line.
    connection.trust_server_certificate();
    // As in the fake-server test, //trust starts a new connection; the extra ticks give it time to
    // send before the output is searched.
    ASSERT_TRUE(tick_until(connection, [&] { return !connection.connect_pending(); }));
    for (int i = 0; i < 3; i++)
        connection.socket_handler();
    EXPECT_TRUE(tick_until(connection, [&] { return impostor.output().find(identification()) != std::string::npos; }))
        << impostor.output();
}

// A certificate that a trusted authority signed for the host name replaces
// the pin; the check follows SSL_CERT_FILE and the name connected to.
TEST_F(ServerPinTest, AuthoritySignedCertificateForTheHostReplacesThePin)
{
    // Only the first case expects replacement: the second points SSL_CERT_FILE at a self-signed
    // certificate that did not sign the server's, and the third connects by name to a certificate
    // issued for the IP address only.
    struct {
        const char *name;
        bool trust_authority;
        const char *host_name;
        bool replaced;
    } cases[] = {
        {"trusted authority, right address", true, "127.0.0.1", true},
        {"authority not trusted", false, "127.0.0.1", false},
        {"trusted authority, other host name", true, "localhost", false},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        out.text.clear();
        fake_server server(serving(certs->signed_for_ip));
        ASSERT_TRUE(server.start());
        std::string address = std::string(c.host_name) + ":" + std::to_string(server.port());
        // The pin is filed under the address as connected, including the host name, so each case
        // has a pin to compare against.
        write_pin(address, certs->first.fingerprint);
        // SSL_CERT_FILE is set before the policy and connection are made, so the verification that
        // follows uses it.
        if (c.trust_authority)
            setenv("SSL_CERT_FILE", certs->authority.certificate_file.c_str(), 1);
        else
            setenv("SSL_CERT_FILE", certs->first.certificate_file.c_str(), 1);
        server_pin_policy pins(pins_path, true);
        xirr_game_connection connection(host, out, sink, config);
        connection.set_pin_policy(&pins);
        connect_once(connection, c.host_name, server.port());
        if (c.replaced) {
            ASSERT_TRUE(tick_until_received(connection, server, identification())) << out.text;
            EXPECT_TRUE(contains(out.text, "[0;37]\nThe server " + address +
                                               " has a new certificate signed by a trusted authority, SHA-256 " +
                                               certs->signed_for_ip.fingerprint +
                                               "; it replaces the one remembered.\n"))
                << out.text;
            EXPECT_TRUE(contains(read_file(pins_path), address + " " + certs->signed_for_ip.fingerprint + " "));
        } else {
            // Without replacement, this is the ordinary refusal: the client closes without
            // sending, and the old pin stays in the file.
            ASSERT_TRUE(server.wait_for_peer_close(3000));
            EXPECT_EQ("", server.received(0));
            EXPECT_TRUE(contains(out.text, "The server's certificate has changed.")) << out.text;
            EXPECT_TRUE(contains(read_file(pins_path), address + " " + certs->first.fingerprint + " "));
        }
        // Unset at the end of each round, so the next case does not inherit it; TearDown also
        // unsets it when an ASSERT ends the test early.
        unsetenv("SSL_CERT_FILE");
    }
}

// --no-pin: a changed certificate passes, nothing is stored or shown.
TEST_F(ServerPinTest, PinningOffChecksNothing)
{
    fake_server server(serving(certs->second));
    ASSERT_TRUE(server.start());
    write_pin("127.0.0.1:" + std::to_string(server.port()), certs->first.fingerprint);
    std::string before = read_file(pins_path);
    // false turns checking off, so the mismatching pin neither blocks the connection nor changes
    // the file.
    server_pin_policy pins(pins_path, false);
    xirr_game_connection connection(host, out, sink, config);
    connection.set_pin_policy(&pins);
    connect_once(connection, "127.0.0.1", server.port());
    ASSERT_TRUE(tick_until_received(connection, server, identification()));
    EXPECT_EQ("<msg>\nConnecting to server...\n[refresh][refresh]", out.text);
    EXPECT_EQ(before, read_file(pins_path));
}

// //certificate: the certificate of the latest connection and its pin.
TEST_F(ServerPinTest, CertificateCommandShowsFingerprintSubjectAndExpiry)
{
    server_pin_policy pins(pins_path, true);
    xirr_game_connection connection(host, out, sink, config);
    connection.set_pin_policy(&pins);
    fake_server server(serving(certs->first));
    ASSERT_TRUE(server.start());
    std::string address = "127.0.0.1:" + std::to_string(server.port());
    ASSERT_TRUE(set_game_server(address.c_str()));
    // Before any connection, the command finds neither a current certificate nor a pin for the
    // address.
    connection.show_server_certificate();
    EXPECT_EQ("<msg>\n[0;37]No certificate is known for " + address + ".\n[refresh]", out.text);

    connect_once(connection, "127.0.0.1", server.port());
    out.text.clear();
    connection.show_server_certificate();
    std::string expected_start = "<msg>\n[0;37]Server " + address + "\nCertificate SHA-256 " +
                                 certs->first.fingerprint + "\nSubject: /CN=game.example\nExpires: 20";
    // Only a prefix is compared, because the expiry text that follows depends on the generated
    // certificate.
    EXPECT_EQ(expected_start, out.text.substr(0, expected_start.size())) << out.text;
    EXPECT_TRUE(contains(out.text, "Z\n[0;37]It is the certificate remembered for this server.\n[refresh]"))
        << out.text;
}

// Handshake failures in words; the library's text stays in the debug log.
TEST_F(ServerPinTest, HandshakeFailuresAreSaidInWords)
{
    struct {
        const char *name;
        std::string greeting;
        bool hang_up;
        const char *words;
    } cases[] = {
        {"plain text server", "Welcome to a plain game!\r\n", false, "The server does not speak TLS on this port."},
        {"hang-up", "", true, "The connection was cut during the secure handshake."},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        fake_server_options options;
        // The server speaks plain TCP, so the client's TLS handshake meets either greeting text or
        // a closed socket.
        options.tls = false;
        options.greeting = c.greeting;
        fake_server server(options);
        ASSERT_TRUE(server.start());
        if (c.hang_up)
            server.close_connection(false);
        // Each case gets its own output, so the exact comparison sees only that case's text.
        fake_main_output words_out;
        server_pin_policy pins(pins_path, true);
        xirr_game_connection connection(host, words_out, sink, config);
        connection.set_pin_policy(&pins);
        connect_once(connection, "127.0.0.1", server.port());
        // The text is compared up to "To log in again", and whatever follows is not checked.
        EXPECT_EQ("<msg>\nConnecting to server...\n[refresh][1;33]\n" + std::string(c.words) +
                      "[0;37]\n[0;37]\n\nUnable to connect to server.\n\n",
                  words_out.text.substr(0, words_out.text.find("To log in again")))
            << words_out.text;
        // The library's own error wording must not reach the main output.
        EXPECT_FALSE(contains(words_out.text, "err code")) << words_out.text;
        EXPECT_FALSE(contains(words_out.text, "SSL")) << words_out.text;
    }
}

// A damaged file is reported once in the main output; its good lines still
// count and the connection goes ahead.
TEST_F(ServerPinTest, DamagedFileIsReportedAndItsGoodLinesKept)
{
    fake_server server(serving(certs->first));
    ASSERT_TRUE(server.start());
    std::string address = "127.0.0.1:" + std::to_string(server.port());
    {
        // Binary mode keeps the raw bytes, and the length argument of 12 keeps the embedded zero
        // byte in the string, which a plain C-string would cut off.
        std::ofstream file(pins_path, std::ios::binary);
        file << std::string("\x00\x01\xff garbage\n", 12) << "no-fields-here\n"
             << address << " " << certs->first.fingerprint << " 2030-01-01T00:00:00Z /CN=game.example\n";
    }
    server_pin_policy pins(pins_path, true);
    xirr_game_connection connection(host, out, sink, config);
    connection.set_pin_policy(&pins);
    connect_once(connection, "127.0.0.1", server.port());
    ASSERT_TRUE(tick_until_received(connection, server, identification())) << out.text;
    // The two bad lines are counted and reported together in one message.
    EXPECT_TRUE(contains(out.text, "[1;33]The file of known servers (" + pins_path +
                                       ") is damaged: 2 lines skipped.[0;37][0;37] Servers not listed there will be "
                                       "treated as new.\n"))
        << out.text;
    // The valid third line still pins the certificate, so the server is not announced as new.
    EXPECT_FALSE(contains(out.text, "New server")) << out.text;
}

}  // namespace
