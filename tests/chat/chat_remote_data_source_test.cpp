// The chat's server calls against the stand-in: what each call puts on the wire, and what the client's
// readers make of the stand-in's real answers.
#include "features/chat/data/source/remote/chat_remote_data_source_impl.h"

#include "core/common/models/chat_agent_model.h"
#include "core/common/models/chat_channel_model.h"
#include "core/common/models/chat_config_model.h"
#include "core/common/models/chat_llm_model.h"
#include "core/common/specifications/chat_specifications.h"
#include "core/services/research/bus/parse_response_to_message.h"
#include "discuss/discussions.h"
#include "records/record_store.h"

#include "failures.h"
#include "research_testbed.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace velmora::test {
namespace {

standin::Json envelope(const standin::Json& data, int responseCode = 200)
{
    return {{"jsonrpc", "2.0"}, {"id", nullptr}, {"result", {{"responseCode", responseCode}, {"data", data}}}};
}

class ChatRemoteTest : public ::testing::Test {
protected:
    void SetUp() override { bed.signInDemoUser(); }

    // The params the server received on the route, as JSON text (member order kept).
    static std::string paramsOf(const std::vector<ReceivedRequest>& received, std::size_t index = 0)
    {
        // at() throws if fewer requests arrived, which fails the test instead of reading past the
        // end. The dump is compact, without spaces, and the expected texts in the table are
        // written the same way.
        return Json::parse(received.at(index).body.toStdString()).at("params").dump();
    }

    std::int64_t partnerNamed(const std::string& name)
    {
        for (const auto& partner : bed.standin.server().records().all("res.partner")) {
            if (partner["name"] == name) {
                return partner["id"];
            }
        }
        return 0;
    }

    ResearchTestbed bed;
    // Built from bed.service, so it has to stay declared after bed.
    ChatRemoteDataSourceImpl remote{bed.service};
};

// One call and the params it must send, exactly.
struct WireRow {
    // Also becomes the suffix of the generated test's name, so it must be unique in the table and
    // consist of letters, digits and underscores only.
    std::string name;
    QString route;
    std::function<QCoro::Task<>(ChatRemoteDataSource&)> call;
    // Compared as text: member order, null against a left-out member, and 7 against "7" all
    // matter.
    std::string params;
    // Becomes the data of the envelope. It has to be a shape the call accepts, since a call that
    // finds no record it asked for fails before the params are compared.
    standin::Json reply;
};

// GoogleTest finds this overload by argument lookup and prints the row's name when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const WireRow& row, std::ostream* out)
{
    *out << row.name;
}

// ChatRemoteTest already derives from ::testing::Test, so only the parameter interface is mixed
// in; TestWithParam would bring in a second Test base.
class ChatRemoteWireTest : public ChatRemoteTest, public ::testing::WithParamInterface<WireRow> {};

TEST_P(ChatRemoteWireTest, SendsItsParamsExactly)
{
    const WireRow& row = GetParam();
    // Installed before the call. The list behind the pointer fills as requests arrive, so it is
    // read only after the await.
    const auto received = bed.recordRoute(row.route, envelope(row.reply));
    await(row.call(remote));
    // Exactly one request: a call that asked twice or not at all stops here, before the first
    // entry is read.
    ASSERT_EQ(received->size(), 1u);
    EXPECT_EQ(paramsOf(*received), row.params);
}

// One record with nothing but an id is enough for the post and fetch calls to accept the reply;
// with an empty list they report an unreadable reply.
const Json kPosted = {{"mail.message", Json::array({{{"id", 1}}})}};
const Json kFetched = {{"discuss.channel", Json::array({{{"id", 1}}})}};

INSTANTIATE_TEST_SUITE_P(
    Calls, ChatRemoteWireTest,
    ::testing::Values(
        WireRow{"channels", QStringLiteral("mail/data"),
                [](ChatRemoteDataSource& r) -> QCoro::Task<> { co_await r.getChannels(); },
                R"({"livechat_channels":false,"channels_as_member":true})", Json::object()},
        WireRow{"messages_replace_the_channel", QStringLiteral("discuss/channel/messages"),
                [](ChatRemoteDataSource& r) -> QCoro::Task<> {
                    // The query names channel 99 while the call is for 7. The call's own channel
                    // wins, and it takes the place the member already had, between limit and
                    // around.
                    const Json query{{"limit", 60}, {"channel_id", 99}, {"around", 15}};
                    co_await r.getMessages(7, query);
                },
                R"({"limit":60,"channel_id":7,"around":15})", Json::object()},
        WireRow{"post", QStringLiteral("mail/message/post"),
                [](ChatRemoteDataSource& r) -> QCoro::Task<> {
                    // Named locals stay in the coroutine's frame until the call has answered. The
                    // expected text shows that thread_model is added by the data source and that
                    // the message data travels under post_data.
                    const Json tokens = Json::array({"tok"});
                    const Json context{{"language", "english"}};
                    const Json data{{"body", "Hi"}, {"temp_message_id", 17}};
                    co_await r.sendMessage(tokens, 7, context, data);
                },
                R"({"attachment_tokens":["tok"],"post_data":{"body":"Hi","temp_message_id":17},"thread_id":7,)"
                R"("thread_model":"discuss.channel","context":{"language":"english"}})",
                kPosted},
        WireRow{"upload", QStringLiteral("mail/attachment/upload"),
                [](ChatRemoteDataSource& r) -> QCoro::Task<> {
                    // is_pending is not an argument; the data source adds it as false. The
                    // scripted reply has a second data member inside the envelope's data, which is
                    // where the call looks for the attachment.
                    co_await r.uploadFile(QStringLiteral("aGk="), QStringLiteral("a.txt"), 1, 7,
                                          QStringLiteral("discuss.channel"));
                },
                R"({"thread_id":7,"thread_model":"discuss.channel","ufile":"aGk=","filename":"a.txt","temporal_id":1,)"
                R"("is_pending":false})",
                Json{{"data", {{"ir.attachment", Json::array({{{"id", 4}}})}}}}},
        WireRow{"typing", QStringLiteral("discuss/channel/notify_typing"),
                [](ChatRemoteDataSource& r) -> QCoro::Task<> { co_await r.notifyTyping(7, true); },
                R"({"channel_id":7,"is_typing":true})", true},
        WireRow{"pinned", QStringLiteral("discuss/channel/pinned_messages"),
                [](ChatRemoteDataSource& r) -> QCoro::Task<> { co_await r.getPinnedMessages(7); },
                R"({"channel_id":7})", Json::object()},
        WireRow{"assistant_channel", QStringLiteral("discuss/channel/fetch"),
                [](ChatRemoteDataSource& r) -> QCoro::Task<> { const ChannelRequest request{.isBot = true};
                    // Only isBot is set. The other ways to name a channel are still sent, as null,
                    // and are not left out.
                    co_await r.getChannel(request); },
                R"({"id":null,"channel_uuid":null,"is_bot":true,"partner_id":null})", kFetched},
        WireRow{"direct_chat", QStringLiteral("discuss/channel/fetch"),
                [](ChatRemoteDataSource& r) -> QCoro::Task<> { const ChannelRequest request{.partnerId = 8};
                    // With a partner as the only name, is_bot goes out as false, not as null.
                    co_await r.getChannel(request); },
                R"({"id":null,"channel_uuid":null,"is_bot":false,"partner_id":8})", kFetched},
        WireRow{"channel_by_uuid", QStringLiteral("discuss/channel/fetch"),
                [](ChatRemoteDataSource& r) -> QCoro::Task<> { const ChannelRequest request{.uuid = QStringLiteral("u-1")};
                    co_await r.getChannel(request); },
                R"({"id":null,"channel_uuid":"u-1","is_bot":false,"partner_id":null})", kFetched},
        WireRow{"configuration", QStringLiteral("chat/config/update"),
                [](ChatRemoteDataSource& r) -> QCoro::Task<> {
                    // The configuration is the first argument but the second member on the wire,
                    // after partner_id. The reply has to be true, because any other answer counts
                    // as not saved.
                    const Json config{{"report_tone", "objective"}};
                    co_await r.updateChatConfig(config, 9);
                },
                R"({"partner_id":9,"config":{"report_tone":"objective"}})", true}),
    [](const auto& info) { return info.param.name; });

// The four record reads: model, domain, order, every record, and the field lists.
TEST_F(ChatRemoteTest, RecordReadsAskForEveryRecordInOrder)
{
    // All four reads go to the same route, so one recording collects them in the order they were
    // made. The empty record list is a valid answer for each of them.
    const auto received = bed.recordRoute(QStringLiteral("dataset/call_kw"),
                                          envelope({{"length", 0}, {"records", Json::array()}}));
    const Json caller = Json::array({Json::array({"partner_id", "=", 9})});
    // Each read is awaited before the next starts, which is why request i belongs to row i of the
    // table below.
    await(remote.getAgents());
    await(remote.getLlms());
    await(remote.getUsage(caller));
    EXPECT_EQ(await(remote.getChatConfig(9)), Json::object()) << "no configuration is an empty map, not a failure";
    ASSERT_EQ(received->size(), 4u);
    const auto sent = [&](std::size_t i) { return Json::parse(received->at(i).body.toStdString()).at("params"); };
    // The domain for the usage read is the caller's with a clause for active subscriptions added.
    // The configuration read gets only the partner id 9 and builds the same domain as caller from
    // it.
    const struct {
        const char* model;
        Json domain;
        const char* order;
        Json specification;
    } expected[] = {
        {"research.agent_type", Json::array(), "sequence asc", chatAgentSpecification()},
        {"research.llm", Json::array(), "sequence asc", chatLLMSpecification()},
        {"research.subscription",
         Json::array({Json::array({"partner_id", "=", 9}), Json::array({"state", "=", "active"})}), "create_date desc",
         chatUsageSpecification()},
        {"research.copilot.config", caller, "create_date desc", chatConfigSpecification()},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const Json params = sent(i);
        EXPECT_EQ(params["model"], expected[i].model);
        EXPECT_EQ(params["method"], "web_search_read");
        EXPECT_EQ(params["kwargs"]["domain"], expected[i].domain) << expected[i].model;
        EXPECT_EQ(params["kwargs"]["order"], expected[i].order);
        // A limit of 0 asks for all records, not for none; a positive number here would silently
        // cut long lists.
        EXPECT_EQ(params["kwargs"]["limit"], 0);
        EXPECT_EQ(params["kwargs"]["offset"], 0);
        EXPECT_EQ(params["kwargs"]["specification"], expected[i].specification);
    }
    EXPECT_EQ(caller.size(), 1u) << "the caller's domain is left unchanged";
}

TEST_F(ChatRemoteTest, AChannelNamedByNothingIsRefusedBeforeAnythingIsSent)
{
    // Recorded only to show that nothing arrives: the request has no id, uuid, partner or bot
    // flag, and the refusal has to come from the client itself.
    const auto received = bed.recordRoute(QStringLiteral("discuss/channel/fetch"), envelope(kFetched));
    const Failure failure = failureOf(remote.getChannel({}));
    EXPECT_EQ(failure.message, QStringLiteral("Invalid parameters provided"));
    EXPECT_TRUE(received->empty());
}

// Answers of the wrong shape fail the call; an answer without the record asked for is no answer.
TEST_F(ChatRemoteTest, AnswersOfTheWrongShapeFail)
{
    bed.recordRoute(QStringLiteral("discuss/channel/pinned_messages"), envelope(Json::object(), 500));
    // The check asks only that the message is not "(returned)", the text that would mean the call
    // came back without failing.
    EXPECT_NE(failureOf(remote.getPinnedMessages(7)).message, QStringLiteral("(returned)"));
    // The channel list is read as an object of record lists, so an array is unreadable even with a
    // response code of 200.
    bed.recordRoute(QStringLiteral("mail/data"), envelope(Json::array()));
    EXPECT_EQ(failureOf(remote.getChannels()).kind, FailureKind::UnreadableReply);
    bed.recordRoute(QStringLiteral("discuss/channel/fetch"), envelope({{"discuss.channel", Json::array()}}));
    EXPECT_EQ(failureOf(remote.getChannel({.id = 3})).kind, FailureKind::UnreadableReply);
    bed.recordRoute(QStringLiteral("mail/message/post"), envelope(Json::object()));
    EXPECT_EQ(failureOf(remote.sendMessage(Json::array(), 3, Json::object(), Json{{"body", "x"}})).kind,
              FailureKind::UnreadableReply);
    bed.recordRoute(QStringLiteral("mail/attachment/upload"), envelope({{"data", {{"ir.attachment", Json::array()}}}}));
    EXPECT_EQ(failureOf(remote.uploadFile(QStringLiteral("aGk="), QStringLiteral("a"), 1, 3, QStringLiteral("discuss.channel"))).kind,
              FailureKind::UnreadableReply);
    // The length alone is not enough: without the records member the read fails and does not pass
    // for an empty list.
    bed.recordRoute(QStringLiteral("dataset/call_kw"), envelope({{"length", 0}}));
    EXPECT_EQ(failureOf(remote.getAgents()).kind, FailureKind::UnreadableReply);
}

TEST_F(ChatRemoteTest, ATypingNoticeIsDoneOnceItIsPosted)
{
    // Both the code 500 and the object in place of a flag are ignored here, unlike in the other
    // calls.
    bed.recordRoute(QStringLiteral("discuss/channel/notify_typing"), envelope(Json::object(), 500));
    EXPECT_TRUE(await(remote.notifyTyping(7, false)));
}

// A configuration the server did not save is never reported as saved.
TEST_F(ChatRemoteTest, AConfigurationUpdateAnsweredFalseOrNotOkIsAFailure)
{
    // Only the flag true together with the code 200 counts as saved. The last row has the right
    // flag and still has to fail because of its code.
    const struct {
        const char* name;
        standin::Json reply;
    } replies[] = {
        {"false", envelope(false)},
        {"not a flag", envelope("saved")},
        {"not 200", envelope(true, 500)},
    };
    for (const auto& reply : replies) {
        bed.recordRoute(QStringLiteral("chat/config/update"), reply.reply);
        const Failure failure = failureOf(remote.updateChatConfig(Json::object(), 9));
        EXPECT_NE(failure.message, QStringLiteral("(returned)")) << reply.name;
    }
}

TEST_F(ChatRemoteTest, TheStandInsConversationsReadWithTheClientsReaders)
{
    const Json store = await(remote.getChannels());
    // A multiset ignores the order of the channels but still notices one that is listed twice.
    std::multiset<std::string> names;
    for (const Json& channel : store.at("discuss.channel")) {
        names.insert(channel.at("name").get<std::string>());
    }
    ASSERT_EQ(names, (std::multiset<std::string>{"Ovik", "Research Methods Circle", "Louis Martin", "Velmora Support",
                                                 "Velmora Support - Amara Ndiaye", "Velmora Announcements",
                                                 "Thesis Writing Group"}))
        << "assistant, group, direct chat, support, own sub-channel, the announcements channel and a group without messages";
    // Copied on purpose: each channel gets empty messages and members before the model reads it,
    // and the store itself must stay as it was for parseResponseToMessage() below.
    for (Json channel : store.at("discuss.channel")) {
        channel["messages"] = Json::array();
        channel["members"] = Json::array();
        EXPECT_NO_THROW(ChatChannelModel::fromJson(channel)) << channel.dump();
    }
    const std::vector<Message> latest = parseResponseToMessage(store);
    // The reader drops messages it cannot read without an error, so comparing the counts is what
    // reveals a lost one.
    EXPECT_EQ(latest.size(), store.at("mail.message").size()) << "no message of the store is left out";
    for (const Message& message : latest) {
        EXPECT_TRUE(message.author && message.author->name) << "every author is in the store";
    }

    // A page of the group conversation: replies come with the message they answer.
    const Json group = [&] {
        // The names were asserted above, so the group is found and the null value after the loop
        // is not reached.
        for (const Json& channel : store.at("discuss.channel")) {
            if (channel["name"] == "Research Methods Circle") {
                return channel;
            }
        }
        return Json();
    }();
    // This answer is a JsonDocument while the channel list was a Json value;
    // parseResponseToMessage() takes both.
    const JsonDocument page = await(remote.getMessages(group["id"], Json{{"limit", 60}}));
    EXPECT_EQ(parseResponseToMessage(page).size(), 60u);

    const Json bot = await(remote.getChannel({.isBot = true}));
    EXPECT_EQ(bot.at("discuss.channel").at(0).at("is_bot"), true);
    const std::vector<Message> answers = parseResponseToMessage(
        await(remote.getMessages(bot.at("discuss.channel").at(0).at("id"), Json{{"limit", 4}})));
    ASSERT_EQ(answers.size(), 4u);
    // An agent is set on the assistant's answers, so the first message that has one is an answer
    // and must bring its question along.
    const auto answer = std::find_if(answers.begin(), answers.end(), [](const Message& m) { return m.agent.has_value(); });
    ASSERT_NE(answer, answers.end());
    EXPECT_TRUE(answer->parentMessage) << "an answer shows the question it answers";
}

TEST_F(ChatRemoteTest, APostWithAnAttachmentComesBackJoined)
{
    const Json bot = await(remote.getChannel({.isBot = true}));
    const std::int64_t channel = bot.at("discuss.channel").at(0).at("id");
    // The upload has to come first: the post below names the file by the access token and the id
    // that this answer returns.
    const Json uploaded = await(remote.uploadFile(QStringLiteral("bm90ZXMgb2YgdGhlIG1lZXRpbmc="), QStringLiteral("notes.txt"),
                                                  1, channel, QStringLiteral("discuss.channel")));
    const Json attachment = uploaded.at("data").at("ir.attachment").at(0);
    const Json answer = await(remote.sendMessage(Json::array({attachment.at("access_token")}), channel,
                                                 Json{{"language", "english"}},
                                                 Json{{"body", "Here are my notes"},
                                                      {"message_type", "comment"},
                                                      {"subtype_xmlid", "mail.mt_comment"},
                                                      {"parent_id", nullptr},
                                                      {"attachment_ids", Json::array({attachment.at("id")})},
                                                      {"agent_type_id", nullptr},
                                                      {"action_type", nullptr},
                                                      {"selected_article_ids", nullptr},
                                                      {"temp_message_id", 1734512345678},
                                                      {"resend_message_id", nullptr}}));
    const std::vector<Message> posted = parseResponseToMessage(answer);
    ASSERT_EQ(posted.size(), 1u);
    ASSERT_EQ(posted[0].attachments.size(), 1u);
    EXPECT_EQ(posted[0].attachments[0].name, QStringLiteral("notes.txt"));
    // The size counts the decoded bytes, not the text sent: 28 base64 characters with one padding
    // sign make 7 x 3 - 1 = 20.
    EXPECT_EQ(posted[0].attachments[0].size, 20);
    EXPECT_EQ(posted[0].state, QStringLiteral("in_progress")) << "the assistant is on it";
}

TEST_F(ChatRemoteTest, TheRecordsOfThePersonAndNobodyElse)
{
    const Json agents = await(remote.getAgents());
    ASSERT_EQ(agents.size(), 4u);
    // The agents come ordered by sequence, so index 3 is the last of the four.
    EXPECT_EQ(ChatAgentModel::fromJson(agents.at(3)).slug, QStringLiteral("nerith"));
    for (const Json& llm : await(remote.getLlms())) {
        EXPECT_NO_THROW(ChatLlmModel::fromJson(llm));
    }
    // This is the demo person signed in by SetUp; the other name stands for somebody else on the
    // same server.
    const std::int64_t me = partnerNamed("Amara Ndiaye");
    const std::int64_t other = partnerNamed("Louis Martin");
    const ChatConfig config = ChatConfigModel::fromJson(await(remote.getChatConfig(me)));
    EXPECT_EQ(config.partnerId, me);
    EXPECT_EQ(config.language, QStringLiteral("english"));
    const Json usage = await(remote.getUsage(Json::array({Json::array({"partner_id", "=", me})})));
    ASSERT_EQ(usage.size(), 1u) << "only the active subscription";
    EXPECT_FALSE(usage.at(0).at("transaction_ids").empty());
    // Another person's configuration and subscriptions never come back, even when asked for by partner.
    EXPECT_EQ(await(remote.getChatConfig(other)), Json::object());
    EXPECT_TRUE(await(remote.getUsage(Json::array({Json::array({"partner_id", "=", other})}))).empty());
    // Reading another person's records gives an empty result, but writing them is refused with a
    // failure.
    EXPECT_EQ(failureOf(remote.updateChatConfig(Json{{"language", "french"}}, other)).kind, FailureKind::AccessDenied);
    EXPECT_TRUE(await(remote.updateChatConfig(Json{{"language", "french"}, {"web_search_enabled", false}}, me)));
    // Read again from the server, since the true returned by the update would not show that the
    // values were stored.
    const ChatConfig saved = ChatConfigModel::fromJson(await(remote.getChatConfig(me)));
    EXPECT_EQ(saved.language, QStringLiteral("french"));
    EXPECT_FALSE(saved.webSearchEnabled);
}

TEST_F(ChatRemoteTest, AnotherPersonsChannelIsRefused)
{
    const auto theirs = bed.standin.server().discussions().botChannelOf(partnerNamed("Louis Martin"));
    ASSERT_TRUE(theirs);
    const std::int64_t channel = theirs->at("id");
    EXPECT_EQ(failureOf(remote.getMessages(channel, Json{{"limit", 30}})).kind, FailureKind::AccessDenied);
    EXPECT_EQ(failureOf(remote.getChannel({.id = channel})).kind, FailureKind::AccessDenied);
    // Knowing the channel's uuid is no way in either: it is refused just as the id is.
    EXPECT_EQ(failureOf(remote.getChannel({.uuid = QString::fromStdString(theirs->at("uuid"))})).kind,
              FailureKind::AccessDenied);
    EXPECT_EQ(failureOf(remote.sendMessage(Json::array(), channel, Json::object(), Json{{"body", "hi"}})).kind,
              FailureKind::AccessDenied);
    EXPECT_EQ(failureOf(remote.getPinnedMessages(channel)).kind, FailureKind::AccessDenied);
    EXPECT_EQ(failureOf(remote.notifyTyping(channel, true)).kind, FailureKind::AccessDenied);
}

} // namespace
} // namespace velmora::test
