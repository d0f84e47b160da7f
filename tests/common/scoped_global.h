#ifndef SKIFF_TESTS_COMMON_SCOPED_GLOBAL_H
#define SKIFF_TESTS_COMMON_SCOPED_GLOBAL_H

// Gives a process-wide variable a value for the life of the object and puts
// back the value it had before, however the test ends.
template <typename T> class scoped_global {
public:
    scoped_global(T &target, T value) : target_(target), saved_(target) { target_ = value; }
    ~scoped_global() { target_ = saved_; }
    scoped_global(const scoped_global &) = delete;
    scoped_global &operator=(const scoped_global &) = delete;

private:
    T &target_;
    T saved_;
};

#endif
