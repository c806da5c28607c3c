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
#include "core/services/research/bus/parse_response_to_message.h"
#include "core/utils/json_element.h"
#include "features/chat/utils/chat_helpers.h"

#include <stdexcept>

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

// The input's text read twice, in place and as the Json json::parse makes of it: both must give the same
// form or fail with the same error (anything else is thrown as a logic error, which the test reports).
Json readAlike(const Json& input, const std::function<Json(const JsonDocument&)>& read)
{
    const std::string text = input.dump(-1, ' ', false, Json::error_handler_t::replace);
    const Result<JsonDocument> inPlace = JsonDocument::parse(text);
    const Result<Json> general = json::parse(text);
    if (!inPlace || !general) {
        throw std::logic_error("a written form does not parse: " + text);
    }
    const Result<Json> fromDocument = json::readJson([&] { return read(*inPlace); });
    const Result<Json> fromJson = json::readJson([&] { return read(JsonDocument(*general)); });
    if (fromDocument.has_value() != fromJson.has_value()
        || (fromDocument ? fromDocument->dump() != fromJson->dump()
                         : fromDocument.error().message != fromJson.error().message)) {
        throw std::logic_error("read in place and read as Json differ: "
                               + (fromDocument ? fromDocument->dump() : fromDocument.error().message.toStdString())
                               + " | " + (fromJson ? fromJson->dump() : fromJson.error().message.toStdString()));
    }
    if (!fromDocument) {
        throw json::ReadError(fromDocument.error().message.toStdString());
    }
    return *fromDocument;
}

// A record read in place from the text, alike with its read from Json.
template <class Model>
std::function<Json(const Json&)> inPlaceFormOf()
{
    return [](const Json& input) {
        return readAlike(input, [](const JsonDocument& document) {
            return Model::toJson(readDocument(document, [](const auto& root) { return json::readRecord<Model>(root); }));
        });
    };
}

// A message store read in place, written back as a store of the messages it gave.
std::function<Json(const Json&)> readMessageStoreInPlace()
{
    return [](const Json& input) {
        return readAlike(input, [](const JsonDocument& document) {
            return Json{{"mail.message", json::arrayOf(parseResponseToMessage(document), MessageModel::toJson)}};
        });
    };
}

// A page of a conversation as the server answers it: a reply with its question, the authors and an attachment
// apart from the messages.
Json messageStore()
{
    const Json question = with(samples::message(), {{"id", 900},
                                                    {"author", {{"id", 7}, {"type", "partner"}}},
                                                    {"attachment_ids", Json::array({311})},
                                                    {"parentMessage", false}});
    const Json answer = with(samples::message(), {{"id", 901},
                                                  {"author", {{"id", 2}, {"type", "partner"}}},
                                                  {"attachment_ids", Json::array()},
                                                  {"parentMessage", 900}});
    return Json{{"mail.message", Json::array({question, answer})},
                {"res.partner", Json::array({samples::author(), samples::assistantAuthor()})},
                {"ir.attachment", Json::array({with(samples::attachment(), {{"id", 311}})})}};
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
        {"MessageReadInPlace", inPlaceFormOf<MessageModel>(), samples::message()},
        {"ChatChannelReadInPlace", inPlaceFormOf<ChatChannelModel>(), subChannel()},
        {"ArticleReadInPlace", inPlaceFormOf<ArticleModel>(), samples::article()},
        // Read back, the written messages hold their authors and parents themselves and no attachments of
        // the store: the first trip drops what the store had joined.
        {"MessageStoreReadInPlace", readMessageStoreInPlace(), messageStore(), false},
    };
}

} // namespace velmora::test
