/*
 * Remembers each integer id with a hash of its serialized message, in a map for lookup and a queue
 * for age; both hold the same ids.
 */
#include "core/services/research/bus/delivered_notifications.h"

#include <functional>
#include <string>

namespace velmora {

bool DeliveredNotifications::isNew(const Json& notification)
{
    if (!notification.is_object()) {
        return true;
    }
    const auto id = notification.find("id");
    if (id == notification.end() || !id->is_number_integer()) {
        return true;
    }
    const auto message = notification.find("message");
    const std::size_t hash = std::hash<std::string>{}(message == notification.end() ? std::string() : message->dump());
    const qint64 key = id->get<qint64>();
    const auto [known, inserted] = messageHashById_.try_emplace(key, hash);
    if (!inserted) {
        if (known->second == hash) {
            return false;
        }
        // The id keeps its place in the queue. Messages a, b, a under one id count as new three
        // times.
        known->second = hash;
        return true;
    }
    order_.push_back(key);
    // The 1001st id pushes out the oldest.
    if (order_.size() > kRemembered) {
        messageHashById_.erase(order_.front());
        order_.pop_front();
    }
    return true;
}

void DeliveredNotifications::clear()
{
    messageHashById_.clear();
    order_.clear();
}

} // namespace velmora
