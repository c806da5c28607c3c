/*
 * Converts a message's author between JSON and `MessageAuthor`. Input comes as a `Json` value or
 * as an element of a document read in place, which is wrapped in `Fields` so that one template can
 * read both.
 */
#include "core/common/models/message_author_model.h"

#include "core/utils/json_element.h"

namespace velmora {

using namespace json;

namespace {

template <class Node>
MessageAuthor readMessageAuthor(const Node& json)
{
    expectMap(json, "author");
    // Only the id is required. Flags fall back to false and the status to an empty text, while
    // email, name, user id and write date keep none, so a missing name can be told from an empty
    // one.
    return MessageAuthor{.active = typedOr<bool>(json, "active", false),
                         .email = typedOrNone<QString>(json, "email"),
                         .id = required<qint64>(json, "id"),
                         .imStatus = typedOr<QString>(json, "im_status", QString()),
                         .isInternalUser = typedOr<bool>(json, "isInternalUser", false),
                         .isCompany = typedOr<bool>(json, "is_company", false),
                         .name = typedOrNone<QString>(json, "name"),
                         .userId = typedOrNone<qint64>(json, "userId"),
                         .writeDate = optional<QString>(json, "write_date")};
}

} // namespace

MessageAuthor MessageAuthorModel::fromJson(const Json& json)
{
    return readMessageAuthor(json);
}

MessageAuthor MessageAuthorModel::fromElement(const json::Element& element)
{
    return readMessageAuthor(Fields(element));
}

Json MessageAuthorModel::toJson(const MessageAuthor& record)
{
    // The keys mix two spellings, "isInternalUser" and "userId" beside "is_company" and
    // "im_status"; they must match the reader's letter for letter.
    return Json{{"active", record.active},
                {"email", record.email},
                {"id", record.id},
                {"im_status", record.imStatus},
                {"isInternalUser", record.isInternalUser},
                {"is_company", record.isCompany},
                {"name", record.name},
                {"userId", record.userId},
                {"write_date", record.writeDate}};
}

} // namespace velmora
