/*
 * Reads a keyword from a `Json` value or from an element read in place, through one shared
 * template, and writes it as `Json`. A record without the text still reads, with `keyword` as
 * none.
 */
#include "core/common/models/keyword_model.h"

#include "core/utils/json_element.h"

namespace velmora {

using namespace json;

namespace {

template <class Node>
Keyword readKeyword(const Node& json)
{
    expectMap(json, "keyword");
    return Keyword{.keyword = optional<QString>(json, "keyword")};
}

} // namespace

Keyword KeywordModel::fromJson(const Json& json)
{
    return readKeyword(json);
}

Keyword KeywordModel::fromElement(const json::Element& element)
{
    return readKeyword(Fields(element));
}

Json KeywordModel::toJson(const Keyword& record)
{
    return Json{{"keyword", record.keyword}};
}

} // namespace velmora
