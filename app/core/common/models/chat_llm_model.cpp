/*
 * Turns a language model record from JSON into a `ChatLlm` and back. Both directions use the same
 * keys, so a key changed in one method must change in the other, or records already written lose
 * that member when read.
 */
#include "core/common/models/chat_llm_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

ChatLlm ChatLlmModel::fromJson(const Json& json)
{
    expectMap(json, "language model");
    // Name, technical name and provider have no fallback. A record that leaves out the rest still
    // reads: active, sequence 10, type "basic", rate 0.001, and neither description nor avatar.
    return ChatLlm{.name = required<QString>(json, "name"),
                   .technicalName = required<QString>(json, "technical_name"),
                   .description = optional<QString>(json, "description"),
                   .active = nullOr<bool>(json, "active", true),
                   .sequence = nullOr<qint64>(json, "sequence", 10),
                   .provider = required<QString>(json, "provider"),
                   .modelType = nullOr<QString>(json, "model_type", QStringLiteral("basic")),
                   // The logo is Base64 text; no text means no logo, broken Base64 a broken record.
                   .avatar = typedOrNone<Bytes>(json, "avatar"),
                   .tokenToPointRate = nullOr<double>(json, "token_to_point_rate", 0.001)};
}

Json ChatLlmModel::toJson(const ChatLlm& record)
{
    // The avatar goes out as Base64 text, the form the reader decodes it from.
    return Json{{"name", record.name},
                {"technical_name", record.technicalName},
                {"description", record.description},
                {"active", record.active},
                {"sequence", record.sequence},
                {"provider", record.provider},
                {"model_type", record.modelType},
                {"avatar", base64Text(record.avatar)},
                {"token_to_point_rate", record.tokenToPointRate}};
}

} // namespace velmora
