#include "core/common/models/guideline_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

Guideline GuidelineModel::fromJson(const Json& json)
{
    expectMap(json, "guideline");
    return Guideline{.id = required<qint64>(json, "id"),
                     .name = required<QString>(json, "name"),
                     .image1920 = typedOrNone<Bytes>(json, "image_1920")};
}

Json GuidelineModel::toJson(const Guideline& record)
{
    // The cached form always carries an image: none is stored as the empty image.
    return Json{{"id", record.id},
                {"name", record.name},
                {"image_1920", base64Text(record.image1920.value_or(QByteArray()))}};
}

} // namespace velmora
