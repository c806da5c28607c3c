#pragma once

#include "records/domain.h"
#include "records/record_order.h"

namespace velmora::standin {

struct SearchPage {
    std::int64_t length = 0; // records matching the domain, all pages together
    std::vector<Json> records;
};

// The records of the model that match the domain, sorted, from the offset on; a limit of 0 means all.
SearchPage searchRecords(const FieldReader& reader, const ModelDef& model, const Domain& domain, const RecordOrder& order,
                         std::int64_t offset = 0, std::int64_t limit = 0);

} // namespace velmora::standin
