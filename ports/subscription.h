#ifndef SKIFF_PORTS_SUBSCRIPTION_H
#define SKIFF_PORTS_SUBSCRIPTION_H

#include <memory>

// A table of handlers that subscriptions can leave: the record registry and
// the client events keep theirs behind one.
class subscription_table {
public:
    virtual ~subscription_table() = default;
    // Drops the handler with this id; nothing when there is none.
    virtual void remove(int id) = 0;
};

// Keeps one handler registered in a subscription_table; unregisters it when
// destroyed or reset.  Movable, not copyable; it may outlive its table (it
// then does nothing).  Main thread only.
class subscription {
public:
    subscription() = default;
    // Made by the table's owner when it registers a handler under id.
    subscription(const std::shared_ptr<subscription_table> &table, int id) : table_(table), id_(id) {}
    subscription(subscription &&other) noexcept;
    subscription &operator=(subscription &&other) noexcept;
    subscription(const subscription &) = delete;
    subscription &operator=(const subscription &) = delete;
    ~subscription() { reset(); }
    void reset();
    // True while it holds a registration in a live table.
    bool active() const { return id_ != 0 && !table_.expired(); }

private:
    std::weak_ptr<subscription_table> table_;
    int id_ = 0;
};

#endif
