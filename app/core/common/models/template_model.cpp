/*
 * Converts a template between JSON and its record, handing the nested category to
 * TemplateCategoryModel in both directions. Reading requires the id and the download total; the
 * other fields take a default or stay empty.
 */
#include "core/common/models/template_model.h"

#include "core/common/models/template_category_model.h"
#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

Template TemplateModel::fromJson(const Json& json)
{
    expectMap(json, "template");
    return Template{
        .id = required<qint64>(json, "id"),
        .name = typedOr<QString>(json, "name", QString()),
        .totalDownload = required<qint64>(json, "total_download"),
        .category = typedOrNone<Map>(json, "category_id").transform(TemplateCategoryModel::fromJson),
        .image1920 = typedOrNone<Bytes>(json, "image_1920"),
        .documentType = typedOr<QString>(json, "document_type", QString()),
        .favoritePartnerIds = optional<List>(json, "favorite_partner_ids").transform(listOfKind<qint64>)};
}

Json TemplateModel::toJson(const Template& record)
{
    // The category goes out as a whole map under "category_id", the shape fromJson reads back, or
    // as an explicit null, so the key is there either way.
    return Json{{"id", record.id},
                {"name", record.name},
                {"total_download", record.totalDownload},
                {"category_id", record.category ? TemplateCategoryModel::toJson(*record.category) : Json(nullptr)},
                {"image_1920", base64Text(record.image1920)},
                {"document_type", record.documentType},
                {"favorite_partner_ids", record.favoritePartnerIds}};
}

} // namespace velmora
