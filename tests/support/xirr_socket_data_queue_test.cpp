#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/xirr_socket_data_queue.h"

namespace {

std::string drain(xirr_socket_data_queue &q, int block)
{
    std::string out;
    std::vector<char> buffer(static_cast<size_t>(block));
    int n;
    while ((n = q.read_block(buffer.data(), block)) > 0)
        out.append(buffer.data(), static_cast<size_t>(n));
    return out;
}

TEST(SocketDataQueue, TheByteAfterAFullBufferStartsASecondOne)
{
    xirr_socket_data_queue q;
    EXPECT_TRUE(q.is_empty());
    for (int i = 0; i < 4072; i++)
        ASSERT_EQ(1, q.put_byte(static_cast<unsigned char>(i)));
    EXPECT_EQ(1, q.buffer_count());
    ASSERT_EQ(1, q.put_byte('x'));
    EXPECT_EQ(2, q.buffer_count());
    std::string out = drain(q, 1000);
    ASSERT_EQ(4073u, out.size());
    EXPECT_EQ('\x05', out[5]);
    EXPECT_EQ('x', out[4072]);
    // The full first buffer went back; the partly filled last one stays.
    EXPECT_EQ(1, q.buffer_count());
    EXPECT_TRUE(q.is_empty());
}

TEST(SocketDataQueue, ReadingMoreThanQueuedLeavesThePartlyFilledBufferInPlace)
{
    xirr_socket_data_queue q;
    EXPECT_EQ(5, q.put_string("hello"));
    char out[100];
    EXPECT_EQ(5, q.read_block(out, sizeof out));
    EXPECT_EQ("hello", std::string(out, 5));
    EXPECT_EQ(1, q.buffer_count());
    EXPECT_TRUE(q.is_empty());
    EXPECT_EQ(0, q.read_block(out, sizeof out));
    // The same buffer keeps receiving.
    EXPECT_EQ(3, q.put_string("abc"));
    EXPECT_EQ(3, q.read_block(out, sizeof out));
    EXPECT_EQ("abc", std::string(out, 3));
}

TEST(SocketDataQueue, LimitRefusesAndReportsFull)
{
    xirr_socket_data_queue q(2);
    std::string data(3 * 4072, 'q');
    EXPECT_EQ(2 * 4072, q.put_bytes(data.data(), static_cast<int>(data.size())));
    EXPECT_TRUE(q.is_full());
    EXPECT_EQ(0, q.put_byte('z'));
    char out[4072];
    EXPECT_EQ(4072, q.read_block(out, sizeof out));
    EXPECT_FALSE(q.is_full());
    EXPECT_EQ(1, q.put_byte('z'));
}

TEST(SocketDataQueue, RunsAndSingleBytesInterleaveInOrderAcrossBuffers)
{
    xirr_socket_data_queue q;
    std::string expected;
    for (int round = 0; round < 50; round++) {
        std::string run(static_cast<size_t>(round * 37 % 3000), static_cast<char>('a' + round % 26));
        q.put_bytes(run.data(), static_cast<int>(run.size()));
        q.put_byte('|');
        expected += run + "|";
    }
    EXPECT_EQ(expected, drain(q, 777));
    q.clear();
    EXPECT_EQ(0, q.buffer_count());
    EXPECT_TRUE(q.is_empty());
}

}  // namespace
