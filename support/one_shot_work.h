#ifndef SKIFF_SUPPORT_ONE_SHOT_WORK_H
#define SKIFF_SUPPORT_ONE_SHOT_WORK_H

#include <system_error>
#include <thread>
#include <utility>

// Work run once on a thread of its own while the owner goes on, its result
// handed over once (start-up work done beside the toolkit's).  The owner
// waits for the thread before it reads the result and before it goes, so a
// process that ends early still joins it.  The owner's thread only; the work
// itself must not touch what the owner uses meanwhile.
template <class T>
class one_shot_work {
public:
    one_shot_work() = default;
    ~one_shot_work() { wait(); }
    one_shot_work(const one_shot_work &) = delete;
    one_shot_work &operator=(const one_shot_work &) = delete;

    // Runs work() on a new thread, after waiting for a run still going (its
    // result is dropped).  False when no thread could be had: nothing runs,
    // and the caller does the work itself when it needs it.
    template <class F>
    bool start(F work)
    {
        take();
        try {
            thread_ = std::thread([this, work = std::move(work)]() mutable { result_ = work(); });
        } catch (const std::system_error &) {
            return false;
        }
        return true;
    }
    // Whether a run was started and not taken yet.
    bool started() const { return thread_.joinable(); }
    // Waits for the run and takes its result; T() when nothing ran or the
    // result was taken already.
    T take()
    {
        wait();
        T result = std::move(result_);
        result_ = T();
        return result;
    }

private:
    void wait()
    {
        if (thread_.joinable())
            thread_.join();
    }

    std::thread thread_;
    T result_{};
};

#endif
