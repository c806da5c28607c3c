// The messages tab over the stand-in: which channels it lists and in what order, the bus moving and
// changing them, the second person typing, failures, the empty account and opening a conversation
// with a click or Enter. Ages are counted in a zone nine hours east of UTC.

#include "core/common/widgets/paged_list_model.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_try_again.h"
#include "core/route/route_arguments.h"
#include "features/chat/presentation/pages/chat_page.h"
#include "features/chat/presentation/widgets/chat_channel_card_rules.h"

#include "async.h"
#include "bus/bus_hub.h"
#include "chat_page_testbed.h"
#include "discuss/discussions.h"
#include "discuss/seed_discussions.h"
#include "http/reply_gate.h"
#include "themed_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

class ChatPageTest : public ::testing::Test {
protected:
    void SetUp() override { window.column->setContentsMargins(0, 0, 0, 0); }

    // Returns null when the page did not open, so callers assert on the result before touching
    // bed.page. The window is shown only if it is still hidden. The check inside is an EXPECT
    // because a fatal ASSERT cannot be used in a function that returns a value.
    ChatPage* openList()
    {
        ChatPage* page = bed.openSettled(window);
        if (page && !window.isVisible()) {
            EXPECT_TRUE(window.showReady());
        }
        return page;
    }

    // A reference to the controller's live list, not a snapshot. Tests that compare before and
    // after copy the ChatChannel first.
    const QList<ChatChannel>& items() const { return bed.page->channels().controller().items(); }
    // Gives the position in the list, with 0 at the top, or -1 for a channel that is not listed.
    int indexOf(qint64 channelId) const { return bed.page->channels().controller().indexOf(Json(channelId)); }
    // Titles in list order, worked out for the signed-in user, so comparing two results shows a
    // changed order as well as an added or missing channel.
    QStringList titles() const
    {
        QStringList shown;
        for (const ChatChannel& channel : items()) {
            shown << channelCardTitle(channel, bed.page->channels().user());
        }
        return shown;
    }
    // What a screen reader reads of the channel's card.
    QString cardText(qint64 channelId) const
    {
        // Item positions and model rows are separate numberings, so the item is mapped with
        // rowOfItem() before the model is asked. The channel must be listed, or indexOf() passes
        // -1 on.
        PagedListView* view = bed.page->list()->listView();
        return view->pagedModel().index(view->pagedModel().rowOfItem(indexOf(channelId))).data(Qt::AccessibleTextRole).toString();
    }
    // The rectangle is in viewport coordinates, as visualRect() gives it, so clicks based on it go
    // to the viewport and not to the view.
    QRect rowRect(int item) const
    {
        PagedListView* view = bed.page->list()->listView();
        return view->visualRect(view->pagedModel().index(view->pagedModel().rowOfItem(item)));
    }
    standin::Discussions& discussions() { return bed.standin.server().discussions(); }
    // Every bus notification the person's client hands out from now on.
    void recordNotifications()
    {
        bed.socket->listenToNotifications(&window, [this](const Json& notification) { heard.push_back(notification); });
    }

    ChatPageTestbed bed;
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(900, 700)};
    // Filled in order of arrival, and only after recordNotifications() was called.
    std::vector<Json> heard;
};

TEST_F(ChatPageTest, ListsConversationsWithPeopleDirectChatsFirst)
{
    ASSERT_NE(openList(), nullptr);
    const qint64 bot = bed.botChannel();
    const auto support = discussions().channelByUuid(standin::kSupportChannelUuid);
    ASSERT_TRUE(support.has_value());
    EXPECT_EQ(indexOf(bot), -1) << "the assistant's channel is reached from the home tab";
    EXPECT_EQ(indexOf(support->at("id").get<qint64>()), -1) << "the support channel stands behind the person's own";
    // The lookup uses the channel's full name on the server, while the listed item is expected to
    // carry only the parent's part of it.
    const qint64 sub = bed.channelNamed("Velmora Support - Amara Ndiaye");
    // Guards the at() below, which must not be given -1.
    ASSERT_GE(indexOf(sub), 0);
    EXPECT_EQ(items().at(indexOf(sub)).name, QStringLiteral("Velmora Support")) << "the sub-channel carries its parent's name";
    EXPECT_EQ(titles().front(), QStringLiteral("Louis Martin")) << "the direct chat first";
    EXPECT_EQ(titles().back(), QStringLiteral("#Thesis Writing Group")) << "the group without messages last";
    EXPECT_TRUE(titles().contains(QStringLiteral("#Research Methods Circle")));
    EXPECT_TRUE(cardText(bed.channelNamed("Thesis Writing Group")).contains(QStringLiteral("No messages yet")));
    EXPECT_FALSE(bed.page->loading());
}

TEST_F(ChatPageTest, ANewMessageMovesItsGroupUpBelowTheDirectChatsAndBecomesItsPreview)
{
    ASSERT_NE(openList(), nullptr);
    recordNotifications();
    const qint64 quiet = bed.channelNamed("Thesis Writing Group");
    const qint64 direct = bed.directChannelWithOther();
    // Starting from the bottom makes the later wait meaningful: with the four conversations the
    // first test finds, the group goes from index 3 to 1.
    ASSERT_EQ(indexOf(quiet), int(items().size()) - 1);
    bed.postAsOther(quiet, QStringLiteral("First draft of chapter 2 is up"));
    ASSERT_TRUE(waitUntil([&] { return indexOf(quiet) == 1; })) << "right below the direct chat";
    EXPECT_EQ(indexOf(direct), 0);
    const QString text = cardText(quiet);
    EXPECT_TRUE(text.contains(QStringLiteral("Louis Martin: First draft of chapter 2 is up"))) << text.toStdString();
    // A stored 12:00 UTC misread as local time nine hours east would mean 03:00 UTC, and the fresh
    // message would look nine hours old.
    EXPECT_TRUE(text.contains(QStringLiteral("now"))) << "the server's UTC time read as such, east of UTC: " << text.toStdString();

    // The same notices again, as a repeat of the bus would hand them: nothing moves or changes.
    const QStringList before = titles();
    // Copied, because the replay below works on the same list and a reference would compare the
    // item with itself.
    const ChatChannel moved = items().at(1);
    for (const Json& notification : heard) {
        // Applied directly instead of through the socket, so the effect can be checked right after
        // the loop without waiting.
        bed.page->channels().apply(notification);
    }
    EXPECT_EQ(titles(), before);
    EXPECT_EQ(items().at(1).lastMessage->id, moved.lastMessage->id);
    EXPECT_EQ(items().at(1).messages.size(), moved.messages.size()) << "the message is not listed twice";
    EXPECT_EQ(items().at(1).lastInterestDt, moved.lastInterestDt);
}

TEST_F(ChatPageTest, AMessageOfAnUnlistedChannelChangesNothing)
{
    ASSERT_NE(openList(), nullptr);
    const QStringList before = titles();
    // The message points through resId at the assistant's channel, which is not in the list. Its
    // late date and high id make it look newer than the seeded messages, so being ignored cannot
    // be put down to age.
    Message stray;
    stray.id = 999999;
    stray.resId = bed.botChannel();
    stray.createDate = QStringLiteral("2099-01-01 00:00:00");
    bed.page->channels().applyNewMessages({stray});
    EXPECT_EQ(titles(), before);
}

TEST_F(ChatPageTest, AnEditOfTheThirdChannelsLastMessageUpdatesItsPreview)
{
    ASSERT_NE(openList(), nullptr);
    ASSERT_GE(items().size(), 3);
    // A copy of the state before the edit, which the place and author are compared with
    // afterwards.
    const ChatChannel third = items().at(2);
    ASSERT_TRUE(third.lastMessage.has_value());
    // Only the body is sent, so the check on the author shows that a partial update is merged into
    // the known message.
    discussions().changeMessage(third.lastMessage->id, {{"body", "<p>Edited: the meeting is on Friday</p>"}});
    ASSERT_TRUE(waitUntil([&] { return cardText(third.id).contains(QStringLiteral("the meeting is on Friday")); }))
        << cardText(third.id).toStdString();
    // Checked after the new preview has appeared, when a wrong move would already be visible.
    EXPECT_EQ(indexOf(third.id), 2) << "a change is no news: the channel keeps its place";
    EXPECT_EQ(items().at(2).lastMessage->author->id, third.lastMessage->author->id) << "the author stays";
}

TEST_F(ChatPageTest, AFailedFirstLoadShowsTheToastAndTheRetryView)
{
    // Set before the page opens, because opening triggers the first load. The count of 1 lets the
    // retry further down succeed.
    bed.standin.server().routes().failNext("mail/data", 1);
    ASSERT_NE(openList(), nullptr);
    EXPECT_EQ(bed.page->channels().controller().status(), PagingStatus::firstPageError);
    ASSERT_EQ(bed.toasts->shown.size(), 1);
    ASSERT_NE(bed.page->list()->placeholder(), nullptr);
    auto* retry = bed.page->list()->placeholder()->findChild<VTryAgain*>();
    // findChild() searches descendants only, so the placeholder itself is tried when it is the
    // retry view rather than a container around it.
    if (!retry) {
        retry = qobject_cast<VTryAgain*>(bed.page->list()->placeholder());
    }
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return bed.page->channels().controller().itemCount() > 0; })) << "a retry fills the list";
    // Still the one toast from the failed load: the successful retry adds none.
    EXPECT_EQ(bed.toasts->shown.size(), 1);
}

TEST_F(ChatPageTest, AFailedRefreshOverAShownListShowsOnlyTheToast)
{
    ASSERT_NE(openList(), nullptr);
    const int listed = int(items().size());
    // The forced request fails once the list is filled again from its cache.
    auto gate = std::make_shared<standin::ReplyGate>();
    // The failure and the gate are both set before F5. The gate holds the reply back, so the
    // cached list can be seen filled before the failure arrives.
    bed.standin.server().routes().failNext("mail/data", 1);
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/mail/data"), standin::Delivery::heldBy(gate));
    bed.page->list()->listView()->setFocus();
    QTest::keyClick(bed.page->list()->listView(), Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return int(items().size()) == listed; })) << "the list's own request, from the cache";
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return bed.toasts->shown.size() == 1; }));
    EXPECT_EQ(int(items().size()), listed);
    // The failure must leave the paging state as a finished list has it, because firstPageError
    // would put the retry view in place of the channels.
    EXPECT_EQ(bed.page->channels().controller().status(), PagingStatus::completed) << "no retry over the list";
    EXPECT_EQ(bed.page->list()->placeholder(), nullptr);
}

TEST_F(ChatPageTest, AnAccountWithoutChannelsShowsTheEmptyView)
{
    // Signing in comes before opening, so the page's first load is already the newcomer's.
    bed.signInNewcomer();
    ASSERT_NE(openList(), nullptr);
    // An empty answer is a status of its own, distinct from the firstPageError of a failed load.
    EXPECT_EQ(bed.page->channels().controller().status(), PagingStatus::noItemsFound);
    ASSERT_NE(bed.page->list()->placeholder(), nullptr);
    auto* empty = bed.page->list()->placeholder()->findChild<VNoContent*>();
    if (!empty) {
        empty = qobject_cast<VNoContent*>(bed.page->list()->placeholder());
    }
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->titleLabel()->text(), QStringLiteral("No Conversations Yet"));
}

TEST_F(ChatPageTest, AClickAndEnterOpenTheConversationByItsUuid)
{
    ASSERT_NE(openList(), nullptr);
    const ChatChannel first = items().at(0);
    QTest::mouseClick(bed.page->list()->listView()->viewport(), Qt::LeftButton, {}, rowRect(0).center());
    ASSERT_TRUE(waitUntil([&] { return bed.location().path == u"/chat-room"; }));
    ChatRoomArguments opened = ChatRoomArguments::read(bed.location());
    EXPECT_EQ(opened.uuid, first.uuid);
    EXPECT_TRUE(opened.forceRemoteFetch) << "the conversation reads its channel from the server";

    bed.router->pop();
    // Waiting for the list's route matters for the second half: otherwise the later wait for the
    // room could be met by the first opening.
    ASSERT_TRUE(waitUntil([&] { return bed.location().path == u"/chat"; }));
    const ChatChannel second = items().at(1);
    PagedListView* view = bed.page->list()->listView();
    view->setFocus();
    // Home puts the current item at 0 wherever the click left it, and Down moves it to 1, so
    // Return must open the second channel.
    QTest::keyClick(view, Qt::Key_Home);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return bed.location().path == u"/chat-room"; }));
    opened = ChatRoomArguments::read(bed.location());
    EXPECT_EQ(opened.uuid, second.uuid);
    EXPECT_TRUE(opened.forceRemoteFetch);
}

TEST_F(ChatPageTest, TypingShowsOnItsOwnCardAndClearsFiveSecondsLater)
{
    ASSERT_NE(openList(), nullptr);
    const qint64 direct = bed.directChannelWithOther();
    const qint64 circle = bed.channelNamed("Research Methods Circle");
    await(bed.other().chat->notifyTyping(direct, true));
    ASSERT_TRUE(waitUntil([&] { return !bed.page->channels().typingIn(direct).empty(); }));
    EXPECT_TRUE(cardText(direct).contains(QStringLiteral("typing..."))) << cardText(direct).toStdString();
    EXPECT_TRUE(bed.page->channels().typingIn(circle).empty()) << "only the card of that channel";
    // The testbed's timer is fired by hand, so the test checks the requested 5000 ms without
    // waiting for them. It is looked up after the notice, which is what starts it.
    ManualTimer* directTimer = bed.typingTimerOf(direct);
    ASSERT_NE(directTimer, nullptr);
    EXPECT_EQ(directTimer->running, std::chrono::milliseconds(5000));

    // A notice for the group leaves the direct chat's line alone, with its own timer.
    await(bed.other().chat->notifyTyping(circle, true));
    ASSERT_TRUE(waitUntil([&] { return !bed.page->channels().typingIn(circle).empty(); }));
    // In a group the line names who is typing, while the direct chat's card is checked for the
    // bare word.
    EXPECT_TRUE(cardText(circle).contains(QStringLiteral("Louis Martin is typing..."))) << cardText(circle).toStdString();
    EXPECT_FALSE(bed.page->channels().typingIn(direct).empty());

    // Firing the direct chat's timer while both channels show typing proves the timers are
    // separate: direct empties and circle stays.
    ASSERT_TRUE(directTimer->fire());
    EXPECT_TRUE(bed.page->channels().typingIn(direct).empty()) << "five seconds after its own last notice";
    EXPECT_FALSE(cardText(direct).contains(QStringLiteral("typing...")));
    EXPECT_FALSE(bed.page->channels().typingIn(circle).empty());

    // The group's timer has not been fired here, so the line can only go because of the stop
    // notice.
    await(bed.other().chat->notifyTyping(circle, false));
    ASSERT_TRUE(waitUntil([&] { return bed.page->channels().typingIn(circle).empty(); })) << "stopping clears it at once";
}

TEST_F(ChatPageTest, OnesOwnTypingNeverShows)
{
    ASSERT_NE(openList(), nullptr);
    recordNotifications();
    const qint64 direct = bed.directChannelWithOther();
    const auto channel = discussions().channel(direct);
    ASSERT_TRUE(channel.has_value());
    // The server telling the person of their own typing, as it would from another of their windows.
    const Json notice{{"discuss.channel.member", Json::array({discussions().memberRecord(*channel, bed.partnerId, true)})},
                      {"res.partner", Json::array({discussions().partnerRecord(bed.partnerId, bed.partnerId)})}};
    bed.standin.server().bus().sendToPartner(bed.partnerId, "mail.record/insert", notice);
    // Waits until the client has heard the notice. Without this the checks below would pass simply
    // because nothing had arrived yet.
    ASSERT_TRUE(waitUntil([&] { return !heard.empty(); }));
    EXPECT_TRUE(bed.page->channels().typingIn(direct).empty());
    // No timer exists either, so the notice was dropped before any typing state was kept for the
    // channel.
    EXPECT_EQ(bed.typingTimerOf(direct), nullptr);
}

} // namespace
} // namespace velmora::test
