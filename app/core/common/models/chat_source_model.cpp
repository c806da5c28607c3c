#include "core/common/models/chat_source_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

ChatSource ChatSourceModel::fromJson(const Json& json)
{
    expectMap(json, "source");
    const std::vector<QString> imageUrls = listOfKind<QString>(nullOr<List>(json, "image_urls", Json::array()));
    return ChatSource{.id = nullOr<qint64>(json, "id", 0),
                      .title = nullOr<QString>(json, "title", QString()),
                      .url = nullOr<QString>(json, "url", QString()),
                      .imageUrls = QStringList(imageUrls.begin(), imageUrls.end())};
}

Json ChatSourceModel::toJson(const ChatSource& record)
{
    return Json{{"id", record.id}, {"title", record.title}, {"url", record.url}, {"image_urls", record.imageUrls}};
}

} // namespace velmora
