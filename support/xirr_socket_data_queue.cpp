/*
 * Keeps a chain of fixed buffers from head_ to the tail. Puts append at write_buffer_, which is
 * the partly filled tail or null when the tail is full or absent; read_block consumes from head_.
 * Buffers come from and return to the shared free list through get_buffer and put_buffer. A head
 * buffer is released only once it was filled to capacity and read to its end, so a partly filled
 * tail stays in the chain and keeps taking bytes. count_ tracks the chain length against limit_,
 * and full_ records that a buffer was refused for the limit.
 */
#include "support/xirr_socket_data_queue.h"

#include <cstring>
#include <mutex>
#include <new>

#include "support/debug_log.h"

namespace {

// The updater thread and tests on other threads may run transfers at the
// same time, so the shared free list is taken under a lock.
std::mutex free_list_lock;
// Singly linked through next; touched only while free_list_lock is held.
private_socket_queue_buffer *free_list = nullptr;

// Reuses a free buffer when one exists, or else allocates without throwing; null only when
// allocation fails. Every returned buffer is reset to empty.
private_socket_queue_buffer *get_buffer()
{
    private_socket_queue_buffer *b = nullptr;
    {
        std::lock_guard<std::mutex> hold(free_list_lock);
        // Only the pop runs inside the lock; allocation happens after it is released, so other
        // threads are not held during new.
        if (free_list) {
            b = free_list;
            free_list = b->next;
        }
    }
    if (!b)
        b = new (std::nothrow) private_socket_queue_buffer;
    if (b) {
        b->length = 0;
        b->position = 0;
        b->next = nullptr;
    }
    return b;
}

// Pushes to the front; contents are left as they are and reset when the buffer is reused.
void put_buffer(private_socket_queue_buffer *b)
{
    std::lock_guard<std::mutex> hold(free_list_lock);
    b->next = free_list;
    free_list = b;
}

}  // namespace

xirr_socket_data_queue::xirr_socket_data_queue(int buffer_limit)
    : head_(nullptr), write_buffer_(nullptr), limit_(buffer_limit), count_(0), full_(false)
{
}

xirr_socket_data_queue::~xirr_socket_data_queue()
{
    clear();
}

void xirr_socket_data_queue::clear()
{
    while (head_) {
        private_socket_queue_buffer *next = head_->next;
        put_buffer(head_);
        head_ = next;
    }
    write_buffer_ = nullptr;
    count_ = 0;
    full_ = false;
}

int xirr_socket_data_queue::try_create_new_buffer()
{
    // A limit of 0 or less disables this check; with a limit of 2 and two buffers held, a third
    // request sets full_ and fails.
    if (limit_ > 0 && count_ >= limit_) {
        full_ = true;
        return 0;
    }
    private_socket_queue_buffer *b = get_buffer();
    if (!b) {
        xirr_report("Error in xirr_socket_data_queue::try_create_new_buffer(), memory allocation fail in "
                    "private_socket_queue_buffer::get_buffer().",
                    1);
        return 0;
    }
    full_ = false;
    if (!head_) {
        head_ = b;
    } else {
        // Walks to the tail on each new buffer; the new buffer becomes the write target.
        private_socket_queue_buffer *last = head_;
        while (last->next)
            last = last->next;
        last->next = b;
    }
    write_buffer_ = b;
    count_++;
    return 1;
}

int xirr_socket_data_queue::put_byte(unsigned char b)
{
    if (!write_buffer_ && !try_create_new_buffer())
        return 0;
    write_buffer_->data[write_buffer_->length++] = static_cast<char>(b);
    // A full buffer takes no more bytes; the next put starts a new one.
    if (write_buffer_->length == private_socket_queue_buffer::capacity)
        write_buffer_ = nullptr;
    return 1;
}

int xirr_socket_data_queue::put_bytes(const void *data, int n)
{
    const unsigned char *p = static_cast<const unsigned char *>(data);
    int stored = 0;
    // Whole runs per buffer: same result as put_byte per byte, fewer calls.
    while (p && stored < n) {
        if (!write_buffer_ && !try_create_new_buffer())
            break;
        int room = private_socket_queue_buffer::capacity - write_buffer_->length;
        // With 100 bytes of room and 300 to store, 100 go here and the remaining 200 go into a new
        // buffer.
        int run = n - stored < room ? n - stored : room;
        std::memcpy(write_buffer_->data + write_buffer_->length, p + stored, static_cast<size_t>(run));
        write_buffer_->length += run;
        stored += run;
        if (write_buffer_->length == private_socket_queue_buffer::capacity)
            write_buffer_ = nullptr;
    }
    return stored;
}

int xirr_socket_data_queue::put_string(const char *text)
{
    if (!text)
        return 0;
    return put_bytes(text, static_cast<int>(std::strlen(text)));
}

void xirr_socket_data_queue::release_head()
{
    private_socket_queue_buffer *b = head_;
    head_ = b->next;
    if (write_buffer_ == b)
        write_buffer_ = nullptr;
    put_buffer(b);
    count_--;
    // A buffer was given back, so the limit has room again.
    full_ = false;
}

int xirr_socket_data_queue::read_block(void *destination, int max)
{
    if (!head_ || !destination || max <= 0)
        return 0;
    // The head is read out but not yet full, so it stays and waits for more bytes.
    if (head_->position == head_->length) {
        if (head_->next)
            xirr_report("Warning in xirr_socket_data_queue::read_block(), top buffer empty in list of other buffers.",
                        4);
        return 0;
    }
    char *out = static_cast<char *>(destination);
    int copied = 0;
    while (copied < max) {
        int left = head_->length - head_->position;
        int run = max - copied < left ? max - copied : left;
        std::memcpy(out + copied, head_->data + head_->position, static_cast<size_t>(run));
        head_->position += run;
        copied += run;
        if (head_->position < head_->length)
            break;
        // Only a buffer that was filled to capacity and read out is released; reading then
        // continues in the next one.
        if (head_->position == private_socket_queue_buffer::capacity) {
            release_head();
            if (!head_)
                break;
            continue;
        }
        // A partly filled last buffer stays and keeps receiving bytes.
        if (head_->next)
            xirr_report("Warning in xirr_socket_data_queue::read_block(), more buffers in list than expected.", 4);
        break;
    }
    return copied;
}

bool xirr_socket_data_queue::is_empty() const
{
    // Empty when there is no chain, or when the only buffer is read up to its current length.
    return !head_ || (head_->next == nullptr && head_->position == head_->length);
}
