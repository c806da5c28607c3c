/*
 * Turns the hub's connect and disconnect signals into presence messages, sent only when a
 * partner's connection count reaches one or zero.
 */
#include "discuss/presence.h"

#include "bus/bus_hub.h"

#include <string>

namespace velmora::standin {

namespace {

void announce(BusHub& bus, std::int64_t partnerId, const char* status)
{
    bus.sendToChannel("odoo-presence-res.partner_" + std::to_string(partnerId), "bus.bus/im_status_updated",
                      {{"partner_id", partnerId}, {"im_status", status}, {"presence_status", status}});
}

} // namespace

void announcePresence(BusHub& bus)
{
    // The hub is also the context object, so the connection ends with it and the captured
    // reference stays valid.
    QObject::connect(&bus, &BusHub::clientConnected, &bus, [&bus](qint64 partnerId) {
        // Relies on the count already including the new connection.
        if (bus.connectionCount(partnerId) == 1) {
            announce(bus, partnerId, "online");
        }
    });
    QObject::connect(&bus, &BusHub::clientDisconnected, &bus, [&bus](qint64 partnerId) {
        if (bus.connectionCount(partnerId) == 0) {
            announce(bus, partnerId, "offline");
        }
    });
}

} // namespace velmora::standin
