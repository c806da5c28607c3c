/*
 * Handles the conversation side of the program: listing channels, reading and posting messages,
 * uploading files, typing notices and the assistant's settings. A posted message is checked,
 * stored in one transaction with its attachments and, in an assistant's channel, the points it
 * costs, and only then sent to the members and handed to the assistant. Files are uploaded
 * beforehand and linked to a message when it is posted. The handlers share one DiscussRoutes
 * object that keeps no conversation state of its own, only references to the services.
 */
#include "bus/bus_hub.h"
#include "discuss/assistant.h"
#include "discuss/discussions.h"
#include "discuss/plan_limits.h"
#include "discuss/project_papers.h"
#include "files/upload_quota.h"
#include "files/uploaded_file_name.h"
#include "http/params.h"
#include "http/route_table.h"
#include "records/demo/demo_files.h"
#include "records/record_store.h"
#include "routes/routes.h"
#include "rpc_error.h"
#include "server_context.h"

#include <QCryptographicHash>
#include <QString>

#include <algorithm>
#include <set>

namespace velmora::standin {

namespace {

constexpr const char* kThreadModel = "discuss.channel";
// Longer texts are refused rather than stored: no person types this much into one message.
constexpr std::size_t kLongestBody = 100'000;
// Counts decoded bytes. The body limit of the upload route is derived from it, so a change here
// carries over to that route.
constexpr qsizetype kLargestUpload = 25 * 1024 * 1024;

std::int64_t requireInteger(const Json& params, const char* key)
{
    const auto value = params::optionalInteger(params, key);
    if (!value) {
        throw rpc_errors::invalidParams(std::string("The field \"") + key + "\" is required.");
    }
    return *value;
}

// Returns a reference, either into params or to the fallback, so both must outlive its use. That
// is why callers pass a static empty object and not a temporary. Null counts as absent, while any
// other value that is not an object is refused.
const Json& objectOr(const Json& params, const char* key, const Json& fallback)
{
    const Json& value = member(params, key);
    if (value.is_null()) {
        return fallback;
    }
    if (!value.is_object()) {
        throw rpc_errors::invalidParams(std::string("The field \"") + key + "\" must be an object.");
    }
    return value;
}

// Null, false and an absent field all mean an empty list. One element that is not an integer
// refuses the whole list. Order and duplicates are kept, and attachmentsOf() removes the latter.
std::vector<std::int64_t> integersOf(const Json& params, const char* key)
{
    const Json& value = member(params, key);
    std::vector<std::int64_t> ids;
    if (value.is_null() || value == false) {
        return ids;
    }
    if (!value.is_array()) {
        throw rpc_errors::invalidParams(std::string("The field \"") + key + "\" must be a list of ids.");
    }
    for (const Json& id : value) {
        if (!id.is_number_integer()) {
            throw rpc_errors::invalidParams(std::string("The field \"") + key + "\" must be a list of ids.");
        }
        ids.push_back(id.get<std::int64_t>());
    }
    return ids;
}

// What people type is stored as text, never as markup: escaped, with its line breaks kept.
std::string bodyHtml(const std::string& text)
{
    // Escaping has to come before the line breaks are replaced; the other way round the inserted
    // tags would be escaped too and show up as text.
    QString escaped = QString::fromStdString(text).toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return "<p>" + escaped.toStdString() + "</p>";
}

// The agent record as a message carries it, in the caller's language.
Json agentRecord(const RecordStore& store, const Json& agent, const std::string& lang)
{
    // A translated field is an object keyed by language. One without text for "fr_FR", for
    // example, falls back to its "en_US" entry, and a value that is not an object is returned as
    // it is.
    const auto text = [&](const char* key) -> Json {
        const Json& value = member(agent, key);
        if (value.is_object()) {
            const Json& translated = member(value, lang);
            return translated.is_string() ? translated : member(value, "en_US");
        }
        return value;
    };
    (void)store;
    return Json{{"id", member(agent, "id")},
                {"name", text("name")},
                {"sequence", member(agent, "sequence")},
                {"slug", member(agent, "slug")},
                {"description", text("description")}};
}

std::optional<Json> agentBySlug(const RecordStore& store, const std::string& slug)
{
    for (Json& agent : store.all("research.agent_type")) {
        if (member(agent, "slug") == slug) {
            return std::move(agent);
        }
    }
    return std::nullopt;
}

// The answer's language: the report language asked for, else the person's own.
std::string answerLanguage(const Json& context, const Caller& caller)
{
    // Only these two words choose a language. Any other value, or none, leaves the answer in the
    // caller's language.
    const Json& language = member(context, "language");
    if (language == "french") {
        return "fr_FR";
    }
    if (language == "english") {
        return "en_US";
    }
    return caller.lang;
}

// The payload is built anew for each member, since store() takes the viewer it is meant for. The
// viewer carries just the partner id, with its other fields at their defaults. The author is a
// member too and so gets the message over the bus as well as in the reply.
void sendToEveryMember(Discussions& discussions, const Json& channel, const std::vector<Json>& messages)
{
    const RecordId channelId = member(channel, "id").get<RecordId>();
    for (const RecordId partner : Discussions::membersOf(channel)) {
        Caller viewer;
        viewer.partnerId = partner;
        discussions.context().bus.sendToPartner(partner, "discuss.channel/new_message",
                                                {{"id", channelId}, {"data", discussions.store(viewer, {}, messages)}});
    }
}

// Request handlers bound to the services they use. The references must outlive the object, which
// the registered routes share. A channel id taken from a request goes through memberChannel
// together with the caller before anything is read or written, and the later steps take the id
// from the record it returns. New handlers should keep to that order.
class DiscussRoutes {
public:
    DiscussRoutes(Discussions& discussions, Assistant& assistant)
        : discussions_(discussions), records_(discussions.context().records), assistant_(assistant)
    {
    }

    // Sends each of the caller's channels with at most its newest message; a channel without
    // messages adds none. Older messages are fetched through messages().
    Json mailData(const Caller& caller) const
    {
        const std::vector<Json> channels = discussions_.channelsOf(caller.partnerId);
        std::vector<Json> latest;
        for (const Json& channel : channels) {
            if (auto last = discussions_.lastMessage(member(channel, "id").get<RecordId>())) {
                latest.push_back(std::move(*last));
            }
        }
        return discussions_.store(caller, channels, latest);
    }

    Json messages(const Json& params, const Caller& caller) const
    {
        const Json channel = discussions_.memberChannel(caller, requireInteger(params, "channel_id"));
        Discussions::PageQuery query;
        // Thirty messages unless the client asks for another number. The three optional anchors
        // below are passed on as they come, and page() decides how they combine.
        query.limit = int(params::optionalInteger(params, "limit").value_or(30));
        query.before = params::optionalInteger(params, "before");
        query.after = params::optionalInteger(params, "after");
        query.around = params::optionalInteger(params, "around");
        return discussions_.store(caller, {}, discussions_.page(member(channel, "id").get<RecordId>(), query));
    }

    // Everything that can be refused from the params alone is checked before the transaction
    // opens. The plan and points are checked inside it, because taking the points must go together
    // with storing the message.
    Json post(const Json& params, const Caller& caller)
    {
        if (params::requireText(params, "thread_model") != kThreadModel) {
            throw rpc_errors::invalidParams("Messages are posted to discussion channels only.");
        }
        const Json channel = discussions_.memberChannel(caller, requireInteger(params, "thread_id"));
        const RecordId channelId = member(channel, "id").get<RecordId>();
        if (member(channel, "is_locked") == true) {
            throw rpc_errors::userError("This conversation is closed: it takes no new messages.");
        }
        // Static, because data and context may refer to it for the rest of the call.
        static const Json none = Json::object();
        const Json& data = objectOr(params, "post_data", none);
        const Json& context = objectOr(params, "context", none);
        const std::string body = params::optionalText(data, "body").value_or("");
        // Measures UTF-8 bytes, not characters: an accented letter usually counts as two.
        if (body.size() > kLongestBody) {
            throw rpc_errors::userError("This message is too long.");
        }
        const auto attachments = attachmentsOf(data, channelId, caller);
        // Tests the raw text, because bodyHtml() turns even an empty body into a paragraph and so
        // never returns an empty string.
        if (body.empty() && attachments.empty()) {
            throw rpc_errors::invalidParams("A message needs a text or an attachment.");
        }
        Json values{{"body", bodyHtml(body)}, {"message_type", "comment"}, {"attachment_ids", attachments}};
        if (const auto parentId = params::optionalInteger(data, "parent_id")) {
            const auto parent = discussions_.message(*parentId);
            // A message can only answer one from the same channel. Otherwise the id of a message
            // from elsewhere could be tied into this conversation.
            if (!parent || member(*parent, "res_id") != channelId) {
                throw rpc_errors::invalidParams("The message answered is not in this conversation.");
            }
            values["parentMessage"] = *parentId;
        }

        // Declared outside the transaction because it is filled there but used only after the
        // message has been stored and sent.
        std::optional<Assistant::Request> request;
        Json written;
        // Points, added papers, the message and the attachment links belong to one transaction, so
        // that they stand or fall together.
        records_.transaction([&] {
            if (member(channel, "is_bot") == true) {
                // Must run before the post: besides building the request it adds the agent and the
                // "in_progress" state to values, which the line after this block stores.
                request = assistantRequest(data, context, caller, channel, values);
            }
            written = discussions_.post(channelId, caller.partnerId, values);
            for (const RecordId attachment : attachments) {
                // Marks the file as sent. attachmentsOf() accepts only files whose message_id is
                // still false, so the same upload cannot go into a second message.
                records_.write("ir.attachment", {attachment}, {{"message_id", member(written, "id")}});
            }
        });
        // Comes after the transaction, so members hear only of a message that has been stored, and
        // before the assistant is called, so the question reaches them ahead of the answer.
        sendToEveryMember(discussions_, channel, {written});
        if (request) {
            // These two parts could not be set in assistantRequest(): the question did not exist
            // before the post, and the client's temporary id is simply passed through from the
            // post data.
            request->question = written;
            request->tempMessageId = member(data, "temp_message_id");
            assistant_.answer(std::move(*request));
        }
        return discussions_.store(caller, {}, {written});
    }

    // Stores a file in a channel without a message. The client then names its id in attachment_ids
    // when it posts, and until then only the uploader can use it.
    Json upload(const Json& params, const Caller& caller)
    {
        if (params::requireText(params, "thread_model") != kThreadModel) {
            throw rpc_errors::invalidParams("Files are uploaded to discussion channels only.");
        }
        const Json channel = discussions_.memberChannel(caller, requireInteger(params, "thread_id"));
        const std::string fileName =
            uploadedFileName(QString::fromStdString(params::requireText(params, "filename"))).toStdString();
        const std::string content = params::optionalText(params, "ufile").value_or("");
        const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(content),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        // Strict decoding refuses damaged text. A missing ufile becomes an empty text, which
        // decodes without error, so emptiness needs its own test.
        if (!decoded || decoded.decoded.isEmpty()) {
            throw rpc_errors::invalidParams("The file must be sent as Base64 text and may not be empty.");
        }
        // Applies to the decoded size, up to and including 26,214,400 bytes. The Base64 text
        // itself is about a third longer.
        if (decoded.decoded.size() > kLargestUpload) {
            throw rpc_errors::userError("The file is larger than 25 MB.");
        }
        Json attachment;
        records_.transaction([&] {
            // The quota is charged before the file is stored, so an exception from it stops the
            // upload with nothing saved.
            discussions_.context().uploads.take(caller.partnerId, decoded.decoded.size());
            attachment = discussions_.upload(member(channel, "id").get<RecordId>(), caller.partnerId, fileName,
                                             decoded.decoded);
        });
        return Json{{"data", {{"ir.attachment", Json::array({discussions_.attachmentRecord(attachment)})}}}};
    }

    // Tells the other members that the caller is typing or has stopped; an absent flag counts as
    // stopped. One notice serves them all, as it describes the caller and does not vary with the
    // viewer.
    Json notifyTyping(const Json& params, const Caller& caller)
    {
        const Json channel = discussions_.memberChannel(caller, requireInteger(params, "channel_id"));
        const bool typing = params::flagOr(params, "is_typing", false);
        const Json notice{{"discuss.channel.member", Json::array({discussions_.memberRecord(channel, caller.partnerId, typing)})},
                          {"res.partner", Json::array({discussions_.partnerRecord(caller.partnerId, 0)})}};
        for (const RecordId partner : Discussions::membersOf(channel)) {
            if (partner != caller.partnerId) {
                discussions_.context().bus.sendToPartner(partner, "mail.record/insert", notice);
            }
        }
        return true;
    }

    Json pinned(const Json& params, const Caller& caller) const
    {
        const Json channel = discussions_.memberChannel(caller, requireInteger(params, "channel_id"));
        return discussions_.store(caller, {}, discussions_.pinned(member(channel, "id").get<RecordId>()));
    }

    // Finds a channel in one of four ways and takes the first that applies: id, uuid, the caller's
    // assistant chat, then a chat with a given person. If a request carries both an id and a
    // partner_id, the partner_id is ignored. The last two ways create the channel if there is
    // none, so this call can write.
    Json fetch(const Json& params, const Caller& caller)
    {
        const auto id = params::optionalInteger(params, "id");
        const auto uuid = params::optionalText(params, "channel_uuid");
        const bool isBot = params::flagOr(params, "is_bot", false);
        const auto partnerId = params::optionalInteger(params, "partner_id");
        Json channel;
        if (id) {
            channel = discussions_.memberChannel(caller, *id);
        } else if (uuid && !uuid->empty()) {
            const auto found = discussions_.channelByUuid(*uuid);
            // An unknown uuid is passed on as id 0, which leaves the refusal to memberChannel, as
            // for any other channel.
            channel = discussions_.memberChannel(caller, found ? member(*found, "id").get<RecordId>() : 0);
        } else if (isBot) {
            channel = botChannel(caller);
        } else if (partnerId) {
            channel = directChat(caller, *partnerId);
        } else {
            throw rpc_errors::invalidParams("Invalid parameters provided");
        }
        std::vector<Json> latest;
        if (auto last = discussions_.lastMessage(member(channel, "id").get<RecordId>())) {
            latest.push_back(std::move(*last));
        }
        return discussions_.store(caller, {channel}, latest);
    }

    // Changes only the settings that were sent. The partner_id in the request does not select
    // whose settings change; it must match the caller, and the caller's own id is what gets used.
    Json updateConfig(const Json& params, const Caller& caller)
    {
        if (requireInteger(params, "partner_id") != caller.partnerId) {
            throw rpc_errors::accessDenied("a configuration can only be changed by its owner");
        }
        static const Json none = Json::object();
        const Json& config = objectOr(params, "config", none);
        Json values = Json::object();
        for (const char* key : {"report_type", "report_source", "report_tone", "report_citation_style", "language"}) {
            if (const auto text = params::optionalText(config, key)) {
                // The limit is 64 bytes. An empty text is refused rather than taken as a wish to
                // clear the setting; leaving the key out keeps its value.
                if (text->empty() || text->size() > 64) {
                    throw rpc_errors::invalidParams(std::string("The field \"") + key + "\" is not valid.");
                }
                values[key] = *text;
            }
        }
        // Anything but true or false is passed over without an error, unlike a bad text or model
        // id.
        if (member(config, "web_search_enabled").is_boolean()) {
            values["web_search_enabled"] = member(config, "web_search_enabled");
        }
        if (const auto llm = languageModelOf(member(config, "llm_id"))) {
            values["llm_id"] = *llm;
        }
        const auto existing = ownConfiguration(caller.partnerId);
        // The plan is checked against the settings as they would be after the change. If the
        // stored record has a report_tone and the request sends only a language, the check sees
        // both. Only the values sent are written afterwards.
        Json merged = existing.value_or(Json::object());
        for (const auto& [key, value] : values.items()) {
            merged[key] = value;
        }
        plan_limits::checkReportCustomisation(plan_limits::planOf(records_, caller.partnerId), merged);
        if (existing) {
            records_.write("research.copilot.config", {member(*existing, "id").get<RecordId>()}, values);
        } else {
            values["partner_id"] = caller.partnerId;
            records_.create("research.copilot.config", values);
        }
        return true;
    }

private:
    // Checks every id before any of them is used, so one bad id refuses the whole message. A
    // missing file and somebody else's file get the same error.
    std::vector<RecordId> attachmentsOf(const Json& data, RecordId channelId, const Caller& caller) const
    {
        std::vector<RecordId> ids;
        for (const RecordId id : integersOf(data, "attachment_ids")) {
            const auto attachment = records_.find("ir.attachment", id);
            // Only what this person uploaded into this conversation, and not yet sent.
            if (!attachment || member(*attachment, "res_model") != kThreadModel || member(*attachment, "res_id") != channelId
                || member(*attachment, "uploaded_by") != caller.partnerId || member(*attachment, "message_id") != false) {
                throw rpc_errors::accessDenied("the attachment is not one of your uploads in this conversation");
            }
            // Drops repeats but keeps the order: 5, 5, 7 becomes 5, 7.
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
                ids.push_back(id);
            }
        }
        return ids;
    }

    // Checks the plan and takes the points, inside the post's transaction.
    Assistant::Request assistantRequest(const Json& data, const Json& context, const Caller& caller, const Json& channel,
                                        Json& values)
    {
        // Stays null if no agent was asked for and there is no "chat" agent. The slug then falls
        // back to "chat", and the message gets false in place of an agent.
        Json agent;
        if (const auto agentId = params::optionalInteger(data, "agent_type_id")) {
            const auto found = records_.find("research.agent_type", *agentId);
            if (!found) {
                throw rpc_errors::invalidParams("The agent asked for does not exist.");
            }
            agent = *found;
        } else if (auto chat = agentBySlug(records_, "chat")) {
            agent = std::move(*chat);
        }
        const std::string slug = member(agent, "slug").is_string() ? member(agent, "slug").get<std::string>() : "chat";
        const auto action = params::optionalText(data, "action_type");
        const Plan plan = plan_limits::planOf(records_, caller.partnerId);
        const bool project = plan_limits::hasProject(records_, caller.partnerId);
        // A paper action has its own plan check, which replaces the agent check. The check stands
        // before addPapersToProject(), so papers are not added for an action the plan refuses.
        if (action) {
            const std::vector<RecordId> papers = integersOf(data, "selected_article_ids");
            plan_limits::checkPaperAction(plan, *action, papers.size(), project);
            if (*action == "add_to_project") {
                addPapersToProject(records_, caller.partnerId, papers, answerLanguage(context, caller));
            }
        } else {
            plan_limits::checkAgent(plan, slug, project);
        }
        if (slug == "research") {
            plan_limits::checkReportCustomisation(plan, context);
        }
        const double cost = plan_limits::costOf(slug, action.has_value());
        // Points are taken last, after every plan check. The label reads "Paper add_to_project"
        // for that action, for example, or "Chat usage (research)" without one.
        const double left = plan_limits::spend(records_, plan, cost, action ? "Paper " + *action : "Chat usage (" + slug + ")");
        const std::string lang = answerLanguage(context, caller);
        // The agent is written out twice: here in the caller's own language for the stored
        // message, and further down in the answer's language for the assistant. The two differ
        // when a French report is asked for by someone using English.
        values["agent_type_id"] = agent.is_object() ? agentRecord(records_, agent, caller.lang) : Json(false);
        values["state"] = "in_progress";
        Assistant::Request request;
        request.caller = caller;
        request.channel = channel;
        request.agent = agent.is_object() ? agentRecord(records_, agent, lang) : Json();
        request.agentSlug = slug;
        request.paperAction = action;
        request.lang = lang;
        request.pointsLeft = left;
        request.cost = cost;
        return request;
    }

    // Returns the caller's existing assistant chat if there is one, so repeated calls lead to the
    // same conversation. Otherwise it creates one with the caller and the assistant as members.
    Json botChannel(const Caller& caller)
    {
        if (auto own = discussions_.botChannelOf(caller.partnerId)) {
            return std::move(*own);
        }
        const RecordId assistant = discussions_.assistantPartner();
        const RecordId id = discussions_.createChannel(
            {{"name", "Ovik"}, {"channel_type", "chat"}, {"is_bot", true}, {"description", "Your research assistant"}},
            {caller.partnerId, assistant}, caller.uid);
        return *discussions_.channel(id);
    }

    Json directChat(const Caller& caller, RecordId partnerId)
    {
        // The assistant is excluded because its chat needs is_bot set and is made by botChannel().
        // A partner without a user record could not sign in to answer.
        if (partnerId == caller.partnerId || partnerId == discussions_.assistantPartner() || !hasAccount(partnerId)) {
            throw rpc_errors::userError("You can only start a conversation with another person.");
        }
        // Looked up for the pair of partners before creating, so asking again does not start a
        // second chat.
        if (auto existing = discussions_.directChat(caller.partnerId, partnerId)) {
            return std::move(*existing);
        }
        const RecordId id = discussions_.createChannel({{"name", ""}, {"channel_type", "chat"}, {"is_bot", false}},
                                                       {caller.partnerId, partnerId}, caller.uid);
        return *discussions_.channel(id);
    }

    // Walks through all users on each call; partners may exist that no user points to.
    bool hasAccount(RecordId partnerId) const
    {
        const auto users = records_.all("res.users");
        return std::any_of(users.begin(), users.end(),
                           [&](const Json& user) { return member(user, "partner_id") == partnerId; });
    }

    // A language model given by id, or as its record map: an active one that exists.
    std::optional<RecordId> languageModelOf(const Json& value) const
    {
        // Three forms are accepted: a bare id, a map with an id, and a map with only a
        // technical_name. An id in the map takes precedence over the name.
        const Json& id = value.is_object() ? member(value, "id") : value;
        if (id.is_null() || id == false) {
            if (value.is_object() && member(value, "technical_name").is_string()) {
                for (const Json& llm : records_.all("research.llm")) {
                    if (member(llm, "technical_name") == member(value, "technical_name") && member(llm, "active") == true) {
                        return member(llm, "id").get<RecordId>();
                    }
                }
                throw rpc_errors::invalidParams("The language model asked for is not offered.");
            }
            // No model was named, so updateConfig() leaves the stored choice alone. A model that
            // is named but unknown or inactive raises an error instead.
            return std::nullopt;
        }
        const auto llm = id.is_number_integer() ? records_.find("research.llm", id.get<RecordId>()) : std::nullopt;
        // Covers an id that is not an integer, one without a record and a model that is not
        // active, all with the same error.
        if (!llm || member(*llm, "active") != true) {
            throw rpc_errors::invalidParams("The language model asked for is not offered.");
        }
        return id.get<RecordId>();
    }

    // Does not stop at the first match: if a partner has several configurations, the last in the
    // store's order wins.
    std::optional<Json> ownConfiguration(RecordId partnerId) const
    {
        std::optional<Json> newest;
        for (Json& config : records_.all("research.copilot.config")) {
            if (member(config, "partner_id") == partnerId) {
                newest = std::move(config);
            }
        }
        return newest;
    }

    Discussions& discussions_;
    RecordStore& records_;
    Assistant& assistant_;
};

} // namespace

// Each handler holds a share of one DiscussRoutes, which therefore lives as long as any of them,
// but discussions and assistant are held by reference and must outlive the routes. For the upload
// limit, 26,214,400 bytes round up to 8,738,134 groups of three and so to 34,952,536 Base64
// characters; the default body limit is added for the other params.
void registerDiscussRoutes(RouteTable& routes, Discussions& discussions, Assistant& assistant)
{
    auto handlers = std::make_shared<DiscussRoutes>(discussions, assistant);
    routes.addSigned("mail/data", [handlers](const Json&, const Caller& caller) { return handlers->mailData(caller); });
    routes.addSigned("discuss/channel/messages",
                     [handlers](const Json& params, const Caller& caller) { return handlers->messages(params, caller); });
    routes.addSigned("mail/message/post",
                     [handlers](const Json& params, const Caller& caller) { return handlers->post(params, caller); });
    routes.addSigned("mail/attachment/upload",
                     [handlers](const Json& params, const Caller& caller) { return handlers->upload(params, caller); });
    // The largest file in Base64, beside the other params.
    routes.limitBody("mail/attachment/upload", (kLargestUpload + 2) / 3 * 4 + RouteTable::kDefaultBodyLimit);
    routes.addSigned("discuss/channel/notify_typing", [handlers](const Json& params, const Caller& caller) {
        return handlers->notifyTyping(params, caller);
    });
    routes.addSigned("discuss/channel/pinned_messages",
                     [handlers](const Json& params, const Caller& caller) { return handlers->pinned(params, caller); });
    routes.addSigned("discuss/channel/fetch",
                     [handlers](const Json& params, const Caller& caller) { return handlers->fetch(params, caller); });
    routes.addSigned("chat/config/update",
                     [handlers](const Json& params, const Caller& caller) { return handlers->updateConfig(params, caller); });
    // The pictures the assistant's sources cite, served like an outside image host: no token needed.
    routes.addHttp(QHttpServerRequest::Method::Get, Assistant::picturePath("").chopped(4),
                   [](const QHttpServerRequest& request) {
                       // The path alone decides the colour, so an address gives the same picture
                       // on every load without anything being stored. A first byte of 100 gives
                       // the hue 140.
                       const QByteArray digest = QCryptographicHash::hash(request.url().path().toUtf8(), QCryptographicHash::Md5);
                       const QColor colour = QColor::fromHsv(quint8(digest[0]) * 359 / 255, 120, 210);
                       HttpReply reply;
                       reply.contentType = "image/png";
                       // The drawn picture comes as Base64 text and must be decoded, since this
                       // reply carries raw PNG bytes.
                       reply.body = QByteArray::fromBase64(
                           QByteArray::fromStdString(demo::picture(colour, colour.darker(170), 640, 400)));
                       // Shared caches may keep it for a day, unlike record content, which is
                       // marked private.
                       reply.headers.emplace_back("Cache-Control", "public, max-age=86400");
                       return reply;
                   });
}

} // namespace velmora::standin
