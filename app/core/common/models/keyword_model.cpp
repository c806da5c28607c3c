#include "core/common/models/keyword_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

Keyword KeywordModel::fromJson(const Json& json)
{
    expectMap(json, "keyword");
    return Keyword{.keyword = optional<QString>(json, "keyword")};
}

Json KeywordModel::toJson(const Keyword& record)
{
    return Json{{"keyword", record.keyword}};
}

} // namespace velmora
