/*
 * Filters all records of a model through the domain, sorts the matches and cuts out one page, so
 * the length counts every match and not just those returned.
 */
#include "records/record_search.h"

#include "records/field_reader.h"
#include "records/record_store.h"

namespace velmora::standin {

SearchPage searchRecords(const FieldReader& reader, const ModelDef& model, const Domain& domain, const RecordOrder& order,
                         std::int64_t offset, std::int64_t limit)
{
    std::vector<Json> matching;
    for (auto& record : reader.store().all(model.name)) {
        if (domain.matches(reader, model, record)) {
            matching.push_back(std::move(record));
        }
    }
    sortRecords(reader, model, matching, order);
    SearchPage page;
    page.length = static_cast<std::int64_t>(matching.size());
    // With 10 matches, offset 8 and limit 5 give records 8 and 9; an offset of 12 gives an empty
    // page and a negative one starts at 0.
    const auto begin = std::min<std::int64_t>(std::max<std::int64_t>(offset, 0), page.length);
    const auto end = limit > 0 ? std::min(begin + limit, page.length) : page.length;
    for (auto i = begin; i < end; ++i) {
        page.records.push_back(std::move(matching[static_cast<size_t>(i)]));
    }
    return page;
}

} // namespace velmora::standin
