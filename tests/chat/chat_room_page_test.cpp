// The conversation screen over the stand-in, with real HTTP and the bus: opening by uuid, by partner and
// as the assistant, paging, the bus notices landing in place (the second demo person posting and
// typing from their own client), a change of conversation with the old one's page late, and a
// channel that cannot be opened.

#include "features/chat/presentation/pages/chat_room_page.h"
#include "features/chat/presentation/pages/chat_date_label.h"

#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_fullscreen_loader.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_try_again.h"
#include "core/common/layout/v_layout.h"
#include "core/route/app_router.h"
#include "dependency_injection/service_locator.h"
#include "bus/bus_hub.h"
#include "accounts/accounts.h"
#include "discuss/discussions.h"
#include "discuss/plan_change.h"
#include "http/reply_gate.h"
#include "records/record_store.h"

#include "async.h"
#include "chat_room_testbed.h"
#include "themed_window.h"

#include "core/common/widgets/v_surface.h"
#include "features/chat/l10n/chat_texts.h"
#include "l10n/l10n_helper.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// Each test gets its own bed, window and page. A test either calls open() and steps in while
// replies are still pending, or calls openLoaded() and starts from a settled conversation. The
// window is declared after the bed, so it is destroyed first, while the server and socket in the
// bed still exist.
class ChatRoomPageTest : public ::testing::Test {
protected:
    // Returns as soon as the window is up, without waiting for the channel or its messages, so a
    // test can still hold or count requests. EXPECT is used because gtest's ASSERT macros cannot
    // appear in a function that returns a value.
    ChatRoomPage* open(ChatRoomArguments arguments)
    {
        page = bed.open(window, std::move(arguments));
        EXPECT_TRUE(window.showReady());
        return page;
    }

    // Opened, its first page in, and the bus up: what the person sees once the conversation shows.
    ChatRoomPage* openLoaded(ChatRoomArguments arguments)
    {
        open(std::move(arguments));
        EXPECT_TRUE(waitUntil([this] { return loaded(); })) << "the conversation never showed";
        // Showing the page does not depend on the bus connection, so it is awaited separately.
        // Without it a test could push a notice while nobody is connected, and push() requires at
        // least one receiver.
        EXPECT_TRUE(waitUntil([this] { return bed.standin.server().bus().connectionCount(bed.partnerId) > 0; }));
        return page;
    }

    // The channel is tested first, then the visible list, then the paging status. Any status other
    // than loadingFirstPage passes, so a conversation with more pages to come and one that has
    // already ended both count as loaded.
    bool loaded() const
    {
        return page->state().channel() && page->messageList()->isVisible()
            && page->state().pagingController().status() != PagingStatus::loadingFirstPage;
    }

    ChatRoomPageState& state() { return page->state(); }
    // A reference to the controller's live list, newest message at index 0. A test that needs the
    // earlier contents after a change has to copy the list or the message first.
    const QList<Message>& items() { return state().pagingController().items(); }
    standin::Discussions& discussions() { return bed.standin.server().discussions(); }

    int requestsTo(const char* route) const { return bed.requestsTo(QLatin1String(route)); }

    // Pushes the notices to the person as one frame and waits until the state has heard the frame.
    void push(const std::vector<standin::BusMessage>& notices)
    {
        // The spy must exist before the push, since a state change emitted before it is attached
        // would go uncounted and the wait would time out. A failed ASSERT in here leaves this
        // helper, not the calling test.
        QSignalSpy frames(bed.socket.get(), &StateNotifier::stateChanged);
        ASSERT_GT(bed.standin.pushNotifications(bed.partnerId, notices), 0);
        ASSERT_TRUE(waitUntil([&] { return frames.count() > 0; }));
    }

    // Needs a non-empty list, because front() on an empty one is undefined.
    qint64 idOfNewest() { return items().front().id; }

    ChatRoomTestbed bed;
    ThemedWindow window;
    // Not owned here, and null until open() has run, so loaded() and state() may only be called
    // after it.
    ChatRoomPage* page = nullptr;
};

// --- opening

struct Opening {
    const char* what;
    // Both members are functions because the parameters are built before any fixture exists. Each
    // is called inside the test body with that test's own bed, where accounts and channel ids can
    // be looked up.
    std::function<ChatRoomArguments(ChatRoomTestbed&)> arguments;
    std::function<bool(const ChatChannel&, ChatRoomTestbed&)> isTheChannel;
};

// gtest finds this by argument-dependent lookup and prints the case's name in its output instead
// of the raw bytes of the struct.
void PrintTo(const Opening& opening, std::ostream* out)
{
    *out << opening.what;
}

class ChatRoomOpening : public ChatRoomPageTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(ChatRoomOpening, ShowsTheChannelsMessagesNewestFirst)
{
    openLoaded(GetParam().arguments(bed));
    // An ASSERT, because the next line dereferences the channel.
    ASSERT_TRUE(state().channel());
    EXPECT_TRUE(GetParam().isTheChannel(*state().channel(), bed));
    EXPECT_FALSE(state().isLoading());
    EXPECT_FALSE(page->loader()->isVisible());
    // Each id must be strictly below the one before it, which rules out duplicates as well as
    // wrong order. A list of zero or one message passes, as a freshly created chat may have.
    for (int i = 1; i < items().size(); ++i) {
        EXPECT_GT(items()[i - 1].id, items()[i].id) << "not newest first at " << i;
    }
    // The socket must have been told which conversation is on screen, and it has to be the one the
    // state resolved, whichever way it was opened.
    EXPECT_EQ(bed.socket->activeChannelId(), state().channel()->id);
}

INSTANTIATE_TEST_SUITE_P(
    Chat, ChatRoomOpening,
    ::testing::Values(
        Opening{"ByUuid",
                [](ChatRoomTestbed& b) { return ChatRoomArguments{.uuid = b.uuidOf(b.directChannelWithOther())}; },
                [](const ChatChannel& c, ChatRoomTestbed& b) { return c.id == b.directChannelWithOther(); }},
        Opening{"ByPartnerCreatingTheDirectChat",
                [](ChatRoomTestbed& b) {
                    // The account is made just before the page opens, so no earlier conversation
                    // with this partner can satisfy the case.
                    const standin::AccountIds newcomer = b.standin.server().accounts().create(
                        {"ines.duarte@velmora.test", "Inês Duarte", "newcomer-Pass-2024", true, std::nullopt});
                    return ChatRoomArguments{.partnerId = newcomer.partnerId, .forceRemoteFetch = true};
                },
                [](const ChatChannel& c, ChatRoomTestbed& b) {
                    // Evaluated after the page has loaded: the server is asked for the direct chat
                    // of the same two partners, and its id must be the one the page shows. The
                    // null check comes first because the result is dereferenced next.
                    const auto created = b.standin.server().discussions().directChat(b.partnerId, b.partnerNamed("Inês Duarte"));
                    return created && c.id == created->at("id").get<qint64>() && c.channelType == QStringLiteral("chat")
                        && c.members.size() == 2;
                }},
        Opening{"AsTheAssistant", [](ChatRoomTestbed&) { return ChatRoomArguments{.isBot = true}; },
                [](const ChatChannel& c, ChatRoomTestbed& b) { return c.isBot && c.id == b.botChannel(); }}));

TEST_F(ChatRoomPageTest, AsksForTheChannelOnceAndItsAgentsAsTheAssistant)
{
    openLoaded({.isBot = true, .selectedAgentType = AgentTypes::search});
    EXPECT_EQ(requestsTo("discuss/channel/fetch"), 1);
    // The agents are not part of what openLoaded() waits for, so the selection gets its own wait.
    // The requested agent type has to end up as the agent whose slug is "search".
    ASSERT_TRUE(waitUntil([this] { return state().selectedAgent().has_value(); }));
    EXPECT_EQ(state().selectedAgent()->slug, QStringLiteral("search"));
    EXPECT_TRUE(waitUntil([this] { return !state().llms().empty(); }));
}

TEST_F(ChatRoomPageTest, AFirstPageOf45IsNotTheLastAndAnEmptyOlderPageEndsTheList)
{
    const qint64 direct = bed.directChannelWithOther();
    // The arithmetic below rests on this count: 30 messages already there plus 15 late ones give
    // the 45 expected later.
    ASSERT_EQ(discussions().messageCount(direct), 30);
    // The channel is read while the other person posts 15 more: the page around its last message as
    // read holds 30 older and the 15 newer.
    auto gate = std::make_shared<standin::ReplyGate>();
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/discuss/channel/fetch"), standin::Delivery::heldBy(gate));
    open({.uuid = bed.uuidOf(direct), .forceRemoteFetch = true});
    // The posts must not start before the server has received the fetch, or the channel would be
    // read with some of them already in it and the page would no longer split into 30 and 15.
    ASSERT_TRUE(waitUntil([this] { return requestsTo("discuss/channel/fetch") == 1; }));
    for (int i = 0; i < 15; ++i) {
        bed.postAsOther(direct, QStringLiteral("late %1").arg(i));
    }
    gate->open();
    ASSERT_TRUE(waitUntil([this] { return state().pagingController().itemCount() == 45; }));
    // A full first page leaves the list open for more, even though nothing older exists. Only the
    // next, empty answer can settle that.
    EXPECT_EQ(state().pagingController().status(), PagingStatus::ongoing);
    // Scrolled up to the oldest, the list asks for the page before it; it comes back empty and ends the list.
    QScrollBar* bar = page->messageList()->listView()->verticalScrollBar();
    bar->setValue(bar->minimum());
    ASSERT_TRUE(waitUntil([this] { return state().pagingController().status() == PagingStatus::completed; }));
    EXPECT_EQ(state().pagingController().itemCount(), 45);
    // The empty page adds nothing, so the key stays level with the 45 items loaded.
    EXPECT_EQ(state().pageKey(), 45);
}

// --- the bus

TEST_F(ChatRoomPageTest, APushedMessageShowsOnceEvenWhenItsBatchComesTwice)
{
    const qint64 direct = bed.directChannelWithOther();
    openLoaded({.uuid = bed.uuidOf(direct)});
    const int before = state().pagingController().itemCount();
    const qint64 posted = bed.postAsOther(direct, QStringLiteral("Did you see the new draft?"));
    // This is the first arrival, through the server's own notice. The two pushes below repeat the
    // same message, so the list is offered it three times and may grow by one.
    ASSERT_TRUE(waitUntil([&] { return idOfNewest() == posted; }));
    const auto message = discussions().message(posted);
    ASSERT_TRUE(message);
    // The payload is built as seen by the person at the screen, since what the store returns
    // depends on the caller passed in.
    standin::Caller viewer;
    viewer.partnerId = bed.partnerId;
    const standin::Json batch{{"id", direct}, {"data", discussions().store(viewer, {}, {*message})}};
    push({{"discuss.channel/new_message", batch}});
    push({{"discuss.channel/new_message", batch}});
    EXPECT_EQ(state().pagingController().itemCount(), before + 1);
    // Looked up by id rather than by position, which shows the controller's index still leads to
    // the front after the repeats.
    EXPECT_EQ(state().pagingController().indexOf(Json(posted)), 0);
}

TEST_F(ChatRoomPageTest, OnesOwnMessageAndAnotherChannelsNeverShow)
{
    const qint64 direct = bed.directChannelWithOther();
    openLoaded({.uuid = bed.uuidOf(direct)});
    const int before = state().pagingController().itemCount();
    const standin::Json mine = discussions().post(direct, bed.partnerId, {{"body", "<p>mine</p>"}, {"message_type", "comment"}});
    // Zero means not found. The assertion after the loop stops the test there, so a renamed group
    // cannot turn the second notice into one for no channel at all.
    qint64 groupId = 0;
    for (const standin::Json& channel : discussions().channelsOf(bed.partnerId)) {
        if (channel["name"] == "Research Methods Circle") {
            groupId = channel["id"];
        }
    }
    ASSERT_NE(groupId, 0);
    const standin::Json elsewhere =
        discussions().post(groupId, bed.partnerNamed("Chloé Bernard"), {{"body", "<p>elsewhere</p>"}, {"message_type", "comment"}});
    standin::Caller viewer;
    viewer.partnerId = bed.partnerId;
    // Both notices travel in one frame, so a single wait covers them and the count below is read
    // after both have been handled. The first has the right channel but the person's own author,
    // the second another author but the wrong channel.
    push({{"discuss.channel/new_message", {{"id", direct}, {"data", discussions().store(viewer, {}, {mine})}}},
          {"discuss.channel/new_message", {{"id", groupId}, {"data", discussions().store(viewer, {}, {elsewhere})}}}});
    EXPECT_EQ(state().pagingController().itemCount(), before);
}

TEST_F(ChatRoomPageTest, AReplyShowsWithTheMessageItAnswers)
{
    const qint64 direct = bed.directChannelWithOther();
    openLoaded({.uuid = bed.uuidOf(direct)});
    // The id is copied before the reply arrives, because the new message moves this one from index
    // 3 to index 4.
    const qint64 answered = items().at(3).id;
    const qint64 reply = bed.postAsOther(direct, QStringLiteral("About that:"), answered);
    ASSERT_TRUE(waitUntil([&] { return idOfNewest() == reply; }));
    ASSERT_TRUE(items().front().parentMessage);
    EXPECT_EQ(items().front().parentMessage->id, answered);
}

TEST_F(ChatRoomPageTest, TypingClearsFiveSecondsAfterTheLastNoticeAndAtOnceWithANewMessage)
{
    const qint64 direct = bed.directChannelWithOther();
    openLoaded({.uuid = bed.uuidOf(direct)});
    const qint64 other = bed.other().partnerId;
    // Sends the notice from the other person's client and waits for it to arrive over the bus. It
    // returns the result instead of asserting, so the caller can stop the test.
    const auto typing = [&] {
        await(bed.other().chat->notifyTyping(direct, true));
        return waitUntil([&] { return state().typingMembers().size() == 1; });
    };
    ASSERT_TRUE(typing());
    EXPECT_EQ(state().typingMembers().front().id, other);
    // The timer is driven by hand: running holds the requested delay while it is armed and is
    // empty otherwise, and fire() stands for the delay having passed. The five seconds are checked
    // as a value and never waited for.
    ASSERT_TRUE(bed.typingTimer->running);
    EXPECT_EQ(*bed.typingTimer->running, 5000ms);
    bed.typingTimer->fire();
    EXPECT_TRUE(state().typingMembers().empty());

    ASSERT_TRUE(typing());
    const qint64 posted = bed.postAsOther(direct, QStringLiteral("done typing"));
    ASSERT_TRUE(waitUntil([&] { return idOfNewest() == posted; }));
    EXPECT_TRUE(state().typingMembers().empty());
    // The message must also disarm the timer, not just clear the names, so no later timeout is
    // left pending.
    EXPECT_FALSE(bed.typingTimer->running);
}

TEST_F(ChatRoomPageTest, PresenceChangesTheOtherMemberOnlyAndOnlyTheirPresenceIsSubscribed)
{
    const qint64 direct = bed.directChannelWithOther();
    const qint64 other = bed.other().partnerId;
    // Attached before the page opens, so that subscriptions sent while connecting are recorded
    // too.
    QSignalSpy frames(&bed.standin.server().bus(), &standin::BusHub::frameReceived);
    openLoaded({.uuid = bed.uuidOf(direct)});
    ASSERT_TRUE(state().otherMember());
    EXPECT_EQ(state().otherMember()->id, other);
    const std::string presence = "odoo-presence-res.partner_" + std::to_string(other);
    ASSERT_TRUE(waitUntil([&] { return bed.standin.server().bus().subscribedChannels(bed.partnerId).contains(presence); }));
    // Every "subscribe" frame the person's client sent names that presence alone: no points channel.
    int subscribes = 0;
    for (const QList<QVariant>& frame : frames) {
        // The hub reports frames from every client, so the sender is compared first. The arguments
        // are the partner id, the event name and the JSON payload.
        if (frame.at(0).toLongLong() == bed.partnerId && frame.at(1).toString() == QStringLiteral("subscribe")) {
            ++subscribes;
            const standin::Json data = standin::Json::parse(frame.at(2).toByteArray().toStdString());
            const standin::Json channels = data.at("channels");
            // An empty channel list is accepted, as a subscription may go out before the other
            // member is known. Anything besides that one presence fails and is printed.
            EXPECT_TRUE(channels.empty() || channels == standin::Json::array({presence})) << channels.dump();
        }
    }
    EXPECT_GT(subscribes, 0);

    // The other person comes online from their own client.
    bed.other(true);
    ASSERT_TRUE(waitUntil([&] { return state().otherMember()->imStatus == QStringLiteral("online"); }));
    // Another partner's presence is not theirs.
    push({{"bus.bus/im_status_updated",
           {{"partner_id", bed.partnerNamed("Chloé Bernard")}, {"im_status", "away"}, {"presence_status", "away"}}}});
    // Chloé's "away" has been handled by now because push() waited for the frame, so a status
    // still "online" means the notice was ignored, not late.
    EXPECT_EQ(state().otherMember()->imStatus, QStringLiteral("online"));
}

TEST_F(ChatRoomPageTest, PointsAndPlanFollowTheBus)
{
    openLoaded({.isBot = true});
    push({{"research/points_update", {{"points", 41.5}}}});
    // 41.5 is exact in binary floating point, so comparing with == is sound.
    EXPECT_EQ(state().points(), 41.5);
    standin::changePlan(bed.standin.server().records(), bed.standin.server().bus(), bed.partnerId, "max");
    // The plan change is announced by the server itself rather than through push(), so its arrival
    // has to be awaited.
    ASSERT_TRUE(waitUntil([this] { return state().package() == QStringLiteral("max"); }));
}

TEST_F(ChatRoomPageTest, AStateUpdateReachesTheMessageOfItsTemporaryId)
{
    openLoaded({.isBot = true});
    // A copy, so the id compared at the end is the one from before the update.
    const Message target = items().at(2);
    // With message_id null, the temporary id is the only thing that can lead to the message. The
    // state must change while the id stays as it was.
    push({{"mail.record/update_state", {{"message_id", nullptr}, {"temp_message_id", target.id}, {"status", "failed"}}}});
    EXPECT_EQ(items().at(2).state, QStringLiteral("failed"));
    EXPECT_EQ(items().at(2).id, target.id);
}

TEST_F(ChatRoomPageTest, TheAssistantsWorkFollowsThisChannelOnly)
{
    openLoaded({.isBot = true});
    const qint64 bot = state().channel()->id;
    // Adding 1000 to the channel's id gives an id that differs from it, so this notice must leave
    // the processing flag down. The same notice with the real id then raises it.
    push({{"research/logs", {{"type", "logs"}, {"output", "starting"}, {"channel_id", bot + 1000}}}});
    EXPECT_FALSE(state().isProcessing());
    push({{"research/logs", {{"type", "logs"}, {"output", "starting"}, {"channel_id", bot}}}});
    EXPECT_TRUE(state().isProcessing());
    // A message of another channel moving on leaves the work shown.
    push({{"mail.record/insert", {{"mail.message", standin::Json::array({{{"id", 999999}, {"state", "done"}, {"res_id", bot + 1000}}})}}}});
    EXPECT_TRUE(state().isProcessing());
    // This channel's own answer done ends it.
    const qint64 newest = idOfNewest();
    // No res_id is given here, so the record can be tied to this conversation only through the id
    // of a message already in the list.
    push({{"mail.record/insert", {{"mail.message", standin::Json::array({{{"id", newest}, {"state", "done"}}})}}}});
    EXPECT_FALSE(state().isProcessing());
    EXPECT_EQ(items().front().state, QStringLiteral("done"));
}

TEST_F(ChatRoomPageTest, AMistypedNoticeIsSkippedAndTheRestOfItsFrameApplies)
{
    openLoaded({.isBot = true});
    const Message target = items().at(1);
    // Good and bad notices alternate: points as text, a valid package, a numeric status, then a
    // valid status for the same message. A handler that gave up on the frame at the first bad one
    // would leave both the package and the state unchanged.
    push({{"research/points_update", {{"points", "many"}}},
          {"research/package_update", {{"package", "pro"}}},
          {"mail.record/update_state", {{"message_id", target.id}, {"status", 7}}},
          {"mail.record/update_state", {{"message_id", target.id}, {"status", "failed"}}}});
    // Points were never set before this frame, so the skipped notice must leave them empty, not
    // zero.
    EXPECT_FALSE(state().points().has_value());
    EXPECT_EQ(state().package(), QStringLiteral("pro"));
    EXPECT_EQ(items().at(1).state, QStringLiteral("failed"));
}

// --- the sticky header

TEST_F(ChatRoomPageTest, TheStickyHeaderShowsTheDayCrossingTheLineAndHidesAfterTheLastScroll)
{
    openLoaded({.isBot = true});
    const auto& texts = l10n(page).chat();
    // The seeded conversation runs over six days up to an hour or two ago: the newest row's day is
    // today or, shortly after midnight, yesterday; the oldest is days before.
    const int oldest = state().pagingController().itemCount() - 1;
    ASSERT_FALSE(items().front().writeDate.isEmpty());
    const QString newestDay = getDateLabel(items().front().writeDate, QDateTime::currentDateTime(), texts);
    ASSERT_FALSE(newestDay.isEmpty());
    // Whatever the list's own first layout reported has hidden again.
    if (bed.stickyHeaderTimer->running) {
        bed.stickyHeaderTimer->fire();
    }
    // The first layout may already have set a label. The step in which no row crosses the line
    // must leave that label alone, whatever it is.
    const QString before = state().stickyDateLabel();
    using Rows = std::vector<ChatRoomPageState::RowTop>;
    struct Step {
        const char* what;
        Rows rows;
        bool shown;
        QString label;
    };
    // Each row is an index and the position of its top edge. The steps run in order on one state,
    // so the third starts with the header already showing. Tops of 400 and 250 leave it hidden,
    // while 60 and -40 bring it up with the newest day.
    const Step steps[] = {
        {"no row above the line", Rows{{0, 400}, {1, 250}}, false, before},
        {"the newest row crosses it", Rows{{0, 60}, {1, -40}}, true, newestDay},
        {"kept while scrolling", Rows{{0, 90}, {1, -10}}, true, newestDay},
    };
    for (const Step& step : steps) {
        state().updateStickyHeader(step.rows, texts);
        EXPECT_EQ(state().showStickyHeader(), step.shown) << step.what;
        EXPECT_EQ(state().stickyDateLabel(), step.label) << step.what;
        // Every scroll arms the hide timer again with the full 1500 ms, including the first step,
        // where nothing is shown.
        ASSERT_TRUE(bed.stickyHeaderTimer->running) << step.what;
        EXPECT_EQ(*bed.stickyHeaderTimer->running, 1500ms) << step.what;
    }
    EXPECT_TRUE(page->stickyHeader()->isVisible());
    bed.stickyHeaderTimer->fire();
    EXPECT_FALSE(state().showStickyHeader());
    EXPECT_FALSE(page->stickyHeader()->isVisible());
    // Hiding keeps the label; only the visibility flag and the widget change.
    EXPECT_EQ(state().stickyDateLabel(), newestDay);

    // An older day shows at once with its own label.
    state().updateStickyHeader(Rows{{oldest, 20}}, texts);
    EXPECT_TRUE(state().showStickyHeader());
    EXPECT_NE(state().stickyDateLabel(), newestDay);
    EXPECT_FALSE(state().stickyDateLabel().isEmpty());
}

// --- a change of conversation, and a failed one

TEST_F(ChatRoomPageTest, SwitchingConversationIgnoresTheOldOnesLatePage)
{
    const qint64 direct = bed.directChannelWithOther();
    auto gate = std::make_shared<standin::ReplyGate>();
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/discuss/channel/messages"), standin::Delivery::heldBy(gate));
    open({.uuid = bed.uuidOf(direct)});
    // The held delivery applies to the next request on this route. The direct chat's request has
    // to take it before the switch, otherwise the assistant's own page could be the one held back.
    ASSERT_TRUE(waitUntil([this] { return requestsTo("discuss/channel/messages") == 1; }));
    page->setArguments({.isBot = true});
    // Checked without a wait: the old list is emptied within setArguments(), before any reply for
    // the new conversation can arrive.
    EXPECT_EQ(state().pagingController().itemCount(), 0);
    ASSERT_TRUE(waitUntil([this] { return loaded() && state().channel()->isBot; }));
    // A copy taken before the gate opens, giving the size to compare with once the late page has
    // landed.
    const QList<Message> botPage = items();
    gate->open();
    // The old channel's page lands in ChatBloc and nowhere here.
    ASSERT_TRUE(waitUntil([this] { return dynamic_cast<const ChatGetMessagesSuccess*>(bed.chat->state().get())
                                          && static_cast<const ChatGetMessagesSuccess*>(bed.chat->state().get())->channelId
                                                 != state().channel()->id; }));
    EXPECT_EQ(items().size(), botPage.size());
    // Equal size alone would miss an exchange of messages, so each one must also belong to the
    // channel now open.
    for (const Message& message : items()) {
        EXPECT_EQ(message.resId, state().channel()->id);
    }
}

TEST_F(ChatRoomPageTest, AFailedOpeningOffersRetry)
{
    // Just one failure is queued, so the retry reaches a working route.
    bed.standin.server().routes().failNext("discuss/channel/fetch", 1);
    open({.forceRemoteFetch = true, .isBot = true});
    ASSERT_TRUE(waitUntil([this] { return page->errorView()->isVisible(); }));
    EXPECT_FALSE(page->loader()->isVisible());
    QTest::mouseClick(page->errorView()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return loaded(); }));
    // One failed request and one from the button. A higher count would mean the page had also
    // retried by itself.
    EXPECT_EQ(requestsTo("discuss/channel/fetch"), 2);
}

// Through the real router, as the home tab's cards and the drawer reach it.
class ChatRoomRoute : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.column->setContentsMargins(0, 0, 0, 0);
        window.column->addWidget(router.rootNavigator(), 1);
        ASSERT_TRUE(window.showReady());
    }

    // Takes the route's raw argument map, finishes the transition at once and runs pending events,
    // so the page is in place on return. The result is null if the route never built a page.
    ChatRoomPage* push(ArgumentMap arguments)
    {
        [[maybe_unused]] auto pushed = router.push(QStringLiteral("/chat-room"), std::move(arguments));
        router.rootNavigator()->finishTransition();
        QCoreApplication::processEvents();
        return page;
    }

    ChatRoomTestbed bed;
    // A QPointer turns null when the page is destroyed, which is how a test sees that navigating
    // back really deleted it.
    QPointer<ChatRoomPage> page;
    ServiceLocator locator;
    AppRouter router{AppRouter::Config{
        .routes = {{QStringLiteral("/home"), rootNavigatorKey,
                    [](const PageRequest&) { return RoutePage{new QWidget}; }},
                   {QStringLiteral("/chat-room"), rootNavigatorKey,
                    [this](const PageRequest& request) {
                        // bed.open() needs a window to build the page in, but this one ends with
                        // the lambda. The page is detached from it first, since a child widget is
                        // deleted with its parent, and is then handed to the route.
                        ThemedWindow scratch;
                        page = bed.open(scratch, ChatRoomArguments::read(request.state));
                        page->setParent(nullptr);
                        return RoutePage{page};
                    }}},
        .redirect = {},
        .tabFrame = {},
        .locator = locator,
        .initialLocation = QStringLiteral("/home"),
    }};
    ThemedWindow window;
};

TEST_F(ChatRoomRoute, SendsTheRoutesRequestOnceAndLeavesWithBack)
{
    bed.standin.server().routes().failNext("discuss/channel/fetch", 1);
    push({{QStringLiteral("is_bot"), true}, {QStringLiteral("force_remote_fetch"), true}});
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([this] { return page->errorView()->isVisible(); }));
    // Building the page through the route must not fetch the channel twice, once for the route and
    // once for the page. The count is read after the failure has shown, before the retry adds the
    // second request.
    EXPECT_EQ(bed.requestsTo(QStringLiteral("discuss/channel/fetch")), 1);
    QTest::mouseClick(page->errorView()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return page->messageList()->isVisible(); }));
    EXPECT_EQ(bed.requestsTo(QStringLiteral("discuss/channel/fetch")), 2);
    EXPECT_TRUE(bed.socket->activeChannelId().has_value());

    // Back from the error view of a second failed conversation leaves it and closes the channel.
    bed.standin.server().routes().failNext("discuss/channel/fetch", 1);
    // Asks for the channel again on the page already open, so the error view appears after a
    // conversation had been active. That leaves an active channel for the back button to clear.
    page->state().getChannel();
    ASSERT_TRUE(waitUntil([this] { return page->errorView()->isVisible(); }));
    QTest::mouseClick(page->errorView()->backButton(), Qt::LeftButton);
    // Waits for the page itself to be gone, as it may outlive the click. The location and the
    // socket are examined only after that.
    ASSERT_TRUE(waitUntil([this] { return !page; }));
    EXPECT_EQ(router.locations(), QStringList{QStringLiteral("/home")});
    EXPECT_FALSE(bed.socket->activeChannelId().has_value());
}

} // namespace
} // namespace velmora::test
