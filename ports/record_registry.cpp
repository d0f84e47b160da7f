#include "ports/record_registry.h"

#include <algorithm>
#include <utility>

record_registry::subscription record_registry::add(const char *key, record_handler handler)
{
    int id = table_->next_id++;
    table_->entries.push_back(entry{id, key ? key : "", std::move(handler)});
    return subscription(table_, id);
}

// While handlers run, a removed entry only loses its handler, so the loop
// in dispatch keeps valid indices; the entries are dropped afterwards.
void record_registry::table::remove(int id)
{
    auto it = std::find_if(entries.begin(), entries.end(), [id](const entry &e) { return e.id == id; });
    if (it == entries.end())
        return;
    if (dispatching > 0) {
        it->handler = nullptr;
        removed_while_dispatching = true;
    } else {
        entries.erase(it);
    }
}

bool record_registry::dispatch(const char *key, const tagged_record &record)
{
    table &t = *table_;
    bool taken = false;
    ++t.dispatching;
    // Handlers added by a handler wait for the next record.
    size_t end = t.entries.size();
    for (size_t i = 0; i < end; i++) {
        if (t.entries[i].handler && t.entries[i].key == key) {
            // A copy, so a handler that unregisters itself is not destroyed while it runs.
            record_handler handler = t.entries[i].handler;
            taken = handler(record) || taken;
        }
    }
    if (--t.dispatching == 0 && t.removed_while_dispatching) {
        t.removed_while_dispatching = false;
        t.entries.erase(
            std::remove_if(t.entries.begin(), t.entries.end(), [](const entry &e) { return !e.handler; }),
            t.entries.end());
    }
    return taken;
}

int record_registry::count(const char *key) const
{
    return static_cast<int>(std::count_if(table_->entries.begin(), table_->entries.end(),
                                          [key](const entry &e) { return e.handler && e.key == key; }));
}
