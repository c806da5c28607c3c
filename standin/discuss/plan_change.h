#pragma once

// A test hook: a person's plan changes as a purchase or an expiry would change it, and their open
// connections hear of it at once.

#include "records/record_types.h"

#include <string>

namespace velmora::standin {

class BusHub;
class RecordStore;

// Moves the person's active subscription to the package of `slug` ("free", "pro", "max"), making one
// when they have none, and pushes "research/package_update" with {"package": slug} to the person's
// own connections. Throws std::invalid_argument when no package has that slug.
void changePlan(RecordStore& store, BusHub& bus, RecordId partnerId, const std::string& slug);

} // namespace velmora::standin
