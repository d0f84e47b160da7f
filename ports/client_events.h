#ifndef SKIFF_PORTS_CLIENT_EVENTS_H
#define SKIFF_PORTS_CLIENT_EVENTS_H

#include <functional>
#include <memory>
#include <vector>

#include "ports/subscription.h"

// Upward news from the session core to whoever cares: one named kind per
// event, no arguments.  New kinds are added here, not as new virtual
// methods on the frame.
enum class client_event {
    bell,          // BEL from the server: ring now
    hidden_input,  // telnet DONT ECHO: the input line hides what is typed
    normal_input,  // telnet DO ECHO: it shows it again
    login_record,  // a "login" record, just before the client handles it
};

// Subscribers of each event kind.  A part subscribes when it is made and
// keeps the returned subscription as a member, which unsubscribes it when
// it goes (also after the hub is gone).  Main thread only; a handler may
// subscribe or unsubscribe while it runs.
class client_events {
    struct table;

public:
    // Keeps one subscription alive; unsubscribes when destroyed or reset.
    using subscription = ::subscription;

    client_events() : table_(std::make_shared<table>()) {}
    client_events(const client_events &) = delete;
    client_events &operator=(const client_events &) = delete;

    [[nodiscard]] subscription subscribe(client_event kind, std::function<void()> handler);
    // Calls every handler of kind in the order they subscribed; returns how
    // many ran.
    int publish(client_event kind);

private:
    struct entry {
        int id;
        client_event kind;
        std::function<void()> handler;
    };
    struct table : subscription_table {
        std::vector<entry> entries;
        int next_id = 1;
        int publishing = 0;
        bool removed_while_publishing = false;
        void remove(int id) override;
    };

    std::shared_ptr<table> table_;
};

#endif
