#include "chat_samples.h"
#include "fuzz_readers.h"

#include "core/common/models/article_model.h"
#include "core/common/models/attachment_model.h"
#include "core/common/models/chat_agent_model.h"
#include "core/common/models/chat_channel_model.h"
#include "core/common/models/chat_config_model.h"
#include "core/common/models/chat_llm_model.h"
#include "core/common/models/chat_source_model.h"
#include "core/common/models/chat_usage_model.h"
#include "core/common/models/configuration_model.h"
#include "core/common/models/keyword_model.h"
#include "core/common/models/message_author_model.h"
#include "core/common/models/message_model.h"
#include "core/common/models/package_feature_model.h"
#include "core/common/models/package_model.h"
#include "core/common/models/reference_model.h"
#include "core/common/models/research_points_history_model.h"
#include "features/chat/utils/chat_helpers.h"

namespace velmora::test {

namespace {

// A sub-channel of a sub-channel, each level named differently.
Json subChannel()
{
    // A parent is read without its messages and members; the server sends it without them too.
    const Json grandparent = with(samples::channel(), {{"id", 30},
                                                       {"name", "Support"},
                                                       {"members", Json::array()},
                                                       {"messages", Json::array()},
                                                       {"last_message", nullptr}});
    const Json parent = with(samples::channel(), {{"id", 40},
                                                  {"name", "Payment support"},
                                                  {"members", Json::array()},
                                                  {"messages", Json::array()},
                                                  {"last_message", nullptr},
                                                  {"support_type", "payment"},
                                                  {"parent_channel_id", 30},
                                                  {"parentChannel", grandparent}});
    return with(samples::channel(), {{"name", "Amara Okafor"}, {"parent_channel_id", 40}, {"parentChannel", parent}});
}

// A typing notice, read into the people typing in channel 58 and written as their records.
Json typingNotice()
{
    return Json{{"discuss.channel.member",
                 Json::array({Json{{"id", 70}, {"isTyping", true}, {"thread", {{"id", 58}, {"model", "discuss.channel"}}},
                                   {"persona", {{"id", 7}, {"type", "partner"}}}}})},
                {"res.partner", Json::array({samples::author(), samples::assistantAuthor()})}};
}

std::function<Json(const Json&)> readTypingPartners()
{
    return [](const Json& json) {
        return json::arrayOf(updatePartnersTyping(json, 58, 2), MessageAuthorModel::toJson);
    };
}

std::function<Json(const Json&)> readParentChannel()
{
    return [](const Json& json) { return ChatChannelModel::toJson(ChatChannelModel::fromJson(json, true)); };
}

} // namespace

std::vector<FuzzedReader> chatRecordReaders()
{
    return {
        {"MessageAuthor", formOf<MessageAuthorModel>(), samples::author()},
        {"Attachment", formOf<AttachmentModel>(), samples::attachment()},
        {"ChatSource", formOf<ChatSourceModel>(), samples::source()},
        {"Keyword", formOf<KeywordModel>(), Json{{"keyword", "sea-level rise"}}},
        {"Reference", formOf<ReferenceModel>(), Json{{"citation", "Nguyen, T. (2021). Flood defences."}}},
        {"Article", formOf<ArticleModel>(), samples::article()},
        {"ChatAgent", formOf<ChatAgentModel>(), samples::agent()},
        {"Message", formOf<MessageModel>(), samples::message()},
        {"ChatChannel", formOf<ChatChannelModel>(), subChannel()},
        {"ParentChatChannel", readParentChannel(), subChannel()},
        {"ChatLlm", formOf<ChatLlmModel>(), samples::llm()},
        {"ChatConfig", formOf<ChatConfigModel>(), samples::config()},
        {"ResearchPointsHistory", formOf<ResearchPointsHistoryModel>(), samples::transaction()},
        {"ChatUsage", formOf<ChatUsageModel>(), samples::usage()},
        {"PackageFeature", formOf<PackageFeatureModel>(), Json{{"id", 1}, {"name", "Paper finder"}}},
        {"Package", formOf<PackageModel>(), samples::package()},
        {"Configuration", formOf<ConfigurationModel>(), samples::configuration()},
        // The written form is a list of people, not a notice: it is not read again.
        {"TypingPartners", readTypingPartners(), typingNotice(), false},
    };
}

} // namespace velmora::test
