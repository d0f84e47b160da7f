#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/xirr_http_data_processor_oline.h"

namespace {

typedef xirr_http_data_processor_oline engine_t;

// What an engine reported: events in order and the body bytes.
struct recorder {
    std::vector<std::string> events;
    std::string body;
    int data_calls = 0;
    std::vector<std::string> tx_pieces;  // handed out by the body source, in order

    static int received(engine_t *e, void *user)
    {
        static_cast<recorder *>(user)->events.push_back("head " + std::to_string(e->status_code()));
        return 1;
    }
    static int complete(engine_t *, void *user)
    {
        static_cast<recorder *>(user)->events.push_back("complete");
        return 1;
    }
    static int data(engine_t *, void *user, const char *bytes, int n)
    {
        recorder *r = static_cast<recorder *>(user);
        r->body.append(bytes, static_cast<size_t>(n));
        r->data_calls++;
        return 1;
    }
    static void close(engine_t *, void *user) { static_cast<recorder *>(user)->events.push_back("close"); }
    static int tx(engine_t *, void *user, char *buffer, int max)
    {
        recorder *r = static_cast<recorder *>(user);
        if (r->tx_pieces.empty())
            return -1;
        std::string piece = r->tx_pieces.front();
        r->tx_pieces.erase(r->tx_pieces.begin());
        std::memcpy(buffer, piece.data(), piece.size() < (size_t)max ? piece.size() : (size_t)max);
        return static_cast<int>(piece.size());
    }

    void attach(engine_t &e)
    {
        e.set_user_data(this);
        e.set_callback_message_received(received);
        e.set_callback_message_complete(complete);
        e.set_callback_content_data_received(data);
        e.set_callback_close_connection(close);
        e.set_callback_content_body_get_tx_data(tx);
    }
};

std::string take_tx(engine_t &e)
{
    std::string out;
    char buffer[1000];
    int n;
    while ((n = e.get_tx_data(buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    return out;
}

int feed(engine_t &e, const std::string &bytes)
{
    return e.process_rx_data(bytes.data(), static_cast<int>(bytes.size()));
}

// A client engine that has sent a GET (with or without the close option).
void start_client(engine_t &e, recorder &r, bool close = false)
{
    r.attach(e);
    e.set_close_requested(close);
    ASSERT_EQ(1, e.start_http_GET("h", "/x"));
    take_tx(e);
}

TEST(HttpEngine, GetRequestEncodesThePathAndListsTheDesignedLines)
{
    engine_t e;
    ASSERT_EQ(1, e.start_http_GET("www.example.test", "/sound pack/\x01\xe9.ogg"));
    EXPECT_EQ("GET /sound%20pack/%01%e9.ogg HTTP/1.1\r\n"
              "Host: www.example.test\r\n"
              "Content-Length: 0\r\n"
              "Accept-Encoding: identity\r\n"
              "\r\n",
              take_tx(e));

    e.reset();
    e.set_close_requested(true);
    ASSERT_EQ(1, e.start_http_GET("h", nullptr));
    EXPECT_EQ("GET / HTTP/1.1\r\nHost: h\r\nContent-Length: 0\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n",
              take_tx(e));
    // The close went with the request: nothing more may start.
    EXPECT_EQ(0, e.start_http_GET("h", "/"));
}

TEST(HttpEngine, BasicAuthorisationEncodesColonAndPasswordForAnEmptyUser)
{
    engine_t e;
    EXPECT_EQ(1, e.set_basic_authentication_credentials("", "pw"));
    ASSERT_EQ(1, e.start_http_HEAD("h", "/a b"));
    EXPECT_EQ("HEAD /a b HTTP/1.1\r\nHost: h\r\nContent-Length: 0\r\nAuthorization: Basic OnB3\r\n"
              "Accept-Encoding: identity\r\n\r\n",
              take_tx(e));
    e.reset();
    EXPECT_EQ(1, e.set_basic_authentication_credentials("Aladdin", "open sesame"));
    e.start_http_GET("h", "/");
    EXPECT_NE(std::string::npos, take_tx(e).find("Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"));
    EXPECT_EQ(0, e.set_basic_authentication_credentials(std::string(64, 'u').c_str(), "p"));
}

TEST(HttpEngine, ChunkedPostBodyComesFromTheSourceWithTheLastChunk)
{
    engine_t e;
    recorder r;
    r.attach(e);
    e.set_allow_chunked(true);
    r.tx_pieces = {"abcdef", "ghij"};
    ASSERT_EQ(1, e.start_http_POST("h", "/form", engine_t::type_json, 10));
    EXPECT_EQ("POST /form HTTP/1.1\r\nHost: h\r\nContent-Type: application/json; charset=utf-8\r\n"
              "Transfer-Encoding: chunked\r\nAccept-Encoding: identity\r\n\r\n"
              "6\r\nabcdef\r\n4\r\nghij\r\n0\r\n\r\n",
              take_tx(e));
}

TEST(HttpEngine, NewMessageWhileABodyIsPendingIsRefused)
{
    engine_t e;
    recorder r;
    r.attach(e);
    e.set_callback_content_body_get_tx_data([](engine_t *, void *, char *, int) { return 0; });
    ASSERT_EQ(1, e.start_http_POST("h", "/", engine_t::type_text_plain, 5));
    EXPECT_EQ(0, e.start_http_GET("h", "/"));
}

TEST(HttpEngine, LengthBodyInPiecesGivesOneHeadTheDataAndOneCompletion)
{
    engine_t e;
    recorder r;
    start_client(e, r);
    EXPECT_EQ(1, feed(e, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nabc"));
    EXPECT_EQ(1, feed(e, "de"));
    EXPECT_EQ((std::vector<std::string>{"head 200", "complete"}), r.events);
    EXPECT_EQ("abcde", r.body);
    EXPECT_EQ(2, r.data_calls);
    EXPECT_EQ(5, e.content_length());
}

TEST(HttpEngine, ChunkedBodyEndsAtTheZeroLineAndTheEmptyLineAfterStartsNothing)
{
    engine_t e;
    recorder r;
    start_client(e, r);
    EXPECT_EQ(1, feed(e, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n"));
    EXPECT_EQ((std::vector<std::string>{"head 200", "complete"}), r.events);
    EXPECT_EQ(1, feed(e, "\r\n"));
    EXPECT_EQ(2u, r.events.size());
    EXPECT_EQ("hello", r.body);
}

TEST(HttpEngine, ResponsesThatCarryNoBody)
{
    for (const char *status : {"204 No Content", "304 Not Modified"}) {
        engine_t e;
        recorder r;
        start_client(e, r);
        EXPECT_EQ(1, feed(e, std::string("HTTP/1.1 ") + status + "\r\nContent-Length: 9\r\n\r\n"));
        EXPECT_EQ(2u, r.events.size()) << status;
        EXPECT_EQ("complete", r.events.back());
    }
}

TEST(HttpEngine, BodyWithoutLengthEndsWithTheConnection)
{
    engine_t e;
    recorder r;
    start_client(e, r);
    EXPECT_EQ(1, feed(e, "HTTP/1.0 200 OK\r\n\r\nall of it"));
    EXPECT_EQ(1u, r.events.size());
    EXPECT_EQ(1, e.connection_closed());
    EXPECT_EQ((std::vector<std::string>{"head 200", "complete"}), r.events);
    EXPECT_EQ("all of it", r.body);

    // With a length, a close before the end completes nothing.
    engine_t short_body;
    recorder r2;
    start_client(short_body, r2);
    feed(short_body, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf");
    EXPECT_EQ(0, short_body.connection_closed());
    EXPECT_EQ(1u, r2.events.size());
}

TEST(HttpEngine, AfterTheCloseWeAskedForTheRestIsDropped)
{
    engine_t e;
    recorder r;
    start_client(e, r, true);
    EXPECT_EQ(1, feed(e, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"));
    EXPECT_EQ((std::vector<std::string>{"head 200", "complete", "close"}), r.events);
    EXPECT_TRUE(e.finished());
    EXPECT_EQ(0, feed(e, "HTTP/1.1 200 OK\r\n\r\n"));
    EXPECT_EQ(3u, r.events.size());
}

// Every response here, fed whole and split at every byte boundary, gives
// the same events and body.
TEST(HttpEngine, ResponsesParseTheSameInAnySplit)
{
    struct framing {
        const char *name;
        std::string bytes;
        std::string body;
        bool ends_with_close;
    };
    const std::vector<framing> cases = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 12\r\nContent-Type: text/plain\r\n\r\nhello\r\nworld", "hello\r\nworld",
         false},
        {"chunks", "\r\nHTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n\r\nx\r\na;ext=1\r\n0123456789\r\n0\r\n\r\n",
         "\r\nx0123456789", false},
        {"LF only", "HTTP/1.1 200 OK\nContent-Length: 3\n\nabc", "abc", false},
        {"LF CR pairs", "HTTP/1.1 200 OK\n\rContent-Length: 2\n\r\n\r\nz", "\nz", false},
        {"until close", "HTTP/1.0 200 OK\r\nServer: t\r\n\r\n\r\n\n\r", "\r\n\n\r", true},
    };
    for (const framing &c : cases) {
        for (size_t cut = 0; cut <= c.bytes.size(); cut++) {
            engine_t e;
            recorder r;
            start_client(e, r);
            ASSERT_EQ(1, feed(e, c.bytes.substr(0, cut))) << c.name << " cut " << cut;
            ASSERT_EQ(1, feed(e, c.bytes.substr(cut))) << c.name << " cut " << cut;
            if (c.ends_with_close) {
                EXPECT_EQ(1, e.connection_closed());
            }
            EXPECT_EQ((std::vector<std::string>{"head 200", "complete"}), r.events) << c.name << " cut " << cut;
            EXPECT_EQ(c.body, r.body) << c.name << " cut " << cut;
        }
    }
}

TEST(HttpEngine, MalformedOrOverlargeResponsesAreErrors)
{
    const std::vector<std::pair<const char *, std::string>> cases = {
        {"no reason", "HTTP/1.1 200\r\n\r\n"},
        {"status 0", "HTTP/1.1 0 Zero\r\n\r\n"},
        {"length above INT_MAX", "HTTP/1.1 200 OK\r\nContent-Length: 2147483648\r\n\r\n"},
        {"length overflowing 64 bits", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n"},
        {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n"},
        {"length with text", "HTTP/1.1 200 OK\r\nContent-Length: 12x\r\n\r\n"},
        {"chunk size ffffffff", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffff\r\n"},
        {"chunk size long", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n000000000000000000080000000\r\n"},
        {"chunk size not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"},
        {"chunk size empty", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n\r\n"},
        {"data after chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n"},
        {"line too long", "HTTP/1.1 200 OK\r\nX: " + std::string(5000, 'a') + "\r\n"},
        {"request in client role", "GET / HTTP/1.1\r\n\r\n"},
    };
    for (const auto &c : cases) {
        engine_t e;
        recorder r;
        start_client(e, r);
        EXPECT_EQ(-1, feed(e, c.second)) << c.first;
        EXPECT_TRUE(e.failed()) << c.first;
        EXPECT_EQ(-1, feed(e, "x")) << c.first;
        EXPECT_EQ(-1, e.get_tx_data(nullptr, 0)) << c.first;
    }
    std::string many = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < 300; i++)
        many += "X-Line: " + std::to_string(i) + "\r\n";
    engine_t e;
    recorder r;
    start_client(e, r);
    EXPECT_EQ(-1, feed(e, many));
}

TEST(HttpEngine, LargestChunkSizeIsAccepted)
{
    engine_t e;
    recorder r;
    start_client(e, r);
    EXPECT_EQ(1, feed(e, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7fffffff\r\nabc"));
    EXPECT_EQ("abc", r.body);
}

TEST(HttpEngine, HeaderFieldsAreReadIgnoringCase)
{
    engine_t e;
    recorder r;
    start_client(e, r);
    feed(e, "http/1.0 404 Not Found Here\r\ncontent-type: text/html; charset=x\r\nCONNECTION: close, te\r\n"
            "content-length: 0\r\n\r\n");
    EXPECT_EQ(404, e.status_code());
    EXPECT_STREQ("Not Found Here", e.reason());
    EXPECT_EQ(10, e.version_code());
    EXPECT_EQ(engine_t::type_text_html, e.content_type());
    EXPECT_EQ((std::vector<std::string>{"head 404", "complete", "close"}), r.events);
}

TEST(HttpEngine, VersionNumbers)
{
    engine_t e;
    EXPECT_EQ(10, e.try_extract_http_version_number("HTTP/1.0"));
    EXPECT_EQ(11, e.try_extract_http_version_number("http/1.1"));
    EXPECT_EQ(0, e.try_extract_http_version_number("HTTP/0.9"));
    EXPECT_EQ(20, e.try_extract_http_version_number("HTTP/2"));
    EXPECT_EQ(20, e.try_extract_http_version_number("SIP/2.0"));
}

TEST(HttpEngine, ServerRoleReadsTheRequestAndAnswers)
{
    engine_t e;
    recorder r;
    r.attach(e);
    e.set_cookie_prefix("sk_");
    EXPECT_EQ(1, feed(e, "POST http://host.test/dir/page?x=1 HTTP/1.1\r\nHost: host.test\r\n"
                         "Cookie: sk_a=1; other=2; SK_b=two\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\nxyz"));
    EXPECT_STREQ("POST", e.request_method());
    EXPECT_STREQ("host.test", e.request_host());
    EXPECT_STREQ("dir/page", e.request_path());
    EXPECT_STREQ("x=1", e.request_query());
    EXPECT_STREQ("1", e.received_cookies().value_of("a"));
    EXPECT_STREQ("two", e.received_cookies().value_of("b"));
    EXPECT_EQ(nullptr, e.received_cookies().value_of("other"));
    EXPECT_EQ("xyz", r.body);
    EXPECT_EQ("HTTP/1.1 100 continue\r\n\r\n", take_tx(e));

    e.outgoing_cookies().add_or_update("id", "42", "host.test", 60, 0);
    r.tx_pieces = {"done"};
    ASSERT_EQ(1, e.send_response(200, engine_t::type_text_plain, 4, "OK"));
    EXPECT_EQ("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 4\r\n"
              "Set-Cookie: sk_id=42; Domain=host.test; Path=/; Max-Age=60; HttpOnly\r\n\r\ndone",
              take_tx(e));
}

TEST(HttpEngine, ServerRoleAnswersABadHeaderWith400AndFinishes)
{
    engine_t e;
    EXPECT_EQ(0, feed(e, "GET /a HTTP/1.1\r\nContent-Length: lots\r\n\r\n"));
    EXPECT_TRUE(e.finished());
    EXPECT_EQ("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", take_tx(e));
}

TEST(HttpCookies, AddUpdateFindAndRemoveByFirstWordIgnoringCase)
{
    xirr_http_cookie_list list;
    ASSERT_NE(nullptr, list.add_or_update("Key", "one"));
    list.add_or_update("KEY", "two");
    EXPECT_STREQ("two", list.value_of("key"));
    EXPECT_EQ(list.first(), list.find("key"));
    EXPECT_EQ(nullptr, list.add_or_update(std::string(64, 'k').c_str(), "v"));
    xirr_http_cookie *c = list.find("key");
    EXPECT_FALSE(c->set_value(std::string(256, 'v').c_str()));
    EXPECT_STREQ("two", c->value);
    EXPECT_TRUE(list.remove("kEy"));
    EXPECT_EQ(nullptr, list.first());
}

}  // namespace
