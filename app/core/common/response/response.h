#pragma once

#include "core/utils/json_reading.h"

#include <QtGlobal>

#include <utility>

namespace velmora {

// One page of a record search. `length` is the server's total count of matching records (not the size of the
// page); each list answer adds the page's records.
struct Response {
    qint64 length = 0;
};

// Reads a record search answer {"length": total, "records": [...]}: the total and every record, in the
// server's order, by the reader; one record that fails fails the page.
template <class Page, class Reader>
Page readSearchPage(const Json& answer, Reader&& reader)
{
    json::expectMap(answer, "search answer");
    return Page{{json::required<qint64>(answer, "length")},
                json::listOf(json::required<json::List>(answer, "records"), std::forward<Reader>(reader))};
}

} // namespace velmora
