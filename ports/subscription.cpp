/*
 * Moves hand the table link and the id to the target and zero the source, so only one subscription
 * ever unregisters a given id; reset unregisters through the table only while that table is still
 * alive.
 */
#include "ports/subscription.h"

#include <utility>

subscription::subscription(subscription &&other) noexcept
    : table_(std::move(other.table_)), id_(std::exchange(other.id_, 0))
{
    other.table_.reset();
}

subscription &subscription::operator=(subscription &&other) noexcept
{
    if (this != &other) {
        // Unregisters the handler held before taking over the other's.
        reset();
        table_ = std::move(other.table_);
        other.table_.reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void subscription::reset()
{
    if (std::shared_ptr<subscription_table> table = table_.lock())
        table->remove(id_);
    table_.reset();
    id_ = 0;
}
