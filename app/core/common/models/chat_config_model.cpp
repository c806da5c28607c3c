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

// The server writes false for an empty text field: that reads as the empty text, not as a broken
// record. Missing or null gives the default; any other kind fails the read.
QString textOr(const Json& json, std::string_view key, const QString& fallback)
{
    const Json* value = find(json, key);
    if (value && value->is_boolean() && !value->get<bool>()) {
        return QString();
    }
    return nullOr<QString>(json, key, fallback);
}

} // namespace

ChatConfig ChatConfigModel::fromJson(const Json& json)
{
    expectMap(json, "report configuration");
    return ChatConfig{.partnerId = optional<qint64>(json, "partner_id"),
                      .llm = llmOf(json),
                      .webSearchEnabled = typedOr<bool>(json, "web_search_enabled", true),
                      .reportType = textOr(json, "report_type", QStringLiteral("research_report")),
                      .reportSource = textOr(json, "report_source", QStringLiteral("web")),
                      .reportTone = textOr(json, "report_tone", QStringLiteral("objective")),
                      .reportCitationStyle = textOr(json, "report_citation_style", QStringLiteral("APA")),
                      .language = textOr(json, "language", QStringLiteral("english"))};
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
