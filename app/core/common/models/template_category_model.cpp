/*
 * Converts a template category between JSON and its record; reading insists on a map with an id,
 * while the name falls back to empty text.
 */
#include "core/common/models/template_category_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

TemplateCategory TemplateCategoryModel::fromJson(const Json& json)
{
    expectMap(json, "template category");
    return TemplateCategory{.id = required<qint64>(json, "id"), .name = typedOr<QString>(json, "name", QString())};
}

Json TemplateCategoryModel::toJson(const TemplateCategory& record)
{
    return Json{{"id", record.id}, {"name", record.name}};
}

} // namespace velmora
