/*
 * Reads a chat source from a `Json` value or from an element of a document read in place, and
 * writes it as `Json`. Both public readers go through one template, so their keys and fallbacks
 * cannot drift apart.
 */
#include "core/common/models/chat_source_model.h"

#include "core/utils/json_element.h"

namespace velmora {

using namespace json;

namespace {

template <class Node>
ChatSource readChatSource(const Node& json)
{
    expectMap(json, "source");
    // `QStringList` is filled from a vector's iterators because `listOfKind` returns the texts as
    // a `std::vector`.
    const std::vector<QString> imageUrls = listOfKind<QString>(nullOrInPlace<List>(json, "image_urls"));
    return ChatSource{.id = nullOr<qint64>(json, "id", 0),
                      .title = nullOr<QString>(json, "title", QString()),
                      .url = nullOr<QString>(json, "url", QString()),
                      .imageUrls = QStringList(imageUrls.begin(), imageUrls.end())};
}

} // namespace

ChatSource ChatSourceModel::fromJson(const Json& json)
{
    return readChatSource(json);
}

ChatSource ChatSourceModel::fromElement(const json::Element& element)
{
    return readChatSource(Fields(element));
}

Json ChatSourceModel::toJson(const ChatSource& record)
{
    return Json{{"id", record.id}, {"title", record.title}, {"url", record.url}, {"image_urls", record.imageUrls}};
}

} // namespace velmora
