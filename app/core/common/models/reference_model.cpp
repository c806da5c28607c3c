/*
 * Converts a reference between JSON and Reference. One template holds the reading rules for both a
 * Json value and an element read in place.
 */
#include "core/common/models/reference_model.h"

#include "core/utils/json_element.h"

namespace velmora {

using namespace json;

namespace {

template <class Node>
Reference readReference(const Node& json)
{
    // Node must work with both expectMap and optional, as Json and Fields do.
    expectMap(json, "reference");
    return Reference{.citation = optional<QString>(json, "citation")};
}

} // namespace

Reference ReferenceModel::fromJson(const Json& json)
{
    return readReference(json);
}

Reference ReferenceModel::fromElement(const json::Element& element)
{
    return readReference(Fields(element));
}

Json ReferenceModel::toJson(const Reference& record)
{
    return Json{{"citation", record.citation}};
}

} // namespace velmora
