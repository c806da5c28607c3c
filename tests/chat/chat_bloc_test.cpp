// ChatBloc over its real use cases, repository, chat box and the stand-in, over real HTTP and the bus:
// the state sequence of every operation, what each state carries for the screen that asked, answers
// that arrive late or out of order, sign-out with requests in flight, and the assistant's answer
// reaching the holder through the bus.

#include "features/chat/data/repositories/chat_repository_impl.h"
#include "features/chat/data/services/chat_db_sync_service.h"
#include "features/chat/data/source/local/chat_local_data_source_impl.h"
#include "features/chat/data/source/remote/chat_remote_data_source_impl.h"
#include "features/chat/presentation/bloc/chat_bloc.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_names.h"
#include "core/data/box_store.h"
#include "discuss/discussions.h"
#include "http/reply_gate.h"
#include "records/record_store.h"

#include "bus_testbed.h"
#include "failures.h"
#include "state_recorder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace velmora::test {
namespace {

// Wraps data the way a successful JSON-RPC answer looks, with a null id and response code 200
// around it. With envelope(false) the transport and the code both report success, and the refusal
// lies in the data field alone.
standin::Json envelope(const standin::Json& data)
{
    return {{"jsonrpc", "2.0"}, {"id", nullptr}, {"result", {{"responseCode", 200}, {"data", data}}}};
}

// The post data the conversation screen sends with a question.
Json question(const char* text, Json agent = nullptr)
{
    // The defaulted agent is a C++ nullptr, which becomes a JSON null in agent_type_id, so
    // question("Hello") asks for no agent in particular. Passing a number such as 999999 puts that
    // id in its place and leaves the other fields as they are.
    return Json{{"body", text},
                {"message_type", "comment"},
                {"subtype_xmlid", "mail.mt_comment"},
                {"parent_id", nullptr},
                {"attachment_ids", Json::array()},
                {"agent_type_id", std::move(agent)},
                {"action_type", nullptr},
                {"selected_article_ids", nullptr},
                {"temp_message_id", nullptr},
                {"resend_message_id", nullptr}};
}

// What the operations of the table need to know of the signed-in person.
struct Person {
    qint64 partnerId = 0;
    qint64 botChannel = 0;
    qint64 groupChannel = 0;
    qint64 othersChannel = 0; // another person's assistant channel
    QString othersUuid;
};

class ChatBlocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the members filled
        // below are complete whenever a test runs.
        ASSERT_TRUE(bed.notificationServer.isRegistered()) << "run inside a private D-Bus session (with-session-bus)";
        person.partnerId = bed.signIn();
        auto opened = await(boxes->openBox(BoxNames::chat, BoxContent::Personal));
        ASSERT_TRUE(opened);
        box = *opened;
        local = std::make_shared<ChatLocalDataSourceImpl>(box);
        repository = std::make_shared<ChatRepositoryImpl>(local, std::make_shared<ChatRemoteDataSourceImpl>(bed.service));

        // Read through the repository while there is no bloc yet, so this request leaves no trace
        // in the states a test records. The channel ids come from the answer and are not written
        // down here; a bot channel is recognised by its flag before any name is looked at.
        const auto channels = await(repository->getChannels(true));
        ASSERT_TRUE(channels) << describe(channels.error()).toStdString();
        for (const ChatChannel& channel : *channels) {
            if (channel.isBot) {
                person.botChannel = channel.id;
            } else if (channel.name == QStringLiteral("Research Methods Circle")) {
                person.groupChannel = channel.id;
            }
        }
        ASSERT_NE(person.botChannel, 0);
        ASSERT_NE(person.groupChannel, 0);
        const auto theirs = discussions().botChannelOf(partnerNamed("Louis Martin"));
        ASSERT_TRUE(theirs);
        person.othersChannel = theirs->at("id");
        person.othersUuid = QString::fromStdString(theirs->at("uuid"));
        bloc = makeBloc();
    }

    std::unique_ptr<ChatBloc> makeBloc()
    {
        // Every use case shares the one repository, so what one operation leaves in the box is
        // there for the next one to read. The user cubit is handed over as well: when its boxes
        // are cleared, the bloc goes back to ChatInitial, which the sign-out test relies on.
        return std::make_unique<ChatBloc>(ChatBloc::UseCases{.getChannels = std::make_shared<GetChannels>(repository),
                                                             .getChannel = std::make_shared<GetChannel>(repository),
                                                             .getMessages = std::make_shared<GetMessages>(repository),
                                                             .sendMessage = std::make_shared<SendMessage>(repository),
                                                             .uploadFile = std::make_shared<UploadFile>(repository),
                                                             .notifyTyping = std::make_shared<NotifyTyping>(repository),
                                                             .getPinnedMessages = std::make_shared<GetPinnedMessages>(repository),
                                                             .getAgents = std::make_shared<GetAgents>(repository),
                                                             .cancelJob = std::make_shared<CancelJob>(repository),
                                                             .getLlms = std::make_shared<GetLlms>(repository),
                                                             .getUsage = std::make_shared<GetUsage>(repository),
                                                             .getChatConfig = std::make_shared<GetChatConfig>(repository),
                                                             .updateChatConfig = std::make_shared<UpdateChatConfig>(repository)},
                                          *users);
    }

    standin::Discussions& discussions() { return bed.standin.server().discussions(); }
    standin::RecordStore& records() { return bed.standin.server().records(); }

    qint64 partnerNamed(const std::string& name)
    {
        // A linear search that takes the first partner with exactly this name. The 0 returned
        // after the loop stands for no match.
        for (const auto& partner : records().all("res.partner")) {
            if (partner["name"] == name) {
                return partner["id"];
            }
        }
        return 0;
    }

    // The next answers of routes under the path prefix wait until the returned gate opens.
    std::shared_ptr<standin::ReplyGate> holdAnswers(const QString& pathPrefix, int times = 1)
    {
        auto gate = std::make_shared<standin::ReplyGate>();
        // The gate is shared between the test and the delivery rule given to the server. With
        // times left at 1, the hold covers the next answer under the prefix and later ones pass:
        // in the late page test the first conversation's page waits while the second one's goes
        // through.
        bed.standin.server().routes().deliverNext(pathPrefix, standin::Delivery::heldBy(gate), times);
        return gate;
    }

    // Waits until the operation has ended, so its last state is already out when this returns.
    // Tests that need two operations under way together call bloc->add themselves and await the
    // results later.
    void handle(std::shared_ptr<const ChatEvent> event) { await(bloc->add(std::move(event))); }

    // Members are built from top to bottom and destroyed from bottom to top. The directory must
    // precede the store that takes its path, and the store must precede the user cubit that takes
    // the store. The bloc goes first at the end, while the repository, the cubit and the testbed
    // it works with still exist.
    BusTestbed bed;
    Person person;
    QTemporaryDir boxesDir;
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(boxesDir.path());
    // Sign-out empties the chat box of this store.
    std::shared_ptr<AppUserCubit> users = std::make_shared<AppUserCubit>(boxes);
    std::shared_ptr<Box> box;
    std::shared_ptr<ChatLocalDataSourceImpl> local;
    std::shared_ptr<ChatRepositoryImpl> repository;
    std::unique_ptr<ChatBloc> bloc;
};

// Returns the pointer typed as the base event, so all the lambdas of the table fit one
// std::function type. Tests that need an event's operationId or temporalId before adding it use
// std::make_shared with the concrete type.
template <class E, class... Args>
std::shared_ptr<const ChatEvent> event(Args&&... args)
{
    return std::make_shared<const E>(std::forward<Args>(args)...);
}

// One operation: the event it is asked with (made for the signed-in person), and the states it goes through.
struct Operation {
    // Serves twice: as the suffix of the generated test name, which GoogleTest requires to be
    // unique and free of spaces and punctuation, and as the text PrintTo writes.
    const char* what;
    // A function and not a ready event, because the table is built before any SetUp has run. The
    // channel and partner ids exist only after sign-in, so the test calls this with the filled
    // Person.
    std::function<std::shared_ptr<const ChatEvent>(const Person&)> event;
    QStringList states;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter. Without it, a struct that has no stream operator is shown as raw bytes.
void PrintTo(const Operation& operation, std::ostream* out)
{
    *out << '"' << operation.what << '"';
}

class ChatBlocOperation : public ChatBlocTest, public ::testing::WithParamInterface<Operation> {};

TEST_P(ChatBlocOperation, GoesThroughItsStates)
{
    // Attached after SetUp and before the event is added, so the list holds this operation's
    // states and nothing earlier. The comparison covers the whole list: a missing, repeated or
    // additional state fails the test just as a wrong one does.
    StateRecorder<ChatState> recorder(*bloc);
    handle(GetParam().event(person));
    EXPECT_EQ(recorder.names(), GetParam().states);
}

const QString kNotes = QStringLiteral("bm90ZXMgb2YgdGhlIG1lZXRpbmc="); // "notes of the meeting"

// Many rows come in pairs: the same kind of event aimed at the person's own data ends in Success,
// and aimed at someone else's ends in Failure. For example, ChatGetMessages with limit 60 succeeds
// on groupChannel and fails on othersChannel. A new operation needs its row here and no new test
// body.
INSTANTIATE_TEST_SUITE_P(
    Chat, ChatBlocOperation,
    ::testing::Values(
        Operation{"ListTheChannelsFromTheServer", [](const Person&) { return event<ChatGetChannels>(true); },
                  {"ChatGetChannelsLoading", "ChatGetChannelsSuccess"}},
        Operation{"ListTheChannelsFromTheBox", [](const Person&) { return event<ChatGetChannels>(false); },
                  {"ChatGetChannelsLoading", "ChatGetChannelsSuccess"}},
        Operation{"OpenTheAssistantChannel",
                  [](const Person&) { return event<ChatGetChannel>(std::nullopt, true, std::nullopt, true); },
                  {"ChatGetChannelLoading", "ChatGetChannelSuccess"}},
        Operation{"OpenAnotherPersonsChannel",
                  [](const Person& p) { return event<ChatGetChannel>(p.othersUuid, false, std::nullopt, true); },
                  {"ChatGetChannelLoading", "ChatGetChannelFailure"}},
        Operation{"ReadAPageOfMessages",
                  [](const Person& p) { return event<ChatGetMessages>(p.groupChannel, Json{{"limit", 60}}); },
                  {"ChatGetMessagesLoading", "ChatGetMessagesSuccess"}},
        Operation{"ReadAPageOfAnotherPersonsChannel",
                  [](const Person& p) { return event<ChatGetMessages>(p.othersChannel, Json{{"limit", 60}}); },
                  {"ChatGetMessagesLoading", "ChatGetMessagesFailure"}},
        Operation{"AskTheAssistant",
                  [](const Person& p) {
                      // The 7 is the temporary id under which the screen shows the message until
                      // the server answers. This table compares state names alone; that the id
                      // comes back in the answer is checked in the test of the failed post.
                      return event<ChatSendMessage>(p.botChannel, 7, question("What is a cohort study?"),
                                                    Json{{"language", "english"}}, Json::array());
                  },
                  {"ChatSendMessageLoading", "ChatSendMessageSuccess"}},
        Operation{"PostIntoAnotherPersonsChannel",
                  [](const Person& p) {
                      // The empty configuration object is not what makes this post fail: the test
                      // of the failed post sends one to botChannel as well and gets a Success. The
                      // channel makes the difference.
                      return event<ChatSendMessage>(p.othersChannel, 7, question("Hello"), Json::object(), Json::array());
                  },
                  {"ChatSendMessageLoading", "ChatSendMessageFailure"}},
        Operation{"UploadAFile",
                  [](const Person& p) { return event<ChatUploadFile>(p.botChannel, kNotes, QStringLiteral("notes.txt")); },
                  {"ChatUploadFileLoading", "ChatUploadFileSuccess"}},
        Operation{"UploadIntoAnotherPersonsChannel",
                  [](const Person& p) { return event<ChatUploadFile>(p.othersChannel, kNotes, QStringLiteral("notes.txt")); },
                  {"ChatUploadFileLoading", "ChatUploadFileFailure"}},
        Operation{"SayThePersonIsTyping", [](const Person& p) { return event<ChatNotifyTyping>(p.groupChannel, true); },
                  {"ChatNotifyTypingLoading", "ChatNotifyTypingSuccess"}},
        Operation{"SayTypingInAnotherPersonsChannel",
                  [](const Person& p) { return event<ChatNotifyTyping>(p.othersChannel, true); },
                  {"ChatNotifyTypingLoading", "ChatNotifyTypingFailure"}},
        Operation{"ReadThePinnedMessages", [](const Person& p) { return event<ChatGetPinnedMessages>(p.groupChannel); },
                  {"ChatGetPinnedMessagesLoading", "ChatGetPinnedMessagesSuccess"}},
        Operation{"ReadAnotherPersonsPinnedMessages",
                  [](const Person& p) { return event<ChatGetPinnedMessages>(p.othersChannel); },
                  {"ChatGetPinnedMessagesLoading", "ChatGetPinnedMessagesFailure"}},
        Operation{"ListTheAgents", [](const Person&) { return event<ChatGetAgents>(false); },
                  {"ChatGetAgentsLoading", "ChatGetAgentsSuccess"}},
        Operation{"CancelTheAssistantsWork", [](const Person&) { return event<ChatCancelJob>(); },
                  {"ChatCancelJobLoading", "ChatCancelJobFailure"}},
        Operation{"ListTheLanguageModels", [](const Person&) { return event<ChatGetLlms>(true); },
                  {"ChatGetLlmsLoading", "ChatGetLlmsSuccess"}},
        Operation{"ReadThePoints",
                  [](const Person& p) { return event<ChatGetUsage>(true, Json::array({Json::array({"partner_id", "=", p.partnerId})})); },
                  {"ChatGetUsageLoading", "ChatGetUsageSuccess"}},
        Operation{"ReadTheReportConfiguration", [](const Person& p) { return event<ChatGetConfig>(p.partnerId, false); },
                  {"ChatGetChatConfigLoading", "ChatGetChatConfigSuccess"}},
        Operation{"SaveTheReportConfiguration",
                  [](const Person& p) { return event<ChatUpdateConfig>(p.partnerId, Json{{"language", "french"}}); },
                  {"ChatUpdateChatConfigLoading", "ChatUpdateChatConfigSuccess"}},
        Operation{"SaveAnotherPersonsConfiguration",
                  [](const Person& p) { return event<ChatUpdateConfig>(p.partnerId + 1000, Json{{"language", "french"}}); },
                  {"ChatUpdateChatConfigLoading", "ChatUpdateChatConfigFailure"}},
        Operation{"SaveAnInvalidConfiguration",
                  [](const Person& p) { return event<ChatUpdateConfig>(p.partnerId, Json{{"language", ""}}); },
                  {"ChatUpdateChatConfigLoading", "ChatUpdateChatConfigFailure"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ChatBlocTest, AFailedPostNamesTheMessageShownUnderItsTemporaryIdWithTheServersWords)
{
    StateRecorder<ChatState> recorder(*bloc);
    handle(event<ChatSendMessage>(person.botChannel, 42, question("Find papers", 999999), Json::object(), Json::array()));
    ASSERT_EQ(recorder.names(), QStringList({"ChatSendMessageLoading", "ChatSendMessageFailure"}));
    const auto* failed = recorder.at<ChatSendMessageFailure>(1);
    EXPECT_EQ(failed->temporaryId, 42);
    EXPECT_EQ(failed->failure, (Failure{FailureKind::ServerRefusal, QStringLiteral("The agent asked for does not exist.")}));

    // The same recorder keeps counting: index 0 is Loading and 1 is Failure from the first post, 2
    // is Loading and 3 is Success from this one. The different id, 43 after 42, shows that the
    // state carries its own request's id and not one left over.
    handle(event<ChatSendMessage>(person.botChannel, 43, question("What is a cohort study?"), Json::object(), Json::array()));
    const auto* posted = recorder.at<ChatSendMessageSuccess>(3);
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(posted->temporaryId, 43);
    // Looks for the question inside the body instead of comparing the two, so markup put around
    // the text by the server does not matter.
    EXPECT_TRUE(posted->message.body.value_or(QString()).contains(QStringLiteral("What is a cohort study?")));
}

TEST_F(ChatBlocTest, EachUploadIsKnownByItsOwnTemporaryIdAndChannel)
{
    StateRecorder<ChatState> recorder(*bloc);
    // The temporary id belongs to the event from its construction, so a screen can show the file
    // under that id before the upload has begun. The ids of the two events must differ, or the
    // answers below could not be told apart.
    const auto first = std::make_shared<const ChatUploadFile>(person.botChannel, kNotes, QStringLiteral("notes.txt"));
    const auto second = std::make_shared<const ChatUploadFile>(person.groupChannel, kNotes, QStringLiteral("minutes.txt"));
    EXPECT_NE(first->temporalId, second->temporalId);
    // Both uploads are added before either is awaited, so they are under way together. Awaiting
    // the first before adding the second would hide a mix-up between them.
    auto firstUpload = bloc->add(first);
    auto secondUpload = bloc->add(second);
    await(std::move(firstUpload));
    await(std::move(secondUpload));
    ASSERT_EQ(recorder.count<ChatUploadFileSuccess>(), 2);
    // Keyed by the temporary id because the order in which the uploads finish is not part of the
    // rule. If one id were missing, operator[] would supply a zero channel and an empty name, and
    // the comparison below would fail without a crash.
    std::map<qint64, std::pair<qint64, QString>> uploaded;
    for (const auto& state : recorder.states) {
        if (const auto* done = dynamic_cast<const ChatUploadFileSuccess*>(state.get())) {
            uploaded[done->temporalId] = {done->threadId, done->attachment.name};
        }
    }
    EXPECT_EQ(uploaded[first->temporalId], std::make_pair(person.botChannel, QStringLiteral("notes.txt")));
    EXPECT_EQ(uploaded[second->temporalId], std::make_pair(person.groupChannel, QStringLiteral("minutes.txt")));
}

TEST_F(ChatBlocTest, TheConfigurationIsReadFromTheServerEvenWithoutForce)
{
    handle(event<ChatGetConfig>(person.partnerId, false));
    ASSERT_NE(bloc->stateAs<ChatGetChatConfigSuccess>(), nullptr);
    // Changed elsewhere (another device) since.
    for (const auto& config : records().all("research.copilot.config")) {
        if (config["partner_id"] == person.partnerId) {
            records().write("research.copilot.config", {config["id"].get<standin::RecordId>()}, {{"report_tone", "formal"}});
        }
    }
    handle(event<ChatGetConfig>(person.partnerId, false));
    const auto* read = bloc->stateAs<ChatGetChatConfigSuccess>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->configuration.reportTone, QStringLiteral("formal"));

    // With the server stopped, the same read must end in a failure, even though two earlier reads
    // succeeded. It shows that the configuration already read is not handed out as if it were
    // current.
    bed.standin.stop();
    StateRecorder<ChatState> recorder(*bloc);
    handle(event<ChatGetConfig>(person.partnerId, false));
    bed.standin.start();
    EXPECT_EQ(recorder.names(), QStringList({"ChatGetChatConfigLoading", "ChatGetChatConfigFailure"}));
}

// The server's answer false means nothing was kept: the screen must not show the change as saved.
TEST_F(ChatBlocTest, AConfigurationSaveAnsweredFalseIsAFailure)
{
    bed.recordRoute(QStringLiteral("chat/config/update"), envelope(false));
    StateRecorder<ChatState> recorder(*bloc);
    handle(event<ChatUpdateConfig>(person.partnerId, Json{{"language", "french"}}));
    ASSERT_EQ(recorder.names(), QStringList({"ChatUpdateChatConfigLoading", "ChatUpdateChatConfigFailure"}));
    // The answer false brings no words of its own, so the failure has the kind ServerRefusal and
    // an empty text. A screen that shows the failure has to find its own wording in this case.
    EXPECT_EQ(recorder.at<ChatUpdateChatConfigFailure>(1)->failure, (Failure{FailureKind::ServerRefusal, QString()}));
}

TEST_F(ChatBlocTest, OperationsRunAtOnceAndEveryStateReachesTheListeners)
{
    StateRecorder<ChatState> recorder(*bloc);
    auto first = bloc->add(event<ChatGetChannels>(true));
    auto second = bloc->add(event<ChatGetChannels>(true));
    // Checked before anything is awaited: each add emits its Loading state before it returns, and
    // the second does not wait for the first. The two equal names in a row also show that a
    // repeated state is not swallowed on its way to the listeners.
    EXPECT_EQ(recorder.names(), QStringList({"ChatGetChannelsLoading", "ChatGetChannelsLoading"}));
    await(std::move(first));
    await(std::move(second));
    EXPECT_EQ(recorder.names(), QStringList({"ChatGetChannelsLoading", "ChatGetChannelsLoading", "ChatGetChannelsSuccess",
                                             "ChatGetChannelsSuccess"}));
}

// The person opens one conversation and at once another; the first one's page comes last. The screen
// takes only the answer to its latest request, so the first conversation's page never shows in the second.
TEST_F(ChatBlocTest, TheLatePageOfTheConversationLeftIsNotTakenForTheOneOpen)
{
    StateRecorder<ChatState> recorder(*bloc);
    // The conversation screen keeps its hold on the answers to its latest request and shows only those.
    OwnAnswers latest;
    std::vector<qint64> shownChannels;
    QObject screen;
    const auto open = [&](qint64 channel) {
        auto opening = std::make_shared<const ChatGetMessages>(channel, Json{{"limit", 30}});
        // Bound by the event's operation id before the event is added, so no answer can slip by
        // between the two steps. Assigning to latest replaces the hold on the previous request,
        // and from then on that request's page no longer reaches shownChannels.
        latest = bloc->bindOwn(&screen, opening->operationId(), [&](const ChatBloc::StatePtr& state) {
            if (const auto* page = dynamic_cast<const ChatGetMessagesSuccess*>(state.get())) {
                shownChannels.push_back(page->channelId);
            }
        });
        return bloc->add(opening);
    };

    const auto gate = holdAnswers(QStringLiteral("/api/discuss/channel/messages"));
    auto left = open(person.groupChannel);
    // The second conversation may be opened only once the first one's answer is waiting at the
    // gate. Otherwise the single hold could fall on the second request, and the answers would
    // arrive in the order asked, which is not the case under test.
    ASSERT_TRUE(waitUntil([&] { return gate->waiting() == 1; }));
    auto opened = open(person.botChannel);
    await(std::move(opened));
    gate->open();
    await(std::move(left));

    ASSERT_EQ(recorder.names(), QStringList({"ChatGetMessagesLoading", "ChatGetMessagesLoading", "ChatGetMessagesSuccess",
                                             "ChatGetMessagesSuccess"}));
    const auto* first = recorder.at<ChatGetMessagesSuccess>(2);
    const auto* late = recorder.at<ChatGetMessagesSuccess>(3);
    EXPECT_EQ(first->channelId, person.botChannel);
    EXPECT_EQ(late->channelId, person.groupChannel);
    // Operation ids grow in the order the events are made, so the page that arrived last has the
    // smaller one. Arrival order and request order disagree here, which is why a listener must go
    // by the id.
    EXPECT_LT(late->operationId(), first->operationId());
    for (const Message& message : late->messages) {
        EXPECT_EQ(message.resId, person.groupChannel) << "each page holds its own channel's messages";
    }
    // The recorder saw both pages, but the screen's own list holds the assistant channel alone. A
    // plain listener would have collected botChannel and then groupChannel, and would have ended
    // on the conversation already left.
    EXPECT_EQ(shownChannels, std::vector<qint64>({person.botChannel}));
}

// Two reads of the balance, the points spent between them: the answers come in the order asked, each
// with its request's operation id, so the usage page ends on the newer balance.
TEST_F(ChatBlocTest, AnOlderBalanceNeverReplacesANewerOne)
{
    const Json domain = Json::array({Json::array({"partner_id", "=", person.partnerId})});
    handle(event<ChatGetUsage>(true, domain));
    const double before = bloc->stateAs<ChatGetUsageSuccess>()->usage.points;

    StateRecorder<ChatState> recorder(*bloc);
    // The usage page keeps the balance of its latest request answered.
    OperationId shownRequest = 0;
    double shownPoints = -1;
    QObject page;
    bloc->listen(&page, [&](const ChatBloc::StatePtr& state) {
        const auto* usage = dynamic_cast<const ChatGetUsageSuccess*>(state.get());
        // Takes a balance only if its request is newer than the one shown. Starting from 0, the
        // older read is taken with the full points and the newer one then replaces it with 10
        // less; in the reverse order the older read would be passed over.
        if (usage && usage->operationId() > shownRequest) {
            shownRequest = usage->operationId();
            shownPoints = usage->usage.points;
        }
    });

    const auto gate = holdAnswers(QStringLiteral("/api/dataset/call_kw"));
    const auto olderRead = std::make_shared<const ChatGetUsage>(true, domain);
    auto older = bloc->add(olderRead);
    // Once the older answer waits at the gate, its balance has been worked out from the points
    // before the change. Spending them earlier could give both reads the lower balance, and the
    // test could not tell one from the other.
    ASSERT_TRUE(waitUntil([&] { return gate->waiting() == 1; }));
    for (const auto& subscription : records().all("research.subscription")) {
        if (subscription["partner_id"] == person.partnerId && subscription["state"] == "active") {
            records().write("research.subscription", {subscription["id"].get<standin::RecordId>()},
                            {{"remaining_points", subscription["remaining_points"].get<double>() - 10}});
        }
    }
    const auto newerRead = std::make_shared<const ChatGetUsage>(true, domain);
    auto newer = bloc->add(newerRead);
    // Opened before either read is awaited, since the older one cannot finish behind a closed
    // gate. The order of the two awaits has no influence on the recorded order, which is checked
    // below as older first.
    gate->open();
    await(std::move(newer));
    await(std::move(older));

    ASSERT_EQ(recorder.names(), QStringList({"ChatGetUsageLoading", "ChatGetUsageLoading", "ChatGetUsageSuccess",
                                             "ChatGetUsageSuccess"}));
    const auto* first = recorder.at<ChatGetUsageSuccess>(2);
    const auto* last = recorder.at<ChatGetUsageSuccess>(3);
    EXPECT_EQ(first->operationId(), olderRead->operationId());
    EXPECT_EQ(first->usage.points, before);
    EXPECT_EQ(last->operationId(), newerRead->operationId());
    EXPECT_EQ(last->usage.points, before - 10);
    EXPECT_EQ(shownPoints, before - 10);
}

TEST_F(ChatBlocTest, SignOutGoesBackToTheStartAndDropsAnswersInFlight)
{
    handle(event<ChatGetChannels>(true));
    ASSERT_NE(bloc->stateAs<ChatGetChannelsSuccess>(), nullptr);

    StateRecorder<ChatState> recorder(*bloc);
    const auto channelsGate = holdAnswers(QStringLiteral("/api/mail/data"));
    const auto pageGate = holdAnswers(QStringLiteral("/api/discuss/channel/messages"));
    auto channels = bloc->add(event<ChatGetChannels>(true));
    auto page = bloc->add(event<ChatGetMessages>(person.botChannel, Json{{"limit", 30}}));
    // Both answers must be waiting before the boxes are cleared, or one of them could finish
    // earlier and add its Success to the list. Each route has its own gate because the two
    // requests go to different paths.
    ASSERT_TRUE(waitUntil([&] { return channelsGate->waiting() == 1 && pageGate->waiting() == 1; }));
    // Clearing the boxes is the sign-out as the bloc sees it. ChatInitial follows at once in the
    // recorded list, while the two operations go on in the background; they can still be awaited
    // afterwards but emit nothing more.
    await(users->clearBoxes());
    channelsGate->open();
    pageGate->open();
    await(std::move(channels));
    await(std::move(page));
    EXPECT_EQ(recorder.names(), QStringList({"ChatGetChannelsLoading", "ChatGetMessagesLoading", "ChatInitial"}));
    EXPECT_NE(bloc->stateAs<ChatInitial>(), nullptr);
    EXPECT_TRUE(await(local->loadChannels()).empty()) << "the answers in flight were not kept in the box";

    // The next person sees their own channels only.
    const qint64 next = bed.signInOtherUser();
    // Not forced, yet it has to go to the server, because the box was just found empty. Channels
    // left over from the first person would show up here as channels without the next person among
    // their members.
    handle(event<ChatGetChannels>(false));
    EXPECT_EQ(recorder.names().mid(3), QStringList({"ChatGetChannelsLoading", "ChatGetChannelsSuccess"}));
    const auto* theirs = bloc->stateAs<ChatGetChannelsSuccess>();
    ASSERT_NE(theirs, nullptr);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(theirs->channels.empty());
    for (const ChatChannel& channel : theirs->channels) {
        EXPECT_TRUE(std::any_of(channel.members.begin(), channel.members.end(),
                                [&](const MessageAuthor& member) { return member.id == next; }))
            << "channel " << channel.id << " is not the next person's";
    }
}

// The person asks the assistant; its answer comes over the bus into the chat box, and the conversation
// read from the box shows it.
TEST_F(ChatBlocTest, TheAssistantsAnswerReachesTheHolderThroughTheBus)
{
    auto socket = bed.makeCubit();
    // The testbed's socket object keeps its single owner, so the service gets a shared_ptr whose
    // deleter does nothing. This holds because socket is declared before sync and is therefore
    // destroyed after it.
    ChatDBSyncService sync({.socket = std::shared_ptr<AppSocketCubit>(socket.get(), [](AppSocketCubit*) {}),
                            .repository = repository,
                            .local = local});
    // Listening starts before the connection is made, so that no message arriving right after
    // connecting is missed.
    sync.startListening();
    await(socket->connect());
    handle(event<ChatGetChannels>(true));

    handle(event<ChatSendMessage>(person.botChannel, 7, question("What is a cohort study?"), Json{{"language", "english"}},
                                  Json::array()));
    const auto* posted = bloc->stateAs<ChatSendMessageSuccess>();
    ASSERT_NE(posted, nullptr);
    const qint64 questionId = posted->message.id;

    // Recognises the answer by its parent message, not by its text or its position, so older
    // messages of the channel cannot be mistaken for it.
    const auto answerIn = [&](const ChatChannel& channel) {
        return std::find_if(channel.messages.begin(), channel.messages.end(), [&](const Message& message) {
            return message.parentMessage && message.parentMessage->id == questionId;
        });
    };
    // The post is done when the server accepts the question; the answer comes later over the bus.
    // The box is therefore read afresh on each try until a reply to this question is in the
    // assistant channel.
    ASSERT_TRUE(waitUntil([&] {
        for (const ChatChannel& channel : await(local->loadChannels())) {
            if (channel.id == person.botChannel) {
                return answerIn(channel) != channel.messages.end();
            }
        }
        return false;
    }));

    StateRecorder<ChatState> recorder(*bloc);
    // From here on the fetch route has a recorded, empty answer. If the bloc went to the server,
    // served would hold that request, so an empty list proves that the channel opened below came
    // from the box.
    const auto served = bed.recordRoute(QStringLiteral("discuss/channel/fetch"), standin::Json::object());
    handle(event<ChatGetChannel>(std::nullopt, true, std::nullopt, false));
    EXPECT_TRUE(served->empty()) << "the box answered";
    const auto* opened = recorder.at<ChatGetChannelSuccess>(1);
    ASSERT_NE(opened, nullptr);
    const auto answer = answerIn(opened->channel);
    ASSERT_NE(answer, opened->channel.messages.end());
    EXPECT_TRUE(answer->agent.has_value()) << "the answer names the agent that wrote it";
    EXPECT_FALSE(answer->body.value_or(QString()).isEmpty());
}

} // namespace
} // namespace velmora::test
