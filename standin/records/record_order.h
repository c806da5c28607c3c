#pragma once

#include "records/record_types.h"

#include <string>
#include <string_view>

namespace velmora::standin {

class FieldReader;
struct ModelDef;

struct OrderTerm {
    std::string field;
    bool descending = false;
    bool nullsFirst = false;
};
using RecordOrder = std::vector<OrderTerm>;

// Reads an order text such as "sequence asc, write_date desc" (each term a field of the model,
// then "asc" or "desc", then optionally "nulls first" or "nulls last"). Empty text gives the
// model's own order. Anything else is refused: an order never carries more than field names.
RecordOrder parseOrder(const FieldReader& reader, const ModelDef& model, std::string_view text);

// Sorts the records by the order, ties broken by id (newest first when the first term is descending).
// Empty values sort last going up and first going down, as the database sorts them.
void sortRecords(const FieldReader& reader, const ModelDef& model, std::vector<Json>& records, const RecordOrder& order);

} // namespace velmora::standin
