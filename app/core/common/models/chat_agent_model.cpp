/*
 * Converts chat agents between JSON and their record, with one reader template behind both the
 * `Json` and the in-place entry point, and a writer that puts out the same five keys the reader
 * requires.
 */
#include "core/common/models/chat_agent_model.h"

#include "core/utils/json_element.h"

namespace velmora {

using namespace json;

namespace {

template <class Node>
ChatAgent readChatAgent(const Node& json)
{
    expectMap(json, "agent");
    // The initialisers must keep the order of the members in `ChatAgent`; the keys are read in
    // that order too.
    return ChatAgent{.id = required<qint64>(json, "id"),
                     .name = required<QString>(json, "name"),
                     .sequence = required<qint64>(json, "sequence"),
                     .slug = required<QString>(json, "slug"),
                     .description = required<QString>(json, "description")};
}

} // namespace

ChatAgent ChatAgentModel::fromJson(const Json& json)
{
    return readChatAgent(json);
}

ChatAgent ChatAgentModel::fromElement(const json::Element& element)
{
    return readChatAgent(Fields(element));
}

Json ChatAgentModel::toJson(const ChatAgent& record)
{
    return Json{{"id", record.id},
                {"name", record.name},
                {"sequence", record.sequence},
                {"slug", record.slug},
                {"description", record.description}};
}

} // namespace velmora
