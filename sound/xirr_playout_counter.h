#ifndef SKIFF_SOUND_XIRR_PLAYOUT_COUNTER_H
#define SKIFF_SOUND_XIRR_PLAYOUT_COUNTER_H

#include <mutex>

// The number of memory playouts of one soundpack sample that exist, so the
// soundpack can refuse a fourth one.  Playouts change it on construction and
// destruction (user-interface thread); the mutex keeps a reader on another
// thread from seeing a torn value.
class xirr_playout_counter {
public:
    void increment()
    {
        std::lock_guard<std::mutex> hold(mutex_);
        ++count_;
    }
    void decrement()
    {
        std::lock_guard<std::mutex> hold(mutex_);
        --count_;
    }
    int value() const
    {
        std::lock_guard<std::mutex> hold(mutex_);
        return count_;
    }

private:
    mutable std::mutex mutex_;
    int count_ = 0;
};

#endif
