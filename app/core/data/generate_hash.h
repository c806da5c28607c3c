#pragma once

#include "core/error/failure.h"
#include "core/utils/json.h"

#include <QString>

namespace velmora {

// The query hash: lower-case hexadecimal SHA-256 of the query's JSON text with the members of every
// object, at every depth, ordered by key; two queries that differ only in member order hash alike.
// A query with a value JSON cannot write (infinity, NaN, a text that is not UTF-8) fails.
Result<QString> generateHash(const Json& query);

} // namespace velmora
