#include "ports/client_events.h"

#include <algorithm>
#include <utility>

client_events::subscription client_events::subscribe(client_event kind, std::function<void()> handler)
{
    int id = table_->next_id++;
    table_->entries.push_back(entry{id, kind, std::move(handler)});
    return subscription(table_, id);
}

// While handlers run, a removed entry only loses its handler, so the loop in
// publish keeps valid indices; the entries are dropped afterwards.
void client_events::table::remove(int id)
{
    auto it = std::find_if(entries.begin(), entries.end(), [id](const entry &e) { return e.id == id; });
    if (it == entries.end())
        return;
    if (publishing > 0) {
        it->handler = nullptr;
        removed_while_publishing = true;
    } else {
        entries.erase(it);
    }
}

int client_events::publish(client_event kind)
{
    table &t = *table_;
    int ran = 0;
    ++t.publishing;
    size_t end = t.entries.size();
    for (size_t i = 0; i < end; i++) {
        if (t.entries[i].handler && t.entries[i].kind == kind) {
            // A copy, so a handler that unsubscribes itself is not destroyed while it runs.
            std::function<void()> handler = t.entries[i].handler;
            handler();
            ran++;
        }
    }
    if (--t.publishing == 0 && t.removed_while_publishing) {
        t.removed_while_publishing = false;
        t.entries.erase(
            std::remove_if(t.entries.begin(), t.entries.end(), [](const entry &e) { return !e.handler; }),
            t.entries.end());
    }
    return ran;
}
