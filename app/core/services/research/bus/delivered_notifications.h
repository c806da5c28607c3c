#pragma once

#include "core/utils/json.h"

#include <QtGlobal>

#include <cstddef>
#include <deque>
#include <unordered_map>

namespace velmora {

// The bus notifications already handed to the application, so that one the server sends again is
// not handed out twice. A subscription asks for "last": 0, which leaves it to the server what it
// sends a new connection: its notifications of the last moments may come again, those the previous
// connection carried among them.
//
// A notification is the same when both its id and its message are: a server restarted with a fresh
// numbering gives old ids to new notifications. The latest kRemembered are kept, more than a server
// sends again after a reconnection.
class DeliveredNotifications {
public:
    static constexpr std::size_t kRemembered = 1000;

    // True the first time a notification comes (and it is remembered then); a notification without
    // an integer "id" always counts as new.
    bool isNew(const Json& notification);
    void clear();

private:
    std::unordered_map<qint64, std::size_t> messageHashById_;
    // The remembered ids, oldest first.
    std::deque<qint64> order_;
};

} // namespace velmora
