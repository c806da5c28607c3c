#pragma once

#include "http/caller.h"
#include "json.h"

namespace velmora::standin {

class RecordStore;

// The "configurations" route's answer: every server setting as {"id", "key", "value"}, the
// caller's own worked out when asked: "package" (the slug of the caller's highest active plan, or
// false without one), "research.points" (the points left on the caller's active plans) and
// "project" ({"count": the caller's projects}).
Json configurationsFor(const RecordStore& store, const Caller& caller);

} // namespace velmora::standin
