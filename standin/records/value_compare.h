#pragma once

#include "records/record_types.h"

#include <compare>

namespace velmora::standin {

// Order of two field values as the database orders them: numbers by value (an integer and a real
// compare as numbers), texts without regard to letter case, then byte by byte, false before true.
// Values of different kinds are unordered.
std::partial_ordering compareValues(const Json& left, const Json& right);

// Equality as a domain's "=" sees it: numbers by value, everything else exactly.
bool valuesEqual(const Json& left, const Json& right);

} // namespace velmora::standin
