#ifndef SKIFF_SUPPORT_XIRR_SOCKET_DATA_QUEUE_H
#define SKIFF_SUPPORT_XIRR_SOCKET_DATA_QUEUE_H

// One link of a queue's chain (and of the process-wide free list).
struct private_socket_queue_buffer {
    static const int capacity = 4072;
    int length;    // bytes stored (write position)
    int position;  // bytes already taken (read position)
    private_socket_queue_buffer *next;
    char data[capacity];
};

// A first-in first-out byte queue of fixed 4072-byte buffers for data
// waiting to be written to a socket.  Bytes go in at the tail and come off
// the head in blocks; buffers that are full and read go back to a
// process-wide free list (shared under a lock by every thread), so a long
// transfer stops allocating after warm-up.  Buffers never return to the heap.
//
// A queue belongs to one thread at a time; only the free list is shared.
class xirr_socket_data_queue {
public:
    // buffer_limit: most buffers in the chain; 0 or less means no limit.
    explicit xirr_socket_data_queue(int buffer_limit = 0);
    ~xirr_socket_data_queue();
    xirr_socket_data_queue(const xirr_socket_data_queue &) = delete;
    xirr_socket_data_queue &operator=(const xirr_socket_data_queue &) = delete;

    // Gives every buffer back to the free list.
    void clear();
    // 1 stored, 0 refused (limit reached or no memory).
    int put_byte(unsigned char b);
    // Bytes stored; stops at the first refusal.
    int put_bytes(const void *data, int n);
    // Bytes stored up to the terminating zero; stops at the first refusal.
    int put_string(const char *text);
    // Bytes moved from the head into destination (0..max).
    int read_block(void *destination, int max);
    // True when nothing is left to read.
    bool is_empty() const;

    int buffer_count() const { return count_; }
    bool is_full() const { return full_; }

private:
    int try_create_new_buffer();
    void release_head();

    private_socket_queue_buffer *head_;
    private_socket_queue_buffer *write_buffer_;
    int limit_;
    int count_;
    bool full_;
};

#endif
