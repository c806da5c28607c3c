#include "core/common/models/chat_config_model.h"

#include "core/common/models/chat_llm_model.h"
#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

namespace {

// The server sends false when no model is chosen.
std::optional<ChatLlm> llmOf(const Json& json)
{
    const std::optional<Json> llm = typedOrNone<Map>(json, "llm_id");
    if (!llm) {
        return std::nullopt;
    }
    return ChatLlmModel::fromJson(*llm);
}

} // namespace

ChatConfig ChatConfigModel::fromJson(const Json& json)
{
    expectMap(json, "report configuration");
    return ChatConfig{.partnerId = optional<qint64>(json, "partner_id"),
                      .llm = llmOf(json),
                      .webSearchEnabled = typedOr<bool>(json, "web_search_enabled", true),
                      .reportType = nullOr<QString>(json, "report_type", QStringLiteral("research_report")),
                      .reportSource = nullOr<QString>(json, "report_source", QStringLiteral("web")),
                      .reportTone = nullOr<QString>(json, "report_tone", QStringLiteral("objective")),
                      .reportCitationStyle = nullOr<QString>(json, "report_citation_style", QStringLiteral("APA")),
                      .language = nullOr<QString>(json, "language", QStringLiteral("english"))};
}

Json ChatConfigModel::toJson(const ChatConfig& record)
{
    return Json{{"partner_id", record.partnerId},
                {"llm_id", record.llm ? ChatLlmModel::toJson(*record.llm) : Json(nullptr)},
                {"web_search_enabled", record.webSearchEnabled},
                {"report_type", record.reportType},
                {"report_source", record.reportSource},
                {"report_tone", record.reportTone},
                {"report_citation_style", record.reportCitationStyle},
                {"language", record.language}};
}

} // namespace velmora
