// The notification centre against the stand-in, with the real page, NotificationBloc and bus holder:
// paging below the oldest listed with a day spanning two pages, what the bus brings while the page is
// open, and the empty account. Driven with the wheel, keys and clicks as a person would.

#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_scroll_button.h"
#include "features/notification/l10n/notification_texts.h"
#include "features/notification/presentation/notification_card_texts.h"
#include "features/notification/presentation/widgets/notification_cards.h"
#include "features/notification/presentation/widgets/notification_skeleton.h"
#include "core/common/widgets/v_label.h"
#include "l10n/l10n_helper.h"

#include "async.h"
#include "http/http_reply.h"
#include "http/reply_gate.h"
#include "notification_page_bed.h"
#include "notifications/user_notifications.h"
#include "state_recorder.h"
#include "themed_window.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <set>

namespace velmora::test {
namespace {

const AppLocalizations& english()
{
    // The static owns the table, so the returned reference stays valid after the call.
    static const auto table = lookupAppLocalizations(u"en");
    return *table;
}

class NotificationPageTest : public ::testing::Test {
protected:
    NotificationPage* openPage()
    {
        window.column->setContentsMargins(0, 0, 0, 0);
        NotificationPage* page = bed.open(&window);
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(window.showReady());
        return page;
    }

    // Goes through bed.page, so openPage() has to come first.
    const PagingController<NotificationGroup>& listed() const { return bed.page->controller(); }

    // Runs through the groups from the top, so what came in under "New" is counted too, ahead of
    // the days.
    std::vector<qint64> listedIds() const
    {
        std::vector<qint64> ids;
        for (const NotificationGroup& group : listed().items()) {
            for (const Message& message : group.messages) {
                ids.push_back(message.id);
            }
        }
        return ids;
    }

    QStringList labels() const
    {
        QStringList labels;
        for (const NotificationGroup& group : listed().items()) {
            labels << dayLabel(english().notification(), group.day);
        }
        return labels;
    }

    // The messages of the group under "New"; none without one.
    std::vector<qint64> arrivedIds() const
    {
        // The group is found by its reserved id, not by its place or label; a negative index means
        // that nothing has arrived yet.
        const int index = listed().indexOf(Json(NotificationGroup::kArrivedId));
        std::vector<qint64> ids;
        if (index >= 0) {
            for (const Message& message : listed().items().at(index).messages) {
                ids.push_back(message.id);
            }
        }
        return ids;
    }

    void wheelDown(QWidget* viewport)
    {
        const QPoint at = viewport->rect().center();
        // A wheel notch is 120 units, so this is five notches down in one event, handed straight
        // to the viewport wherever the real pointer is.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * 5), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }

    bool connectBus()
    {
        bed.socket->connect();
        // connect() only starts the connection; the state turns to connected later. A timeout
        // gives false, which the callers assert on.
        return waitUntil([this] { return dynamic_cast<const AppSocketConnected*>(bed.socket->state().get()) != nullptr; });
    }

    // Declared before the window and so destroyed after it: the bloc and socket are still there
    // while the window goes.
    NotificationPageBed bed;
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(900, 700)};
};

TEST_F(NotificationPageTest, PagesInBelowTheOldestListedAndADaySpanningTwoPagesStaysOneGroup)
{
    const std::vector<qint64> seeded = bed.seed(60);
    // Attached before the page opens, so that the state of the first load is recorded as well.
    StateRecorder<NotificationState> states(*bed.bloc);
    NotificationPage* page = openPage();
    EXPECT_TRUE(page->loading());
    ASSERT_TRUE(waitUntil([&] { return listedIds().size() == 50; }));
    EXPECT_FALSE(page->loading());
    EXPECT_EQ(listedIds(), std::vector<qint64>(seeded.begin(), seeded.begin() + 50)) << "a first page of fifty";
    EXPECT_EQ(listed().status(), PagingStatus::ongoing);

    // The wheel takes the list to its end, which asks for the page below the oldest listed.
    PagedListView* view = page->list()->listView();
    // Every poll sends another turn of the wheel, as one may not reach the end of fifty cards.
    ASSERT_TRUE(waitUntil([&] {
        wheelDown(view->viewport());
        return listedIds().size() == 60;
    }));
    EXPECT_EQ(listedIds(), seeded) << "none missing, none twice";
    // The first load has no `before`, so the search passes over it and stops at the read for the
    // second page.
    const auto asked = std::find_if(states.states.begin(), states.states.end(), [](const auto& state) {
        const auto* loading = dynamic_cast<const NotificationsGetLoading*>(state.get());
        return loading && loading->before;
    });
    ASSERT_NE(asked, states.states.end());
    // seeded[49] is the fiftieth and last of the first page, hence the oldest listed when the
    // second was asked for.
    EXPECT_EQ(dynamic_cast<const NotificationsGetLoading*>(asked->get())->before, seeded[49]);
    // Repeated turns of the wheel at the end must not ask for the same page again.
    EXPECT_EQ(states.count<NotificationsGetLoading>(), 2);
    // Hours before noon on 20 March: 12 today, 24 yesterday, and the 18th's 24 across both pages.
    EXPECT_EQ(labels(), QStringList({"Today", "Yesterday", "Earlier this week"}));
    // The first page holds 12 + 24 = 36 and then 14 of the 18th; the second adds the other 10 to
    // that same group, which makes 24.
    ASSERT_EQ(listed().itemCount(), 3);
    EXPECT_EQ(listed().items()[2].messages.size(), 24u);
    EXPECT_EQ(listed().status(), PagingStatus::completed) << "a page of ten is the last";

    // Back to the top with the scroll button, then End and Home over the day groups.
    ASSERT_TRUE(waitUntil([&] { return page->list()->scrollButton()->isVisible(); }));
    QTest::mouseClick(page->list()->scrollButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return view->offsetFromStart() == 0; }));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End);
    // Waited for before Home is pressed, or the offset of 0 checked next could still be the one
    // from before End.
    ASSERT_TRUE(waitUntil([&] { return view->offsetFromStart() > 0; }));
    QTest::keyClick(view, Qt::Key_Home);
    ASSERT_TRUE(waitUntil([&] { return view->offsetFromStart() == 0; }));
    EXPECT_EQ(accessibleName(view), QStringLiteral("Your notifications"));
    EXPECT_GT(page->cards().cardsShown(), 0u) << "the cards were drawn";
}

TEST_F(NotificationPageTest, WhatTheBusBringsGoesUnderNewLaterFirstAndOnlyOnce)
{
    bed.seed(3);
    openPage();
    ASSERT_TRUE(waitUntil([&] { return listedIds().size() == 3; }));
    ASSERT_TRUE(connectBus());

    const qint64 first = bed.notify("Order received").at("id").get<qint64>();
    // Each notice is waited for before the next is sent, so the order of arrival is certain.
    ASSERT_TRUE(waitUntil([&] { return arrivedIds().size() == 1; }));
    const standin::Json second = bed.notify("Payment received");
    ASSERT_TRUE(waitUntil([&] { return arrivedIds().size() == 2; }));
    EXPECT_EQ(arrivedIds(), (std::vector<qint64>{second.at("id").get<qint64>(), first}));
    EXPECT_EQ(labels().front(), QStringLiteral("New"));

    // The same message in a new notice, the same frame twice, and a new state of the person.
    ASSERT_GT(bed.standin.pushNotification(bed.partnerId, "user_notification", {{"mail.message", standin::Json::array({second})}}), 0);
    standin::Json stray = second;
    // Another id makes this a new message for the list: the first of the two frames adds it, the
    // second must add nothing.
    stray["id"] = second.at("id").get<qint64>() + 500;
    const standin::Json frame = standin::Json::array(
        {{{"id", 987654}, {"message", {{"type", "user_notification"}, {"payload", {{"mail.message", standin::Json::array({stray})}}}}}}});
    // Dumped once, so both pushes carry the same text, the notice's id included.
    const QString text = QString::fromStdString(frame.dump());
    ASSERT_GT(bed.standin.pushFrame(bed.partnerId, text), 0);
    ASSERT_GT(bed.standin.pushFrame(bed.partnerId, text), 0);
    // The same user is set again, which must neither empty the "New" group nor list anything
    // twice.
    bed.users->updateUser(bed.users->stateAs<AppUserSignedIn>()->user);
    // A last notice after them all: once it is in, every one before it was handled.
    const qint64 last = bed.notify("Report ready").at("id").get<qint64>();
    // The check for empty comes first, since front() on an empty vector is undefined.
    ASSERT_TRUE(waitUntil([&] { return !arrivedIds().empty() && arrivedIds().front() == last; }));
    EXPECT_EQ(arrivedIds(), (std::vector<qint64>{last, stray.at("id").get<qint64>(), second.at("id").get<qint64>(), first}));
    // Three seeded and four arrived: first, second, stray and last.
    EXPECT_EQ(listedIds().size(), 7u);
}

TEST_F(NotificationPageTest, APushWhileTheFirstPageLoadsChangesNothing)
{
    bed.seed(2);
    ASSERT_TRUE(connectBus());
    int heard = 0;
    QObject listener;
    // Counts the notices that reach the client. Without it, an unchanged list could simply mean
    // that the push had not come in yet.
    bed.socket->listenToNotifications(&listener, [&](const Json&) { ++heard; });
    const auto gate = std::make_shared<standin::ReplyGate>();
    // Holds back the next reply of this route only, so it has to be set before the page opens and
    // sends its read.
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/mail/notifications"), standin::Delivery::heldBy(gate));
    NotificationPage* page = openPage();
    // One waiting reply proves that the first load is under way when the push is sent.
    ASSERT_TRUE(waitUntil([&] { return gate->waiting() == 1; }));
    bed.notify("Scholarship alert");
    ASSERT_TRUE(waitUntil([&] { return heard == 1; }));
    EXPECT_TRUE(page->loading());
    EXPECT_EQ(listed().itemCount(), 0);
    EXPECT_TRUE(qobject_cast<NotificationSkeleton*>(page->list()->placeholder())) << "the loading cards";
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !page->loading(); }));
    // The push is not kept for later either: once the page is in, there is no "New" group.
    EXPECT_TRUE(arrivedIds().empty());
}

TEST_F(NotificationPageTest, ANoticeWithoutSubjectOrAuthorNameReadsNotification)
{
    bed.seed(1);
    NotificationPage* page = openPage();
    ASSERT_TRUE(waitUntil([&] { return listedIds().size() == 1; }));
    ASSERT_TRUE(connectBus());
    // A notification as the server writes one, without its subject, by an author the store does not
    // name (a message always names its author's id).
    const standin::Json made = bed.notify("Order received");
    ASSERT_TRUE(waitUntil([&] { return arrivedIds().size() == 1; }));
    standin::Json bare = made;
    // A new id, or the notice would be dropped as already listed.
    bare["id"] = 424242;
    bare["subject"] = false;
    bare["author"] = {{"id", 999999}, {"type", "partner"}};
    // One minute before the bed's noon, which the age at the end reads as "1m".
    bare["write_date"] = "2026-03-20 11:59:00";
    ASSERT_GT(bed.standin.pushNotification(bed.partnerId, "user_notification", {{"mail.message", standin::Json::array({bare})}}), 0);
    ASSERT_TRUE(waitUntil([&] { return arrivedIds().size() == 2; }));
    ASSERT_EQ(arrivedIds().front(), 424242);
    const Message& shown = listed().items().front().messages.front();
    EXPECT_EQ(notificationSubject(l10n(page).notification(), shown), QStringLiteral("Notification"));
    EXPECT_EQ(notificationAge(l10n(page).notification(), shown.writeDate, NotificationPageBed::fixedNow()), QStringLiteral("1m"));
}

TEST_F(NotificationPageTest, AnEmptyAccountShowsTheEmptyView)
{
    NotificationPage* page = openPage();
    // The loading cards are a placeholder too, so the wait is for the type of the widget, not just
    // for one to be there.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<VNoContent*>(page->list()->placeholder()) != nullptr; }));
    EXPECT_EQ(listed().status(), PagingStatus::noItemsFound);
    EXPECT_EQ(qobject_cast<VNoContent*>(page->list()->placeholder())->titleLabel()->text(), QStringLiteral("No notifications yet"));
}

} // namespace
} // namespace velmora::test
