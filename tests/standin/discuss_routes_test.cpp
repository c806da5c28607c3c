// The discussion routes over plain HTTP and the bus, as the application reaches them: the channel
// store, message pages, posting with attachments, typing, pins and edits, presence, the assistant's
// answer over time, and the refusals that bind every call to the channels of the signed-in person.
#include "auth_test_support.h"
#include "bus/bus_hub.h"
#include "bus_client.h"
#include "discuss/discussions.h"
#include "discuss/seed_discussions.h"
#include "records/record_store.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <set>

namespace velmora::test {
namespace {

// Date and time with a space between, whole seconds, no zone and no fraction: 2026-12-18 09:00:00
// passes and 2026-12-18T09:00:00Z does not. The pattern checks the places of the digits, not that
// the date exists.
const QRegularExpression kServerTime(QStringLiteral(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$)"));

bool isServerTime(const Json& value)
{
    return value.is_string() && kServerTime.match(QString::fromStdString(value.get<std::string>())).hasMatch();
}

// Signs in both accounts while it is constructed, after AuthTest has been built, so each test
// begins with two tokens. The tests reach the server in two ways: call() goes through a route with
// a person's token, as the client does, while discussions() touches the server's live object in
// this process with no token. Expected values and changes made behind the routes use the second
// way, and access rules are tested through the first.
class DiscussRoutes : public AuthTest {
protected:
    DiscussRoutes()
    {
        amara = signInDemo();
        louis = signIn(standin::unverifiedDemoAccount().email, standin::unverifiedDemoAccount().password);
    }

    std::int64_t partnerOf(const std::string& token) { return payloadOf(token)["partner"]["id"].get<std::int64_t>(); }
    standin::Discussions& discussions() { return standin.server().discussions(); }

    // The caller's channel of the store answer that satisfies the test.
    template <class Test>
    static Json channelWhere(const Json& store, Test test)
    {
        // Returns the first match, or null when none fits, so a caller must check the result
        // before relying on it. The store is const, and operator[] on a const json needs the key
        // to exist, so the answer must hold discuss.channel.
        for (const Json& channel : store["discuss.channel"]) {
            if (test(channel)) {
                return channel;
            }
        }
        return {};
    }

    // The lookup's result is dereferenced at once, so the token's person must already have an
    // assistant channel. The plan limit test gets louis's channel through the fetch route instead.
    std::int64_t botChannel(const std::string& token)
    {
        return discussions().botChannelOf(partnerOf(token))->at("id").get<std::int64_t>();
    }

    // Picks from amara's channels the first that is neither support nor a sub-channel; a top-level
    // channel has false as its parent and a sub-channel an object. More than one channel may fit,
    // so the result depends on the store's order: the paging test needs the conversation of 80
    // messages here, and the posting and typing tests need one that louis belongs to as well.
    std::int64_t groupChannel()
    {
        const Json store = dataOf(call("mail/data", {{"livechat_channels", false}, {"channels_as_member", true}}, amara));
        return channelWhere(store, [](const Json& c) { return c["channel_type"] == "channel" && c["is_support"] == false
                                                           && c["parent_channel_id"] == false; })["id"];
    }

    // Returns the whole answer, so that a caller can take either dataOf or errorOf from it. The
    // tokens are the access tokens of the attachments named in the post. Leaving context out sends
    // an empty object, but passing empty braces builds a null Json and sends null.
    Json post(const std::string& token, std::int64_t channel, const Json& postData, const Json& context = Json::object(),
              const Json& tokens = Json::array())
    {
        return call("mail/message/post",
                    {{"attachment_tokens", tokens}, {"post_data", postData}, {"thread_id", channel},
                     {"thread_model", "discuss.channel"}, {"context", context}},
                    token);
    }

    // The notifications of every frame, in arrival order, but for the record changes ("<model>/write"...)
    // that the points spent cause.
    static std::vector<Json> notices(const BusClient& bus)
    {
        std::vector<Json> all;
        for (const Json& frame : bus.frames) {
            for (const Json& notification : frame) {
                const std::string type = notification["message"]["type"];
                // The ending decides: res.partner/write is dropped, while mail.record/insert and
                // mail.record/update_state stay. Without the filter the positions that the
                // assistant test reads, such as the second notice, could shift with each record
                // change.
                if (!type.ends_with("/write") && !type.ends_with("/create") && !type.ends_with("/unlink")) {
                    all.push_back(notification["message"]);
                }
            }
        }
        return all;
    }

    // Keeps one type per notice at the same index, so types[1] and all[1] speak of the same
    // notice.
    static std::vector<std::string> typesOf(const std::vector<Json>& notices)
    {
        std::vector<std::string> types;
        for (const Json& notice : notices) {
            types.push_back(notice["type"]);
        }
        return types;
    }

    std::string amara;
    std::string louis;
};

TEST_F(DiscussRoutes, TheStoreHoldsThePersonsConversationsWithEveryKeyTheClientReads)
{
    const Json store = dataOf(call("mail/data", {{"livechat_channels", false}, {"channels_as_member", true}}, amara));
    for (const char* model : {"discuss.channel", "discuss.channel.member", "mail.message", "res.partner", "ir.attachment"}) {
        // Asserted, not expected, because the reads below index the const store by these keys, and
        // a missing key there is undefined behaviour.
        ASSERT_TRUE(store.contains(model) && store[model].is_array()) << model;
    }
    const std::int64_t me = partnerOf(amara);
    // Each search knows its channel by one mark: the bot flag, the chat type, the fixed uuid or a
    // parent. The direct chat search also rules out the bot flag, so an assistant channel of type
    // chat cannot be taken for a chat between people. A channel that is missing comes back as
    // null, which the assertion after the four catches.
    const Json bot = channelWhere(store, [](const Json& c) { return c["is_bot"] == true; });
    const Json direct = channelWhere(store, [](const Json& c) { return c["channel_type"] == "chat" && c["is_bot"] == false; });
    const Json support = channelWhere(store, [](const Json& c) { return c["uuid"] == standin::kSupportChannelUuid; });
    const Json sub = channelWhere(store, [](const Json& c) { return c["parent_channel_id"].is_object(); });
    ASSERT_TRUE(bot.is_object() && direct.is_object() && support.is_object() && sub.is_object());
    EXPECT_EQ(direct["name"], "Louis Martin"); // a direct chat is named after the other person
    // The link runs both ways with different keys: the support channel names the person's
    // sub-channel by uuid, and the sub-channel names its parent by id.
    EXPECT_EQ(support["user_subchannel_uuid"], sub["uuid"]);
    EXPECT_EQ(sub["parent_channel_id"]["id"], support["id"]);
    // A multiset keeps duplicates, so a channel listed twice fails the comparison; a set would
    // hide it.
    std::multiset<std::string> names;
    for (const Json& channel : store["discuss.channel"]) {
        names.insert(channel["name"].get<std::string>());
    }
    EXPECT_EQ(names, (std::multiset<std::string>{"Ovik", "Research Methods Circle", "Louis Martin", "Velmora Support",
                                                 "Velmora Support - Amara Ndiaye", "Velmora Announcements",
                                                 "Thesis Writing Group"}))
        << "assistant, group, direct chat, support, own sub-channel, the announcements everyone reads and a "
           "group without messages";
    for (const Json& channel : store["discuss.channel"]) {
        EXPECT_TRUE(channel["id"].is_number_integer() && channel["create_uid"].is_number_integer()
                    && channel["memberCount"].is_number_integer() && channel["channel_type"].is_string()
                    && channel["group_based_subscription"].is_boolean()
                    && channel["message_needaction_counter"].is_number_integer()
                    && channel["message_needaction_counter_bus_id"].is_number_integer())
            << channel.dump();
        EXPECT_TRUE(isServerTime(channel["last_interest_dt"]) && isServerTime(channel["write_date"])) << channel.dump();
    }
    // Each channel with messages comes with its latest one (and the question the assistant's last answer
    // answers), which hold the keys every reader needs; the group nobody wrote in comes without.
    std::set<std::int64_t> threads;
    std::set<std::int64_t> messageIds;
    for (const Json& message : store["mail.message"]) {
        threads.insert(message["res_id"].get<std::int64_t>());
        messageIds.insert(message["id"].get<std::int64_t>());
    }
    // Seven channels are named above and one has no messages, so six threads appear. The message
    // count is seven again: six latest messages and the one question that the assistant's answer
    // refers to.
    EXPECT_EQ(threads.size(), store["discuss.channel"].size() - 1);
    EXPECT_EQ(store["mail.message"].size(), store["discuss.channel"].size());
    for (const Json& message : store["mail.message"]) {
        if (message["parentMessage"].is_number_integer()) {
            EXPECT_TRUE(messageIds.contains(message["parentMessage"].get<std::int64_t>()));
        }
        EXPECT_TRUE(isServerTime(message["write_date"]) && isServerTime(message["date"])) << message.dump();
        EXPECT_TRUE(message["res_id"].is_number_integer() && message["thread"]["id"] == message["res_id"]);
        EXPECT_TRUE(message["author"]["id"].is_number_integer() && message["attachment_ids"].is_array());
    }
    // Members are told by their partner; the person's own address is shown, nobody else's.
    std::set<std::int64_t> partners;
    for (const Json& partner : store["res.partner"]) {
        partners.insert(partner["id"].get<std::int64_t>());
        EXPECT_EQ(partner["email"].is_string(), partner["id"] == me) << partner.dump();
    }
    for (const Json& membership : store["discuss.channel.member"]) {
        EXPECT_TRUE(partners.contains(membership["persona"]["id"].get<std::int64_t>()));
    }
}

TEST_F(DiscussRoutes, MessagesArePagedBeforeAndAroundAnId)
{
    const std::int64_t channel = groupChannel();
    const auto page = [&](const Json& query) {
        Json params = query;
        params["channel_id"] = channel;
        return dataOf(call("discuss/channel/messages", params, amara))["mail.message"];
    };
    const Json latest = page({{"limit", 30}});
    ASSERT_EQ(latest.size(), 30u);
    EXPECT_GT(latest[0]["id"], latest[29]["id"]) << "newest first";
    const std::int64_t oldest = latest[29]["id"];
    // before leaves out the id itself: the newest message of the older page must lie below the
    // oldest of the latest page, or the two would overlap and the total below would count one
    // twice.
    const Json older = page({{"limit", 30}, {"before", oldest}});
    ASSERT_EQ(older.size(), 30u);
    EXPECT_LT(older[0]["id"].get<std::int64_t>(), oldest);
    // around includes the given message, and the limit of 10 covers both sides and the message
    // itself, not 10 on each side.
    const Json around = page({{"limit", 10}, {"around", oldest}});
    std::vector<std::int64_t> ids;
    for (const Json& message : around) {
        ids.push_back(message["id"]);
    }
    EXPECT_EQ(ids.size(), 10u);
    EXPECT_NE(std::find(ids.begin(), ids.end(), oldest), ids.end());
    EXPECT_TRUE(std::is_sorted(ids.rbegin(), ids.rend()));
    // The whole group conversation: 80 messages, nothing more before the first.
    std::size_t total = latest.size() + older.size();
    // Two pages of 30 leave 20, and the limit of 200 is far above that, so this page ends because
    // the conversation does. The sum 30 + 30 + 20 gives 80.
    Json rest = page({{"limit", 200}, {"before", older.back()["id"]}});
    total += rest.size();
    EXPECT_EQ(total, 80u);
}

TEST_F(DiscussRoutes, APostWithAttachmentsReachesEveryMemberAndNoOneElse)
{
    const std::int64_t channel = groupChannel();
    // Both clients connect before the post, because the test expects the push to be their first
    // frame and nothing here asks for missed ones.
    BusClient amaraBus(standin.baseUrl(), amara);
    BusClient louisBus(standin.baseUrl(), louis);
    ASSERT_TRUE(amaraBus.waitConnected() && louisBus.waitConnected());

    const Json uploaded = dataOf(call("mail/attachment/upload",
                                      {{"thread_id", channel}, {"thread_model", "discuss.channel"}, {"ufile", "aGVsbG8gd29ybGQ="},
                                       {"filename", "../notes.txt"}, {"temporal_id", 1}, {"is_pending", false}},
                                      amara));
    const Json attachment = uploaded["data"]["ir.attachment"][0];
    EXPECT_EQ(attachment["name"], "notes.txt") << "a file name never names a folder";
    EXPECT_EQ(attachment["mimetype"], "text/plain");
    EXPECT_EQ(attachment["size"], 11);
    ASSERT_TRUE(attachment["access_token"].is_string());

    const Json answer = dataOf(post(amara, channel,
                                    {{"body", "Slides <b>attached</b>\nsee you"}, {"message_type", "comment"},
                                     {"subtype_xmlid", "mail.mt_comment"}, {"parent_id", nullptr},
                                     {"attachment_ids", {attachment["id"]}}, {"agent_type_id", nullptr},
                                     {"temp_message_id", 1734512345678}},
                                    {}, {attachment["access_token"]}));
    ASSERT_EQ(answer["mail.message"].size(), 1u);
    const Json message = answer["mail.message"][0];
    EXPECT_EQ(message["body"], "<p>Slides &lt;b&gt;attached&lt;/b&gt;<br>see you</p>") << "people's text is stored as text";
    EXPECT_EQ(message["attachment_ids"], Json::array({attachment["id"]}));
    EXPECT_EQ(answer["ir.attachment"][0]["id"], attachment["id"]);

    ASSERT_TRUE(waitUntil([&] { return !louisBus.frames.empty() && !amaraBus.frames.empty(); }));
    const Json pushed = louisBus.frames.front()[0]["message"];
    EXPECT_EQ(pushed["type"], "discuss.channel/new_message");
    EXPECT_EQ(pushed["payload"]["id"], channel);
    EXPECT_EQ(pushed["payload"]["data"]["mail.message"][0]["id"], message["id"]);
    EXPECT_EQ(pushed["payload"]["data"]["ir.attachment"][0]["id"], attachment["id"]);

    // The file is served to members, by their session or by its token; to nobody else.
    const std::string path = "/api/content/ir.attachment/" + attachment["id"].dump() + "/datas";
    EXPECT_EQ(client.get(QString::fromStdString(path), QByteArray::fromStdString(louis)).body, QByteArray("hello world"));
    // An attachment is sent once, by the one who uploaded it.
    EXPECT_NE(errorOf(post(amara, channel, {{"body", "again"}, {"attachment_ids", {attachment["id"]}}})), "");
    // An empty errorOf means the call succeeded, so any text at all counts as a refusal here,
    // whatever its wording.
    EXPECT_NE(errorOf(post(louis, channel, {{"body", "mine?"}, {"attachment_ids", {attachment["id"]}}})), "");
}

TEST_F(DiscussRoutes, AnotherPersonsChannelIsRefusedOnEveryRoute)
{
    const std::int64_t theirs = botChannel(amara);
    const std::string uuid = discussions().channel(theirs)->at("uuid");
    // The list tries reading, typing, fetching by id and by uuid, posting and uploading. The uuid
    // comes from the server object, so its row shows that knowing it opens nothing. The fetch with
    // id 999999 must give the same Access Denied as the forbidden channel, so a caller cannot tell
    // the two apart.
    const std::vector<std::pair<std::string, Json>> calls = {
        {"discuss/channel/messages", {{"channel_id", theirs}, {"limit", 30}}},
        {"discuss/channel/pinned_messages", {{"channel_id", theirs}}},
        {"discuss/channel/notify_typing", {{"channel_id", theirs}, {"is_typing", true}}},
        {"discuss/channel/fetch", {{"id", theirs}, {"channel_uuid", nullptr}, {"is_bot", false}, {"partner_id", nullptr}}},
        {"discuss/channel/fetch", {{"id", nullptr}, {"channel_uuid", uuid}, {"is_bot", false}, {"partner_id", nullptr}}},
        {"discuss/channel/fetch", {{"id", 999999}, {"channel_uuid", nullptr}, {"is_bot", false}, {"partner_id", nullptr}}},
        {"mail/message/post",
         {{"attachment_tokens", Json::array()}, {"post_data", {{"body", "hi"}}}, {"thread_id", theirs},
          {"thread_model", "discuss.channel"}, {"context", Json::object()}}},
        {"mail/attachment/upload",
         {{"thread_id", theirs}, {"thread_model", "discuss.channel"}, {"ufile", "aGk="}, {"filename", "a.txt"},
          {"temporal_id", 1}, {"is_pending", false}}},
    };
    const int before = discussions().messageCount(theirs);
    for (const auto& [route, params] : calls) {
        EXPECT_NE(errorOf(call(route, params, louis)).find("Access Denied"), std::string::npos) << route << " " << params.dump();
    }
    EXPECT_EQ(discussions().messageCount(theirs), before);
    // Without any of the four ways to name a channel, nothing is looked up.
    EXPECT_EQ(errorOf(call("discuss/channel/fetch",
                           {{"id", nullptr}, {"channel_uuid", nullptr}, {"is_bot", false}, {"partner_id", nullptr}}, louis)),
              "Invalid parameters provided");
}

TEST_F(DiscussRoutes, FetchFindsOrMakesTheAssistantChannelAndTheDirectChat)
{
    const std::int64_t me = partnerOf(amara);
    const std::int64_t other = partnerOf(louis);
    const auto fetch = [&](const std::string& token, const Json& params) {
        return dataOf(call("discuss/channel/fetch", params, token))["discuss.channel"];
    };
    const Json bot = fetch(amara, {{"id", nullptr}, {"channel_uuid", nullptr}, {"is_bot", true}, {"partner_id", nullptr}});
    ASSERT_EQ(bot.size(), 1u);
    EXPECT_EQ(bot[0]["id"], botChannel(amara));
    const Json direct = fetch(louis, {{"id", nullptr}, {"channel_uuid", nullptr}, {"is_bot", false}, {"partner_id", me}});
    ASSERT_EQ(direct.size(), 1u);
    // louis sees the chat under amara's name, while the store test finds amara's chat named after
    // louis. The name depends on who asks; the id is the same channel whichever side fetches it.
    EXPECT_EQ(direct[0]["name"], "Amara Ndiaye");
    EXPECT_EQ(direct[0]["id"], discussions().directChat(me, other)->at("id"));

    // Conversations are between people who have an account.
    const std::int64_t strangerPartner = standin.server().records().create("res.partner", {{"name", "No Account"}});
    EXPECT_NE(errorOf(call("discuss/channel/fetch",
                           {{"id", nullptr}, {"channel_uuid", nullptr}, {"is_bot", false}, {"partner_id", strangerPartner}}, amara)),
              "");
    EXPECT_NE(errorOf(call("discuss/channel/fetch",
                           {{"id", nullptr}, {"channel_uuid", nullptr}, {"is_bot", false}, {"partner_id", me}}, amara)),
              "") << "nobody chats with themselves";
}

TEST_F(DiscussRoutes, TheSupportAndAnnouncementsChannelsAreFoundByTheirConfiguredUuids)
{
    struct Row {
        const char* uuid;
        const char* name;
    };
    for (const Row& row : {Row{standin::kSupportChannelUuid, "Velmora Support"},
                           Row{standin::kAnnouncementsChannelUuid, "Velmora Announcements"}}) {
        for (const std::string& token : {amara, louis}) {
            const Json found = dataOf(call("discuss/channel/fetch",
                                           {{"id", nullptr}, {"channel_uuid", row.uuid}, {"is_bot", false}, {"partner_id", nullptr}},
                                           token))["discuss.channel"];
            ASSERT_FALSE(found.empty()) << row.name;
            // The channel is found by uuid, not taken by position, so the check holds when the
            // answer brings other channels along.
            const auto channel = std::find_if(found.begin(), found.end(), [&](const Json& c) { return c["uuid"] == row.uuid; });
            ASSERT_NE(channel, found.end()) << row.name;
            EXPECT_EQ((*channel)["name"], row.name);
        }
    }
}

TEST_F(DiscussRoutes, TypingPinsAndEditsAreInsertsForTheOtherMembers)
{
    const std::int64_t channel = groupChannel();
    BusClient louisBus(standin.baseUrl(), louis);
    ASSERT_TRUE(louisBus.waitConnected());
    EXPECT_EQ(dataOf(call("discuss/channel/notify_typing", {{"channel_id", channel}, {"is_typing", true}}, amara)), true);
    ASSERT_TRUE(waitUntil([&] { return !louisBus.frames.empty(); }));
    const Json typing = louisBus.frames.front()[0]["message"];
    EXPECT_EQ(typing["type"], "mail.record/insert");
    const Json member = typing["payload"]["discuss.channel.member"][0];
    EXPECT_EQ(member["isTyping"], true);
    EXPECT_EQ(member["thread"]["id"], channel);
    EXPECT_EQ(member["persona"]["id"], partnerOf(amara));
    EXPECT_EQ(typing["payload"]["res.partner"][0]["id"], partnerOf(amara));

    const Json pinned = dataOf(call("discuss/channel/pinned_messages", {{"channel_id", channel}}, louis))["mail.message"];
    ASSERT_EQ(pinned.size(), 1u);
    // Both changes go straight to the server object, with no route and no token, and the bus must
    // announce them all the same. Each change gives its own frame.
    const std::int64_t last = discussions().lastMessage(channel)->at("id");
    discussions().changeMessage(last, {{"pinned_at", "2026-12-18 09:00:00"}});
    discussions().changeMessage(last, {{"body", "<p>Edited text</p><span class=\"o-mail-Message-edited\"></span>"}});
    // One frame for typing, one for the pin and one for the edit make three. Reading the pinned
    // messages in between adds none, and an extra frame would shift the indexes used below.
    ASSERT_TRUE(waitUntil([&] { return louisBus.frames.size() == 3; }));
    EXPECT_EQ(louisBus.frames[1][0]["message"]["payload"]["mail.message"][0]["pinned_at"], "2026-12-18 09:00:00");
    const Json edit = louisBus.frames[2][0]["message"];
    EXPECT_EQ(edit["type"], "mail.record/insert");
    EXPECT_EQ(edit["payload"]["mail.message"][0]["id"], last);
    EXPECT_TRUE(isServerTime(edit["payload"]["mail.message"][0]["write_date"]));
    // One message was pinned at the start and last was not it, so the pin above raises the count
    // from one to two.
    EXPECT_EQ(dataOf(call("discuss/channel/pinned_messages", {{"channel_id", channel}}, louis))["mail.message"].size(), 2u);
}

TEST_F(DiscussRoutes, PresenceIsToldWithThePartnerOnTheirPresenceChannel)
{
    const std::int64_t other = partnerOf(louis);
    BusClient amaraBus(standin.baseUrl(), amara);
    ASSERT_TRUE(amaraBus.waitConnected());
    // The test waits on the server's own signal that the subscribe frame has arrived. Were louis
    // to connect before that, the online notice could go out with nobody subscribed, and the wait
    // for the first frame would run out.
    QSignalSpy received(&standin.server().bus(), &standin::BusHub::frameReceived);
    amaraBus.send({{"event_name", "subscribe"},
                   {"data", {{"channels", {"odoo-presence-res.partner_" + std::to_string(other)}}, {"last", 0}}}});
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }));
    {
        // The block sets how long louis is connected: louisBus is destroyed at the closing brace,
        // and the offline notice is awaited after it. The wait inside comes first so that online
        // has been received before the connection goes.
        BusClient louisBus(standin.baseUrl(), louis);
        ASSERT_TRUE(louisBus.waitConnected());
        ASSERT_TRUE(waitUntil([&] { return amaraBus.frames.size() == 1; }));
    }
    ASSERT_TRUE(waitUntil([&] { return amaraBus.frames.size() == 2; }));
    const Json online = amaraBus.frames[0][0]["message"];
    EXPECT_EQ(online["type"], "bus.bus/im_status_updated");
    EXPECT_EQ(online["payload"]["partner_id"], other);
    EXPECT_EQ(online["payload"]["im_status"], "online");
    EXPECT_EQ(amaraBus.frames[1][0]["message"]["payload"]["im_status"], "offline");
}

TEST_F(DiscussRoutes, TheAssistantAnswersAResearchQuestionInOrder)
{
    const std::int64_t channel = botChannel(amara);
    const std::int64_t me = partnerOf(amara);
    // The list is kept in a variable because the iterator research points into it and is used
    // again in the post.
    const auto agents = standin.server().records().all("research.agent_type");
    const auto research = std::find_if(agents.begin(), agents.end(), [](const Json& a) { return a["slug"] == "research"; });
    ASSERT_NE(research, agents.end());
    // The balance is read before the post, as the answer spends points. -1.0 marks that no active
    // subscription was found; the final check would then expect -26.
    const double pointsBefore = [&] {
        for (const Json& s : standin.server().records().all("research.subscription")) {
            if (s["partner_id"] == me && s["state"] == "active") {
                return s["remaining_points"].get<double>();
            }
        }
        return -1.0;
    }();
    BusClient bus(standin.baseUrl(), amara);
    ASSERT_TRUE(bus.waitConnected());

    const Json answer = dataOf(post(amara, channel,
                                    {{"body", "How should I choose the sample size for my student survey?"},
                                     {"agent_type_id", (*research)["id"]}, {"temp_message_id", 1734512345678}},
                                    {{"report_tone", "objective"}, {"report_citation_style", "APA"}, {"language", "english"}}));
    const std::int64_t question = answer["mail.message"][0]["id"];
    // The new balance is the last notice of an answer, so seeing it at the back means the rest has
    // arrived. The list is built anew at each poll because frames keep coming in.
    ASSERT_TRUE(waitUntil([&] {
        const auto all = notices(bus);
        return !all.empty() && all.back()["type"] == "research/points_update";
    }));
    const std::vector<Json> all = notices(bus);
    std::vector<std::string> types = typesOf(all);
    // The question's own notice, its state, the progress, the answer, the state, the new balance.
    ASSERT_GE(types.size(), 6u);
    // Six is the least a complete answer can give: question, state, one progress notice, answer,
    // state, balance. The size is asserted first, as the fixed positions below need it.
    EXPECT_EQ(types.front(), "discuss.channel/new_message");
    EXPECT_EQ(types[1], "mail.record/update_state");
    EXPECT_EQ(all[1]["payload"]["temp_message_id"], 1734512345678);
    EXPECT_EQ(all[1]["payload"]["message_id"], question);
    EXPECT_EQ(all[1]["payload"]["status"], "in_progress");
    std::vector<std::string> contents;
    for (const Json& notice : all) {
        if (notice["type"] == "research/logs") {
            EXPECT_EQ(notice["payload"]["channel_id"], channel);
            contents.push_back(notice["payload"]["content"]);
        }
    }
    ASSERT_FALSE(contents.empty());
    EXPECT_EQ(contents.front(), "starting_research");
    EXPECT_EQ(contents.back(), "report_written");
    // Gives the position of the first notice with that content, or contents.size() when it is
    // absent. No position is greater than that, so an absent step on the left of a comparison
    // fails it.
    const auto at = [&](const std::string& content) { return std::find(contents.begin(), contents.end(), content) - contents.begin(); };
    EXPECT_LT(at("running_subquery_research"), at("added_source_url"));
    EXPECT_LT(at("added_source_url"), at("scraping_images"));
    EXPECT_LT(at("scraping_images"), at("research_step_finalized"));
    EXPECT_LT(at("research_step_finalized"), at("writing_report"));
    // The search starts at index 2 to pass over the question's own new_message at the front and
    // the state after it; otherwise it would find the question and not the answer.
    const auto reply = std::find_if(all.begin() + 2, all.end(), [](const Json& n) { return n["type"] == "discuss.channel/new_message"; });
    ASSERT_NE(reply, all.end());
    // With ten progress notices after the question and its state, at indexes 2 to 11, the answer
    // is at 12, which is above 10.
    EXPECT_GT(reply - all.begin(), std::ptrdiff_t(contents.size())) << "the answer comes after the progress";
    const Json written = (*reply)["payload"]["data"]["mail.message"][0];
    EXPECT_EQ(written["parentMessage"], question);
    EXPECT_EQ(written["agent_type_id"]["slug"], "research");
    EXPECT_NE(written["body"].get<std::string>().find("\\["), std::string::npos) << "markdown with display mathematics";
    ASSERT_FALSE(written["sources"].empty());
    const std::string picture = written["sources"][0]["image_urls"][0];
    // The picture's address is absolute and on the server under test, so only its path is handed
    // to the client below. No token goes with it: the picture is served without a session.
    EXPECT_TRUE(picture.starts_with(standin.baseUrl().toString().toStdString())) << picture;
    EXPECT_EQ(client.get(QUrl(QString::fromStdString(picture)).path()).contentType, "image/png");
    EXPECT_FALSE(written["articles"].empty());
    EXPECT_FALSE(written["follow_up_questions"].empty());
    EXPECT_EQ(types[types.size() - 2], "mail.record/update_state");
    // A research answer costs 25 points, so a balance of 640 would be announced as 615.
    EXPECT_EQ(all.back()["payload"]["points"], pointsBefore - 25.0);
    // The same question gets the same answer.
    EXPECT_EQ(discussions().message(written["id"])->at("body"), written["body"]);
}

TEST_F(DiscussRoutes, PlanLimitsAreCheckedOnTheServer)
{
    const auto agentId = [&](const char* slug) {
        for (const Json& agent : standin.server().records().all("research.agent_type")) {
            if (agent["slug"] == slug) {
                return agent["id"].get<std::int64_t>();
            }
        }
        return std::int64_t(0);
    };
    const std::int64_t louisBot = dataOf(call("discuss/channel/fetch",
                                              {{"id", nullptr}, {"channel_uuid", nullptr}, {"is_bot", true}, {"partner_id", nullptr}},
                                              louis))["discuss.channel"][0]["id"];
    const std::int64_t amaraBot = botChannel(amara);
    const int louisBefore = discussions().messageCount(louisBot);
    struct Refusal {
        const char* name;
        std::string token;
        std::int64_t channel;
        Json postData;
        Json context;
        const char* says;
    };
    // The first two rows are stopped by louis's free plan, and the last two show that amara's paid
    // plan has limits of its own. says is the part of the error that names the plan needed, so the
    // right refusal must come back and not just any.
    const std::vector<Refusal> refusals = {
        {"free plan, paid agent", louis, louisBot, {{"body", "Find sources"}, {"agent_type_id", agentId("search")}}, {}, "Pro plan"},
        {"paper finder without a project", louis, louisBot, {{"body", "Papers"}, {"agent_type_id", agentId("nerith")}}, {}, "Pro plan"},
        {"pro plan, paper summary", amara, amaraBot,
         {{"body", "Summarize"}, {"agent_type_id", agentId("nerith")}, {"action_type", "summarize"}, {"selected_article_ids", {1}}},
         {},
         "Max plan"},
        {"pro plan, customised report", amara, amaraBot, {{"body", "Report"}, {"agent_type_id", agentId("research")}},
         {{"report_tone", "formal"}, {"report_citation_style", "APA"}},
         "Max plan"},
    };
    for (const Refusal& refusal : refusals) {
        EXPECT_NE(errorOf(post(refusal.token, refusal.channel, refusal.postData, refusal.context)).find(refusal.says),
                  std::string::npos)
            << refusal.name;
    }
    EXPECT_EQ(discussions().messageCount(louisBot), louisBefore) << "a refused question is not stored";
    EXPECT_NE(errorOf(call("chat/config/update", {{"partner_id", partnerOf(amara)}, {"config", {{"report_tone", "formal"}}}}, amara))
                  .find("Max plan"),
              std::string::npos);

    // The chat agent is free, but the points cannot go below zero: 50 questions use the free plan's 50.
    for (int i = 0; i < 50; ++i) {
        // Each question costs one point, so 50 take the balance from 50 to 0 and leave none for
        // the next. The refused posts above cannot have cost louis anything, or the loop would
        // stop early. The assertion ends the test at the first refusal and prints its number.
        ASSERT_EQ(errorOf(post(louis, louisBot, {{"body", "Question " + std::to_string(i)}, {"agent_type_id", agentId("chat")}})), "")
            << i;
    }
    EXPECT_NE(errorOf(post(louis, louisBot, {{"body", "One more"}, {"agent_type_id", agentId("chat")}})).find("Not enough research points"),
              std::string::npos);
    for (const Json& subscription : standin.server().records().all("research.subscription")) {
        if (subscription["partner_id"] == partnerOf(louis) && subscription["state"] == "active") {
            EXPECT_EQ(subscription["remaining_points"], 0.0);
        }
    }
}

TEST_F(DiscussRoutes, AConfigurationIsChangedOnlyByItsOwner)
{
    const std::int64_t me = partnerOf(amara);
    const std::int64_t other = partnerOf(louis);
    // The partner id in the request is amara's but the token is louis's: the session decides, not
    // the id that the caller sends.
    EXPECT_NE(errorOf(call("chat/config/update", {{"partner_id", me}, {"config", {{"language", "french"}}}}, louis)).find("Access Denied"),
              std::string::npos);
    EXPECT_EQ(dataOf(call("chat/config/update", {{"partner_id", other}, {"config", {{"language", "french"}, {"web_search_enabled", false}}}},
                          louis)),
              true);
    EXPECT_EQ(dataOf(call("chat/config/update", {{"partner_id", me}, {"config", {{"language", "french"}}}}, amara)), true);
    std::map<std::int64_t, std::string> languages;
    for (const Json& config : standin.server().records().all("research.copilot.config")) {
        languages[config["partner_id"].get<std::int64_t>()] = config["language"];
    }
    EXPECT_EQ(languages[me], "french");
    EXPECT_EQ(languages[other], "french");
    // Being the owner is not enough: a value the server does not accept, here an llm_id of 999, is
    // refused too.
    EXPECT_NE(errorOf(call("chat/config/update", {{"partner_id", me}, {"config", {{"llm_id", 999}}}}, amara)), "");
}

} // namespace
} // namespace velmora::test
