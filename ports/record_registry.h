#ifndef SKIFF_PORTS_RECORD_REGISTRY_H
#define SKIFF_PORTS_RECORD_REGISTRY_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ports/subscription.h"

// One tagged record from the server as its handler sees it.  name is the
// record's name as sent; number is N for the numbered button records
// ("bf" + N, "b" + N) and 0 otherwise.  The pointers live only for the
// handler's call.
struct tagged_record {
    const char *name;
    int number;
    const char *payload;
    int length;
};

// Takes a record; false when it could not (the record then ends in the
// dispatcher's "no handler" warning).
using record_handler = std::function<bool(const tagged_record &record)>;

// Where the parts of the client that read records register the names they
// handle.  A panel registers its names when it is made and keeps the
// returned subscription as a member, so it unregisters when it goes; the
// dispatch looks each record up here and knows no panel.  A key is a
// record's name, or for the numbered and prefixed families the family's
// name: "bf" (bf1, bf2, ...), "b" (b1, b2, ...), "votemenu" (votemenu*).
// Main thread only; a handler may register or unregister while it runs,
// and a subscription may outlive its registry (it then does nothing).
class record_registry {
    struct table;

public:
    // Keeps one registration alive; unregisters when destroyed or reset.
    using subscription = ::subscription;

    record_registry() : table_(std::make_shared<table>()) {}
    record_registry(const record_registry &) = delete;
    record_registry &operator=(const record_registry &) = delete;

    // Registers handler for key; several handlers of one key are called in
    // the order they were added.
    [[nodiscard]] subscription add(const char *key, record_handler handler);
    // Calls every handler of key; true when at least one took the record,
    // false when none did or none is registered.
    bool dispatch(const char *key, const tagged_record &record);
    // How many handlers key has.
    int count(const char *key) const;

private:
    struct entry {
        int id;
        std::string key;
        record_handler handler;
    };
    struct table : subscription_table {
        std::vector<entry> entries;
        int next_id = 1;
        int dispatching = 0;
        bool removed_while_dispatching = false;
        void remove(int id) override;
    };

    std::shared_ptr<table> table_;
};

#endif
