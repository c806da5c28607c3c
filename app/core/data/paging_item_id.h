#pragma once

#include "core/utils/json.h"

#include <type_traits>

namespace velmora {

// The id a paged list tells its items apart by: a JSON map's "id" member, otherwise the record's id.
inline Json pagingItemId(const Json& item)
{
    return item.is_object() && item.contains("id") ? item["id"] : Json();
}

// A plain number is its own id.
template <class Item>
    requires std::is_arithmetic_v<Item>
Json pagingItemId(Item item)
{
    return Json(item);
}

template <class Item>
    requires requires(const Item& item) { Json(item.id); }
Json pagingItemId(const Item& item)
{
    return Json(item.id);
}

} // namespace velmora
