#pragma once

#include "http/caller.h"

#include <string>

namespace velmora::standin {

class RecordStore;

// Whether the caller may hear a bus channel. A channel is named after a record, "<model>_<id>", alone or
// as the presence ("odoo-presence-<model>_<id>") or points ("research-points-<model>_<id>}") channel of
// it: the caller hears it when that record exists and the record call would let them read it (their own
// partner, and whatever else the access rules give them). The presence channel of another person is
// heard by those who share a discussion channel with them. Any other name is heard by nobody.
bool mayHearChannel(const RecordStore& store, const Caller& caller, const std::string& channel);

} // namespace velmora::standin
