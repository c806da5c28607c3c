#pragma once

namespace velmora::standin {

class BusHub;

// Tells who follows a person's presence channel ("odoo-presence-res.partner_<id>", which only the
// people who share a conversation with them may hear) when that person comes online (their first bus
// connection) or goes offline (their last one closed): "bus.bus/im_status_updated" with the partner's
// id and new status.
void announcePresence(BusHub& bus);

} // namespace velmora::standin
