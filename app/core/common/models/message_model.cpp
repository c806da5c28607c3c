/*
 * Converts chat messages between JSON and `Message`, including the author, attachments, agent,
 * sources, articles and parent nested in them. The four public readers all end in `readMessage`,
 * which works on a `Json` value or on `Fields` over an element read in place; `NodeOps` and
 * `ValueNode` cover the differences between the two. A caller may pass author, attachments or
 * parent through `Joined`, and these then take the place of the message's own members. Writing
 * goes the other way and nests everything again, so its result reads back without any joins.
 */
#include "core/common/models/message_model.h"

#include "core/common/models/article_model.h"
#include "core/common/models/attachment_model.h"
#include "core/common/models/chat_agent_model.h"
#include "core/common/models/chat_source_model.h"
#include "core/common/models/message_author_model.h"
#include "core/utils/json_element.h"

namespace velmora {

using namespace json;

namespace {

// The reply parser puts the parent's own map here; an id or false means the parent is not at hand.
template <class Node>
std::shared_ptr<const Message> parentOf(const Node& json)
{
    const auto parent = NodeOps<Node>::find(json, "parentMessage");
    if (!parent || !NodeOps<Node>::isObject(*parent)) {
        return nullptr;
    }
    // Reading the parent leads back into `readMessage`, so a parent's own parent is read too, one
    // level deeper each time. The parent gets no joins and must hold its own author.
    return std::make_shared<const Message>(readRecord<MessageModel>(*parent));
}

template <class Node>
std::optional<ChatAgent> agentOf(const Node& json)
{
    // The key names an id, but only a map describes an agent; a bare id, like a missing member,
    // gives none.
    const auto agent = NodeOps<Node>::find(json, "agent_type_id");
    if (!agent || !NodeOps<Node>::isObject(*agent)) {
        return std::nullopt;
    }
    return readRecord<ChatAgentModel>(*agent);
}

// Suggestions are plain texts; anything else in the list is dropped.
template <class Node>
QStringList followUpQuestionsOf(const Node& json)
{
    const auto list = NodeOps<Node>::find(json, "follow_up_questions");
    if (!list || !NodeOps<Node>::isArray(*list)) {
        return {};
    }
    // For example, ["Why?", 5, "How?"] gives "Why?" and "How?" in that order.
    const std::vector<QString> questions = listOfKindSkippingOthers<QString>(*list);
    return QStringList(questions.begin(), questions.end());
}

template <class Node>
std::vector<Attachment> attachmentsOf(const Node& json, const MessageModel::Joined<ValueNode<Node>>& joined)
{
    // A joined list that is given but empty still counts: the message then has no attachments,
    // even if its JSON lists some.
    if (!joined.attachments) {
        return listOf(nullOrInPlace<List>(json, "attachments"), readRecord<AttachmentModel, ValueNode<Node>>);
    }
    std::vector<Attachment> attachments;
    attachments.reserve(joined.attachments->size());
    // The pointers are followed without a check, so a joined list must not hold null. The order of
    // the list is kept.
    for (const auto* attachment : *joined.attachments) {
        attachments.push_back(readRecord<AttachmentModel>(*attachment));
    }
    return attachments;
}

template <class Node>
MessageAuthor authorOf(const Node& json, const MessageModel::Joined<ValueNode<Node>>& joined)
{
    // `readAuthor` matters only together with a joined author; on its own it is ignored and the
    // author comes from the message.
    if (joined.author) {
        return joined.readAuthor ? joined.readAuthor(*joined.author) : readRecord<MessageAuthorModel>(*joined.author);
    }
    const auto author = NodeOps<Node>::find(json, "author");
    // Unlike a parent or an agent, the author is mandatory: a bare id or a missing member is a
    // failure. `failField` must not return, as the line after this block uses the author.
    if (!author || !NodeOps<Node>::isObject(*author)) {
        failField("author", Kind<Map>::name);
    }
    return readRecord<MessageAuthorModel>(*author);
}

// As nullOr with an empty list, without making the empty list first.
template <class Node>
Json listOrEmpty(const Node& json, std::string_view key)
{
    // `Kind<List>::get` turns the list read in place into a `Json` value of its own, which the
    // message keeps unparsed.
    return Kind<List>::get(nullOrInPlace<List>(json, key));
}

template <class Node>
Message readMessage(const Node& json, const MessageModel::Joined<ValueNode<Node>>& joined)
{
    expectMap(json, "message");
    // Lives until the message is complete, so it also spans the nested read of the parent, which
    // comes back through this function.
    const NestingGuard guard("message");
    // The initializers run in the order written, so with several bad members the first one here
    // decides the failure. `joined.parent` has three states: not given reads "parentMessage", a
    // given null means no parent, and a given message is shared instead of copied.
    return Message{
        .id = required<qint64>(json, "id"),
        .attachmentIds = required<List>(json, "attachment_ids"),
        .attachments = attachmentsOf(json, joined),
        .author = authorOf(json, joined),
        .body = typedOrNone<QString>(json, "body"),
        .createDate = typedOrNone<QString>(json, "create_date"),
        .date = typedOrNone<QString>(json, "date"),
        .defaultSubject = typedOrNone<QString>(json, "default_subject"),
        .emailFrom = typedOrNone<QString>(json, "email_from"),
        .isDiscussion = nullOr<bool>(json, "is_discussion", false),
        .isNote = nullOr<bool>(json, "is_note", false),
        .linkPreviews = listOrEmpty(json, "linkPreviews"),
        .messageType = typedOrNone<QString>(json, "message_type"),
        .model = typedOrNone<QString>(json, "model"),
        .notifications = listOrEmpty(json, "notifications"),
        .parentMessage = joined.parent ? *joined.parent : parentOf(json),
        .pinnedAt = unchanged(json, "pinned_at"),
        .ratingId = unchanged(json, "rating_id"),
        .reactions = listOrEmpty(json, "reactions"),
        .needaction = nullOr<bool>(json, "needaction", false),
        .recipients = listOrEmpty(json, "recipients"),
        .recordName = typedOrNone<QString>(json, "record_name"),
        .resId = required<qint64>(json, "res_id"),
        .scheduledDatetime = unchanged(json, "scheduledDatetime"),
        .subject = typedOrNone<QString>(json, "subject"),
        .subtypeDescription = typedOrNone<QString>(json, "subtype_description"),
        .writeDate = required<QString>(json, "write_date"),
        .researchPoints = optional<double>(json, "research_points"),
        .purchasePoints = nullOr<bool>(json, "purchase_points", false),
        .agent = agentOf(json),
        .sources = listOf(nullOrInPlace<List>(json, "sources"), readRecord<ChatSourceModel, ValueNode<Node>>),
        .articles = listOf(nullOrInPlace<List>(json, "articles"), readRecord<ArticleModel, ValueNode<Node>>),
        .followUpQuestions = followUpQuestionsOf(json),
        .report = typedOrNone<QString>(json, "report"),
        .state = typedOr<QString>(json, "state", QStringLiteral("in_progress")),
        .jobUuid = typedOrNone<QString>(json, "job_uuid"),
    };
}

} // namespace

Message MessageModel::fromJson(const Json& json)
{
    // Empty joins make every member come from the message itself.
    return readMessage(json, Joined<Json>{});
}

Message MessageModel::fromJson(const Json& json, const Joined<Json>& joined)
{
    // The joined nodes are borrowed through plain pointers, so they must stay alive until this
    // call returns.
    return readMessage(json, joined);
}

Message MessageModel::fromElement(const json::Element& element)
{
    return readMessage(Fields(element), Joined<json::Element>{});
}

Message MessageModel::fromElement(const json::Element& element, const Joined<json::Element>& joined)
{
    return readMessage(Fields(element), joined);
}

Json MessageModel::toJson(const Message& record)
{
    // The parent is written in full by calling `toJson` again, so a reply to a reply holds two
    // nested messages. An absent author, parent or agent is written as null. The agent goes out as
    // a map under "agent_type_id", because `agentOf` ignores anything else.
    return Json{
        {"id", record.id},
        {"attachment_ids", record.attachmentIds},
        {"attachments", arrayOf(record.attachments, AttachmentModel::toJson)},
        {"author", record.author ? MessageAuthorModel::toJson(*record.author) : Json(nullptr)},
        {"body", record.body},
        {"create_date", record.createDate},
        {"date", record.date},
        {"default_subject", record.defaultSubject},
        {"email_from", record.emailFrom},
        {"is_discussion", record.isDiscussion},
        {"is_note", record.isNote},
        {"linkPreviews", record.linkPreviews},
        {"message_type", record.messageType},
        {"model", record.model},
        {"notifications", record.notifications},
        {"parentMessage", record.parentMessage ? toJson(*record.parentMessage) : Json(nullptr)},
        {"pinned_at", record.pinnedAt},
        {"rating_id", record.ratingId},
        {"reactions", record.reactions},
        {"needaction", record.needaction},
        {"recipients", record.recipients},
        {"record_name", record.recordName},
        {"res_id", record.resId},
        {"scheduledDatetime", record.scheduledDatetime},
        {"subject", record.subject},
        {"subtype_description", record.subtypeDescription},
        {"write_date", record.writeDate},
        {"research_points", record.researchPoints},
        {"purchase_points", record.purchasePoints},
        {"agent_type_id", record.agent ? ChatAgentModel::toJson(*record.agent) : Json(nullptr)},
        {"sources", arrayOf(record.sources, ChatSourceModel::toJson)},
        {"articles", arrayOf(record.articles, ArticleModel::toJson)},
        {"follow_up_questions", record.followUpQuestions},
        {"report", record.report},
        {"state", record.state},
        {"job_uuid", record.jobUuid},
    };
}

Message MessageModel::fromMessage(const Message& message)
{
    // This copy still shares its parent with the original message.
    Message copy = message;
    if (message.parentMessage) {
        // The parent is const and may be shared with other messages, so a converted one is built
        // and put in its place. The call repeats up the chain: for a message with a parent and a
        // grandparent, both are made anew.
        copy.parentMessage = std::make_shared<const Message>(fromMessage(*message.parentMessage));
    }
    // Articles are held by value, so replacing them in the copy leaves the original's untouched.
    for (Article& article : copy.articles) {
        article = ArticleModel::fromArticle(article);
    }
    return copy;
}

} // namespace velmora
