// Sending from the conversation screen over the stand-in: the plan and project checks by plan, agent,
// route flag and project; the post as the server received it; the countdown and its Stop; a failed
// post and its Retry; refusals that take nothing; temporary ids within one millisecond.

#include "features/chat/presentation/pages/chat_room_page.h"

#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "discuss/plan_change.h"
#include "http/reply_gate.h"
#include "records/record_store.h"

#include "async.h"
#include "chat_room_testbed.h"
#include "state_recorder.h"
#include "themed_window.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

class ChatRoomSendingTest : public ::testing::Test {
protected:
    ChatRoomSendingTest()
    {
        // Registered before a page can open, so the first post is already counted. A post failed
        // through failNext does not land here: the retry test sees one entry after a failed try
        // and a resend. A post the server itself refuses does land here.
        bed.standin.server().routes().observe("mail/message/post",
                                              [this](const standin::Json& params) { posts.push_back(params); });
    }

    // The person's plan ("free", "pro", "max"; none: no subscription at all) and project, as the
    // server keeps them.
    void prepare(std::optional<std::string> plan, bool project)
    {
        standin::RecordStore& records = bed.standin.server().records();
        if (plan) {
            standin::changePlan(records, bed.standin.server().bus(), bed.partnerId, *plan);
        } else {
            // No plan means no subscription record at all, which is a different case from the
            // "free" plan. Only this person's records go; those of other partners stay.
            for (const auto& subscription : records.all("research.subscription")) {
                if (subscription["partner_id"] == bed.partnerId) {
                    records.unlink("research.subscription", {subscription["id"].get<standin::RecordId>()});
                }
            }
        }
        if (!project) {
            for (const auto& owned : records.all("project.project")) {
                if (owned["partner_id"] == bed.partnerId) {
                    records.unlink("project.project", {owned["id"].get<standin::RecordId>()});
                }
            }
        }
        // openReady() compares these with what the screen has read. An absent plan becomes an
        // empty optional, which is what package() must then hold.
        expectedPlan = plan ? std::optional<QString>(QString::fromStdString(*plan)) : std::nullopt;
        expectedProject = project;
    }

    // Opened, its page in, the plan and project read, and in the assistant's channel its agents.
    ChatRoomPage* openReady(ChatRoomArguments arguments)
    {
        // As at home, the configuration is in before a conversation opens.
        await(bed.configuration->loadConfigurations());
        // The page is kept as a raw pointer that state() and the helpers built on it dereference,
        // so they may be used only after this line and not once a test has deleted the page.
        page = bed.open(window, std::move(arguments));
        EXPECT_TRUE(window.showReady());
        // Sending before the plan and project are read would run the checks on stale values, so
        // both are part of the wait. Agents are required only in the assistant's channel; a
        // conversation with a person would otherwise wait for a list it need not have. These are
        // EXPECTs because a fatal assertion cannot be used in a function that returns a value, so
        // a failed wait does not end the test.
        EXPECT_TRUE(waitUntil([this] {
            return state().channel() && state().pagingController().status() != PagingStatus::loadingFirstPage
                && !state().isLoading() && (!state().channel()->isBot || !state().agents().empty())
                && state().package() == expectedPlan && state().hasProject() == expectedProject;
        })) << "the conversation never got ready";
        return page;
    }

    ChatRoomPageState& state() { return page->state(); }
    const QList<Message>& items() { return state().pagingController().items(); }
    // Returns 0 for a slug that is not in the loaded list, so a missing agent shows up as a
    // mismatch with the posted id.
    qint64 agentId(const QString& slug)
    {
        for (const ChatAgent& agent : state().agents()) {
            if (agent.slug == slug) {
                return agent.id;
            }
        }
        return 0;
    }
    QWidget* sheet(const char* name) { return window.findChild<QWidget*>(QLatin1String(name)); }
    // Gives an empty string both for a null widget and for a sheet without the label, so callers
    // can compare the text without a check of their own.
    QString sheetText(QWidget* shown)
    {
        const auto* text = shown ? shown->findChild<QLabel*>(QStringLiteral("sheetText")) : nullptr;
        return text ? text->text() : QString();
    }

    // What the stand-in received, declared before it: it may still answer a post while it goes.
    std::vector<standin::Json> posts;
    ChatRoomTestbed bed;
    ThemedWindow window;
    ChatRoomPage* page = nullptr;
    // Empty here means that no subscription is expected, not that the plan is unchecked;
    // openReady() compares it either way.
    std::optional<QString> expectedPlan;
    bool expectedProject = true;
};

// --- the checks, by plan, agent, route flag and project

enum class Outcome { upgrade, project, posted, countdown };

// One row of the table below. The name in "what" becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct Check {
    const char* what;
    std::optional<std::string> plan;
    std::optional<AgentTypes> agent; // none: a conversation with a person, where no agent is chosen
    // The flag passed with the route, independent of the channel's kind: a row with an agent opens
    // the assistant's channel even when this is false.
    bool routeIsBot;
    bool project;
    Outcome outcome;
};

// Found by argument-dependent lookup, so it must stay in the namespace of Check. Without it
// GoogleTest would print the raw bytes of the row in a failure.
void PrintTo(const Check& check, std::ostream* out)
{
    *out << check.what;
}

class ChatRoomChecks : public ChatRoomSendingTest, public ::testing::WithParamInterface<Check> {};

TEST_P(ChatRoomChecks, OpenTheirSheetOrSend)
{
    const Check& check = GetParam();
    prepare(check.plan, check.project);
    if (check.agent) {
        openReady({.uuid = bed.uuidOf(bed.botChannel()), .isBot = check.routeIsBot, .selectedAgentType = *check.agent});
        ASSERT_TRUE(state().selectedAgent());
        ASSERT_EQ(state().selectedAgent()->slug, agentSlug(*check.agent));
    } else {
        openReady({.uuid = bed.uuidOf(bed.directChannelWithOther()), .isBot = check.routeIsBot});
        ASSERT_FALSE(state().selectedAgent());
    }
    // Taken before the send, so that a refusal can be shown to add no item and a countdown exactly
    // one.
    const int listed = int(items().size());
    const bool went = state().sendMessage({.message = QStringLiteral("What is known about sleep and memory?"),
                                           .attachments = std::vector<Attachment>{}});
    switch (check.outcome) {
    case Outcome::upgrade: {
        EXPECT_FALSE(went);
        QWidget* upgrade = sheet("upgradeSheet");
        ASSERT_TRUE(upgrade && upgrade->isVisible());
        EXPECT_EQ(sheetText(upgrade), QStringLiteral("You're trying to use agents, which requires at least a Pro plan to unlock."));
        EXPECT_EQ(int(items().size()), listed);
        // The agent falls back to chat, unless it was search.
        if (check.agent) {
            // Research and paper are replaced by chat after the refusal, while search stays
            // selected. The row without an agent has nothing to compare.
            EXPECT_EQ(state().selectedAgent()->slug, *check.agent == AgentTypes::search ? QStringLiteral("search")
                                                                                         : QStringLiteral("chat"));
        }
        break;
    }
    case Outcome::project:
        EXPECT_FALSE(went);
        ASSERT_TRUE(sheet("createProjectSheet") && sheet("createProjectSheet")->isVisible());
        EXPECT_EQ(int(items().size()), listed);
        break;
    case Outcome::posted: {
        EXPECT_TRUE(went);
        // The newest message is at the front, and its id is still the temporary one. It has to be
        // read before the wait below, since the server's answer puts another id in its place.
        const qint64 shown = items().front().id;
        // The first status follows the route flag and not the channel: a free search in the
        // assistant's channel without the flag starts as pending.
        EXPECT_EQ(state().messageStatuses().at(shown), check.routeIsBot ? MessageStatus::in_progress : MessageStatus::pending);
        ASSERT_TRUE(waitUntil([this] { return posts.size() == 1; }));
        // The expected agent comes from the row and not from selectedAgent(), which may already
        // have fallen back to chat by now. A conversation with a person must carry an explicit
        // null.
        EXPECT_EQ(posts[0]["post_data"]["agent_type_id"],
                  check.agent ? standin::Json(agentId(agentSlug(*check.agent))) : standin::Json(nullptr));
        EXPECT_EQ(posts[0]["post_data"]["temp_message_id"], shown);
        EXPECT_FALSE(bed.countdownTimer->running);
        break;
    }
    case Outcome::countdown:
        EXPECT_TRUE(went);
        EXPECT_TRUE(state().isCountingDown());
        EXPECT_EQ(state().countdownSeconds(), 5);
        // Fatal, because the next line dereferences the optional interval, which is empty while
        // the timer is stopped.
        ASSERT_TRUE(bed.countdownTimer->running);
        EXPECT_EQ(*bed.countdownTimer->running, 1000ms);
        EXPECT_EQ(int(items().size()), listed + 1);
        break;
    }
    if (check.outcome != Outcome::posted) {
        // Lets work already queued run first, so that a post merely waiting in the event loop
        // would be noticed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(posts.empty());
    }
}

// Rows that differ in one value show what each check depends on. Free search asks for Pro with the
// route flag and posts without it; the flag alone triggers the plan check even with no agent. A
// missing project stops the paper agent but not research. The countdown follows the agent and not
// the flag: paper without flag or project still counts down.
INSTANTIATE_TEST_SUITE_P(
    Chat, ChatRoomChecks,
    ::testing::Values(
        Check{"FreeChatPostsAtOnce", "free", AgentTypes::chat, true, true, Outcome::posted},
        Check{"NoPlanChatPostsAtOnce", std::nullopt, AgentTypes::chat, true, true, Outcome::posted},
        Check{"FreeSearchAsksForPro", "free", AgentTypes::search, true, true, Outcome::upgrade},
        Check{"FreeResearchAsksForPro", "free", AgentTypes::research, true, true, Outcome::upgrade},
        Check{"NoPlanPaperAsksForPro", std::nullopt, AgentTypes::paper, true, true, Outcome::upgrade},
        Check{"ProSearchPostsAtOnce", "pro", AgentTypes::search, true, true, Outcome::posted},
        Check{"ProResearchCountsDown", "pro", AgentTypes::research, true, true, Outcome::countdown},
        Check{"MaxPaperCountsDown", "max", AgentTypes::paper, true, true, Outcome::countdown},
        Check{"MaxPaperWithoutProjectAsksForOne", "max", AgentTypes::paper, true, false, Outcome::project},
        Check{"ProResearchWithoutProjectCountsDown", "pro", AgentTypes::research, true, false, Outcome::countdown},
        Check{"FreeSearchWithoutTheRouteFlagPostsAtOnce", "free", AgentTypes::search, false, true, Outcome::posted},
        Check{"FreePaperWithoutTheRouteFlagOrProjectCountsDown", "free", AgentTypes::paper, false, false,
              Outcome::countdown},
        Check{"APersonsConversationPostsAtOnce", "free", std::nullopt, false, false, Outcome::posted},
        Check{"APersonsConversationUnderTheRouteFlagAsksForPro", "free", std::nullopt, true, true, Outcome::upgrade}),
    [](const auto& info) { return std::string(info.param.what); });

// --- the post as the server received it

TEST_F(ChatRoomSendingTest, APaperActionWithTheChatAgentPostsAtOnceWithThePaperAgent)
{
    // With the max plan and a project neither check can stop the paper agent, so only the switch
    // from chat to it is under test.
    prepare("max", true);
    openReady({.isBot = true});
    ASSERT_EQ(state().selectedAgent()->slug, QStringLiteral("chat"));
    // Before the configuration arrives the context names the empty model.
    ASSERT_TRUE(state().sendMessage({.message = QStringLiteral("Summarize the selected papers"),
                                     .actionType = PaperActionTypes::summarize,
                                     .paperIds = std::vector<qint64>{11, 12}}));
    // At once: the answer, which may come any moment now, returns the composer to its default agent.
    EXPECT_EQ(state().selectedAgent()->slug, QStringLiteral("nerith"));
    ASSERT_TRUE(waitUntil([this] { return posts.size() == 1; }));
    const standin::Json& data = posts[0]["post_data"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : data.items()) {
        keys.push_back(key);
    }
    // Compares the order as well as the names, so a key that is added, dropped or moved fails
    // here.
    EXPECT_EQ(keys, (std::vector<std::string>{"body", "message_type", "subtype_xmlid", "parent_id", "attachment_ids",
                                              "agent_type_id", "action_type", "selected_article_ids", "temp_message_id",
                                              "resend_message_id"}));
    // The paper agent is posted although chat was selected at the time of the send. Selecting the
    // paper agent first would have started the countdown, as the MaxPaperCountsDown row shows.
    EXPECT_EQ(data["agent_type_id"], agentId(QStringLiteral("nerith")));
    EXPECT_EQ(data["action_type"], "summarize");
    EXPECT_EQ(data["selected_article_ids"], standin::Json::array({11, 12}));
    EXPECT_TRUE(data["temp_message_id"].is_number_integer());
    // A first send carries the key with null instead of leaving it out; only a resend puts an id
    // here.
    EXPECT_EQ(data["resend_message_id"], nullptr);
    EXPECT_EQ(data["attachment_ids"], standin::Json::array());
    EXPECT_TRUE(posts[0]["context"].contains("model"));
    EXPECT_EQ(posts[0]["context"]["report_type"], "research_report");
}

TEST_F(ChatRoomSendingTest, TheContextNamesTheEmptyModelUntilTheConfigurationArrives)
{
    // Every record read held back (the configuration among them): the screen keeps the default one.
    auto gate = std::make_shared<standin::ReplyGate>();
    // Holds up to 20 replies on the record route. The post uses a route of its own, so it can
    // still arrive while the gate is shut.
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/dataset/call_kw"), standin::Delivery::heldBy(gate), 20);
    // Opened directly, because openReady() first waits for the configuration to load, and that is
    // what must be absent here.
    page = bed.open(window, {.uuid = bed.uuidOf(bed.directChannelWithOther())});
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(waitUntil([this] {
        return state().channel() && state().pagingController().status() != PagingStatus::loadingFirstPage && state().currentUser();
    }));
    // Guards the premise: had the configuration slipped through, the model check below would prove
    // nothing.
    ASSERT_EQ(state().chatConfig(), ChatConfig::getDefault());
    ASSERT_TRUE(state().sendMessage({.message = QStringLiteral("Hello"), .attachments = std::vector<Attachment>{}}));
    ASSERT_TRUE(waitUntil([this] { return posts.size() == 1; }));
    EXPECT_EQ(posts[0]["context"]["model"], ":");
    // Releases the held replies before the fixture is torn down.
    gate->open();
}

// --- the countdown

TEST_F(ChatRoomSendingTest, TheCountdownRunsFiveToOneAndPostsOnceUnderTheIdShown)
{
    prepare("pro", true);
    openReady({.isBot = true, .selectedAgentType = AgentTypes::research});
    ASSERT_TRUE(state().sendMessage({.message = QStringLiteral("Write a report on sleep"), .attachments = std::vector<Attachment>{}}));
    const qint64 shown = items().front().id;
    EXPECT_EQ(state().countdownMessageId(), shown);
    // Starts with the value shown before the first tick. Four ticks then add 4, 3, 2 and 1; the
    // fifth ends the countdown, so no 0 is recorded.
    std::vector<int> seen{state().countdownSeconds()};
    // Also stops as soon as a post arrives, so a post sent too early leaves the list short and
    // fails the comparison.
    while (bed.countdownTimer->running && posts.empty()) {
        EXPECT_EQ(*bed.countdownTimer->running, 1000ms);
        bed.countdownTimer->fire();
        if (state().isCountingDown()) {
            seen.push_back(state().countdownSeconds());
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_FALSE(state().isCountingDown());
    ASSERT_TRUE(waitUntil([this] { return posts.size() == 1; }));
    EXPECT_EQ(posts[0]["post_data"]["temp_message_id"], shown);
    // The server's message takes the place of the one shown, and the agent is chat again.
    ASSERT_TRUE(waitUntil([&] { return items().front().id != shown; }));
    // The status stays filed under the temporary id even though the item in the list now has the
    // server's id.
    EXPECT_EQ(state().messageStatuses().at(shown), MessageStatus::sent);
    EXPECT_EQ(state().selectedAgent()->slug, QStringLiteral("chat"));
    QCoreApplication::processEvents();
    // Counted again after the answer has been handled, to catch a second post that the first wait
    // would have missed.
    EXPECT_EQ(posts.size(), 1u);
}

TEST_F(ChatRoomSendingTest, StopRemovesTheWaitingMessageAndPutsItsTextBack)
{
    prepare("pro", true);
    openReady({.isBot = true, .selectedAgentType = AgentTypes::research});
    const int listed = int(items().size());
    ASSERT_TRUE(state().sendMessage({.message = QStringLiteral("Compare two sleep studies"), .attachments = std::vector<Attachment>{}}));
    // One tick, so that Stop comes in the middle of the countdown, at 4, and not before it has
    // moved.
    bed.countdownTimer->fire();
    state().stopCountDown();
    EXPECT_EQ(int(items().size()), listed);
    EXPECT_FALSE(state().isCountingDown());
    EXPECT_FALSE(state().isProcessing());
    EXPECT_FALSE(state().countdownMessageId());
    EXPECT_EQ(state().textDocument().toPlainText(), QStringLiteral("Compare two sleep studies"));
    EXPECT_FALSE(bed.countdownTimer->running);
    QCoreApplication::processEvents();
    EXPECT_TRUE(posts.empty());
}

TEST_F(ChatRoomSendingTest, LeavingDuringTheCountdownPostsNothing)
{
    prepare("pro", true);
    openReady({.isBot = true, .selectedAgentType = AgentTypes::research});
    ASSERT_TRUE(state().sendMessage({.message = QStringLiteral("A report, please"), .attachments = std::vector<Attachment>{}}));
    // A QPointer turns null when its object is destroyed, so the check below shows that the timer
    // went with the page and cannot fire later.
    QPointer<ManualTimer> timer = bed.countdownTimer;
    delete page;
    // Cleared at once, since state() and items() go through this pointer; neither may be called
    // for the rest of this test.
    page = nullptr;
    EXPECT_FALSE(timer);
    QCoreApplication::processEvents();
    EXPECT_TRUE(posts.empty());
}

// The agent selected at the time of the send decides about the wait, and the action decides which
// agent is posted. Research therefore counts down, yet the post names the paper agent; with chat
// selected the same kind of action goes out at once.
TEST_F(ChatRoomSendingTest, APaperActionWithTheResearchAgentWaitsForTheCountdown)
{
    prepare("max", true);
    openReady({.isBot = true, .selectedAgentType = AgentTypes::research});
    ASSERT_TRUE(state().sendMessage({.message = QStringLiteral("Analyze the selected papers"),
                                     .actionType = PaperActionTypes::analyze,
                                     .paperIds = std::vector<qint64>{21}}));
    EXPECT_TRUE(state().isCountingDown());
    // Ticks until fire() returns false, which ends the countdown without checking its seconds.
    while (bed.countdownTimer->fire()) {
    }
    ASSERT_TRUE(waitUntil([this] { return posts.size() == 1; }));
    EXPECT_EQ(posts[0]["post_data"]["action_type"], "analyze");
    EXPECT_EQ(posts[0]["post_data"]["agent_type_id"], agentId(QStringLiteral("nerith")));
}

// --- failures, retries and refusals

TEST_F(ChatRoomSendingTest, AFailedPostIsMarkedFailedAndRetrySendsItAgain)
{
    prepare("pro", true);
    openReady({.isBot = true});
    // Fails just the next post, so the retry further down reaches the server normally.
    bed.standin.server().routes().failNext("mail/message/post", 1);
    ASSERT_TRUE(state().sendMessage({.message = QStringLiteral("First try"), .attachments = std::vector<Attachment>{}}));
    const qint64 failed = items().front().id;
    ASSERT_TRUE(waitUntil([&] { return state().messageStatuses().at(failed) == MessageStatus::failed; }));
    EXPECT_FALSE(state().isProcessing());
    // The failed message keeps its place and its temporary id, which is the handle resendMessage()
    // needs.
    EXPECT_EQ(items().front().id, failed);

    state().resendMessage(failed);
    // The old entry and its status are gone as soon as the resend is accepted, before any answer,
    // so the message is not listed twice.
    EXPECT_EQ(state().pagingController().indexOf(Json(failed)), -1);
    EXPECT_FALSE(state().messageStatuses().contains(failed));
    ASSERT_TRUE(waitUntil([this] { return posts.size() == 1; }));
    // The old id travels as the resend id while the message gets a fresh temporary id, so the two
    // fields must differ.
    EXPECT_EQ(posts[0]["post_data"]["resend_message_id"], failed);
    EXPECT_EQ(posts[0]["post_data"]["body"], "First try");
    EXPECT_NE(posts[0]["post_data"]["temp_message_id"], failed);
}

TEST_F(ChatRoomSendingTest, ARefusedResendKeepsTheFailedMessageAndItsRetry)
{
    prepare("pro", true);
    // Search needs a paid plan but has no countdown, so it can fail at once and later be refused.
    openReady({.isBot = true, .selectedAgentType = AgentTypes::search});
    bed.standin.server().routes().failNext("mail/message/post", 1);
    ASSERT_TRUE(state().sendMessage({.message = QStringLiteral("Search this"), .attachments = std::vector<Attachment>{}}));
    const qint64 failed = items().front().id;
    ASSERT_TRUE(waitUntil([&] { return state().messageStatuses().at(failed) == MessageStatus::failed; }));
    // The plan ends meanwhile: the resend is refused by the agent check.
    standin::changePlan(bed.standin.server().records(), bed.standin.server().bus(), bed.partnerId, "free");
    // The refusal under test is the screen's own, so the screen must have learned of the new plan
    // before the resend.
    ASSERT_TRUE(waitUntil([this] { return state().package() == QStringLiteral("free"); }));
    state().resendMessage(failed);
    EXPECT_TRUE(sheet("upgradeSheet"));
    // Unlike an accepted resend, a refused one must leave both the item and its failed status, or
    // the person would lose the text and the way to retry.
    EXPECT_EQ(items().front().id, failed);
    EXPECT_EQ(state().messageStatuses().at(failed), MessageStatus::failed);
    QCoreApplication::processEvents();
    // The first post was failed before it could be recorded, so an empty list means that the
    // resend did not go out either.
    EXPECT_TRUE(posts.empty());
}

TEST_F(ChatRoomSendingTest, ARefusedSendReportsItWasNotSentAndShowsNothing)
{
    prepare("free", true);
    openReady({.isBot = true, .selectedAgentType = AgentTypes::search});
    const int listed = int(items().size());
    EXPECT_FALSE(state().sendMessage({.message = QStringLiteral("Find me sources"), .attachments = std::vector<Attachment>{}}));
    EXPECT_EQ(int(items().size()), listed);
    // A refused message gets no status entry, so nothing is left behind under an id that was never
    // shown.
    EXPECT_TRUE(state().messageStatuses().empty());
    EXPECT_EQ(state().selectedAgent()->slug, QStringLiteral("search"));
}

TEST_F(ChatRoomSendingTest, AServerRefusalEndsAsAFailedSend)
{
    // The screen believes the plan is pro; the server knows it is free and refuses the agent.
    prepare("pro", true);
    openReady({.isBot = true, .selectedAgentType = AgentTypes::search});
    standin::RecordStore& records = bed.standin.server().records();
    // The records are removed directly, without changePlan() and the bus it is given, so the
    // screen goes on with the plan it has already read and its own check lets the message through.
    for (const auto& subscription : records.all("research.subscription")) {
        if (subscription["partner_id"] == bed.partnerId) {
            records.unlink("research.subscription", {subscription["id"].get<standin::RecordId>()});
        }
    }
    ASSERT_TRUE(state().sendMessage({.message = QStringLiteral("Search this"), .attachments = std::vector<Attachment>{}}));
    const qint64 shown = items().front().id;
    ASSERT_TRUE(waitUntil([&] { return state().messageStatuses().at(shown) == MessageStatus::failed; }));
    // The post did reach the server this time; the failure is its answer.
    EXPECT_EQ(posts.size(), 1u);
}

TEST_F(ChatRoomSendingTest, TwoSendsInOneMillisecondNeverShareATemporaryId)
{
    auto clock = std::make_shared<ManualClock>();
    // Set before the page is opened, so that the page is built with it. The clock stands still
    // unless moved, which puts both sends in the same millisecond.
    bed.clock = clock;
    prepare("pro", true);
    openReady({.uuid = bed.uuidOf(bed.directChannelWithOther())});
    ASSERT_TRUE(state().sendMessage({.message = QStringLiteral("one"), .attachments = std::vector<Attachment>{}}));
    ASSERT_TRUE(state().sendMessage({.message = QStringLiteral("two"), .attachments = std::vector<Attachment>{}}));
    // The newest is first, so index 1 holds the first message. With the clock at 1000 it gets
    // 1000, and the second, finding that taken, gets 1001. Both are read before the wait, while
    // the temporary ids are still listed.
    EXPECT_EQ(items().at(1).id, clock->currentMillis());
    EXPECT_EQ(items().at(0).id, clock->currentMillis() + 1);
    ASSERT_TRUE(waitUntil([this] { return posts.size() == 2; }));
    EXPECT_NE(posts[0]["post_data"]["temp_message_id"], posts[1]["post_data"]["temp_message_id"]);
}

TEST_F(ChatRoomSendingTest, AfterASendTheAgentFallsBackToChatUnlessSearchWasSelected)
{
    prepare("pro", true);
    openReady({.isBot = true, .selectedAgentType = AgentTypes::search});
    ASSERT_TRUE(state().sendMessage({.message = QStringLiteral("Search"), .attachments = std::vector<Attachment>{}}));
    // There has been one send, so the first status entry is that message's. Waiting for sent
    // matters because the agent could still change when the answer arrives.
    ASSERT_TRUE(waitUntil([this] { return !posts.empty() && state().messageStatuses().begin()->second == MessageStatus::sent; }));
    EXPECT_EQ(state().selectedAgent()->slug, QStringLiteral("search"));
}

TEST_F(ChatRoomSendingTest, TheRoutesRequestIsSentOnceWithTheAgentItNames)
{
    prepare("pro", true);
    // The request travels with the route and the test makes no send of its own, so the post below
    // comes from opening the page.
    openReady({.isBot = true, .selectedAgentType = AgentTypes::search, .message = QStringLiteral("Latest on CRISPR?")});
    ASSERT_TRUE(waitUntil([this] { return posts.size() == 1; }));
    EXPECT_EQ(posts[0]["post_data"]["body"], "Latest on CRISPR?");
    EXPECT_EQ(posts[0]["post_data"]["agent_type_id"], agentId(QStringLiteral("search")));
    // An older page arriving after the answer sends nothing more.
    StateRecorder<ChatState> recorder(*bed.chat);
    // The number of items already listed serves as the offset of the next older page.
    state().getMessages(state().pagingController().itemCount());
    // Success or failure both count as the page having been handled; either way it must not repeat
    // the route's request.
    ASSERT_TRUE(waitUntil([&] { return recorder.count<ChatGetMessagesSuccess>() + recorder.count<ChatGetMessagesFailure>() == 1; }));
    EXPECT_EQ(posts.size(), 1u);
}

TEST_F(ChatRoomSendingTest, ChoosingTheFinderWithoutAProjectOpensItsSheetAndFallsBackToChat)
{
    prepare("pro", false);
    openReady({.isBot = true});
    const auto finder = std::find_if(state().agents().begin(), state().agents().end(),
                                     [](const ChatAgent& agent) { return agent.slug == QStringLiteral("nerith"); });
    ASSERT_NE(finder, state().agents().end());
    // Choosing the agent runs the project check by itself; nothing is sent in this test.
    state().updateAgent(*finder);
    EXPECT_TRUE(sheet("createProjectSheet"));
    // The refused choice does not stay selected, so the next message would go to chat.
    EXPECT_EQ(state().selectedAgent()->slug, QStringLiteral("chat"));
}

} // namespace
} // namespace velmora::test
