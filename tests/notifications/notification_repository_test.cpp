// The notification cache under the one-hour rule, on a clock the test moves: which reads the box
// answers and with what, failures, and the merge of new messages into the box.

#include "notification_testbed.h"

#include "core/data/base_local_db_keys.h"

using namespace std::chrono_literals;

namespace velmora::test {
namespace {

using Local = NotificationLocalDataSource;

class NotificationCache : public NotificationTest {};

TEST_F(NotificationCache, TheSameQueryWithinTheHourIsAnsweredFromTheBoxWithThatQuerysMessagesOnly)
{
    // The demo person has 60 messages on the server and page() asks for 50, so the page before the
    // last id of the first one holds the other 10.
    const auto newest = page();
    ASSERT_TRUE(newest) << describe(newest.error()).toStdString();
    ASSERT_EQ(newest->size(), 50u);
    const qint64 oldestListed = newest->back().id;
    const auto older = page(oldestListed);
    ASSERT_TRUE(older);
    ASSERT_EQ(older->size(), 10u);
    ASSERT_EQ(heldIds().size(), 60u) << "both pages are kept";

    // With the server stopped, a success must come from the box, and a failure shows that the
    // repository went to the network.
    offline([&] {
        const auto cached = page(oldestListed);
        ASSERT_TRUE(cached) << describe(cached.error()).toStdString();
        EXPECT_EQ(idsOf(*cached), idsOf(*older)) << "only what that query answered, not the whole box";
        EXPECT_EQ(cached->front().subject, older->front().subject);
        // page() was answered within the same hour, yet it misses here: the box remembers one
        // query, and the older page has replaced it.
        EXPECT_FALSE(page()) << "another query asks the server";
        EXPECT_FALSE(page(oldestListed + 1)) << "another bound asks the server";
        // The clock steps to exactly one hour, then one millisecond past it. The read between the
        // two must not renew the hour, or the last read would still be answered.
        clock->advance(1h);
        EXPECT_TRUE(page(oldestListed)) << "an hour exactly is still fresh";
        clock->advance(1ms);
        EXPECT_FALSE(page(oldestListed)) << "after an hour the server is asked";
    });
    const auto again = page(oldestListed);
    ASSERT_TRUE(again);
    EXPECT_EQ(idsOf(*again), idsOf(*older));
}

TEST_F(NotificationCache, ACachedAnswerShowsTheBoxsNewerCopyOfItsMessages)
{
    const auto newest = page();
    ASSERT_TRUE(newest);
    const qint64 first = newest->front().id;
    // What the server just answered, as the bus then told it again with a new subject.
    await(box->update(Local::kNotificationsKey, [first](std::optional<Json> list) -> std::optional<Json> {
        // The list can be dereferenced because page() has just stored it. One subject changes and
        // the ids stay, so the remembered query still matches.
        for (Json& message : *list) {
            if (message.at("id") == first) {
                message["subject"] = "Order received (updated)";
            }
        }
        return list;
    }));
    offline([&] {
        const auto cached = page();
        ASSERT_TRUE(cached);
        EXPECT_EQ(cached->front().subject, QStringLiteral("Order received (updated)"));
        EXPECT_EQ(idsOf(*cached), idsOf(*newest));
    });
}

TEST_F(NotificationCache, AFailedServerReadIsTheFixedSentenceAndLeavesTheBoxAsItWas)
{
    ASSERT_TRUE(page());
    const Json before = held(Local::kNotificationsKey);
    server().routes().failNext("mail/notifications", 1);
    // This bound makes a query the box has not answered, so the read has to go out and meet the
    // one armed failure.
    const auto failed = page(before[0].at("id").get<qint64>());
    ASSERT_FALSE(failed);
    EXPECT_EQ(shownText(failed.error()), QStringLiteral("Something went wrong. Please try again."));
    EXPECT_EQ(held(Local::kNotificationsKey), before);

    // A well-formed envelope whose data are numbers rather than messages: the request itself
    // succeeds, and reading the answer must still end in the same sentence.
    bed.recordRoute(QStringLiteral("mail/notifications"), envelope(Json::array({1, 2})));
    const auto unreadable = page(12345);
    ASSERT_FALSE(unreadable);
    EXPECT_EQ(shownText(unreadable.error()), QStringLiteral("Something went wrong. Please try again."));
}

TEST_F(NotificationCache, SevenAndFiveIntoSixAndFiveGiveSevenSixFiveWithFiveFromTheNewList)
{
    // Both lists hold id 5. The merge keeps it once, with the later save's subject, and orders the
    // result by id from high to low.
    ASSERT_TRUE(await(local->uploadNotifications({notification(6, "six"), notification(5, "five, old")})));
    ASSERT_TRUE(await(local->uploadNotifications({notification(7, "seven"), notification(5, "five, new")})));
    const std::vector<Message> held = await(local->loadNotifications());
    EXPECT_EQ(idsOf(held), (std::vector<qint64>{7, 6, 5}));
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[2].subject, QStringLiteral("five, new"));
}

TEST_F(NotificationCache, ADamagedValueReadsAsEmptyAndTheNextSaveRewritesIt)
{
    // A text, an object, a list with one good and one bad record, and a list of numbers. One bad
    // record spoils the whole list: 6 is not salvaged, so after saving 9 the box holds just 9.
    const Json damaged[] = {Json("a text"), Json{{"id", 7}}, Json::array({notificationRecord(6, "six"), Json{{"id", "x"}}}),
                            Json::array({1, 2})};
    for (const Json& value : damaged) {
        SCOPED_TRACE(value.dump());
        ASSERT_TRUE(await(box->set(Local::kNotificationsKey, value)));
        EXPECT_TRUE(heldIds().empty());
        ASSERT_TRUE(await(local->uploadNotifications({notification(9, "nine")})));
        EXPECT_EQ(heldIds(), std::vector<qint64>{9}) << "rewritten from the new list alone";
    }

    // The same through a server read: the damaged list is replaced by the answer.
    ASSERT_TRUE(await(box->set(Local::kNotificationsKey, Json("a text"))));
    const auto newest = page();
    ASSERT_TRUE(newest);
    EXPECT_EQ(heldIds(), idsOf(*newest));
}

TEST_F(NotificationCache, MessagesStoredBesideTheListSendTheNextReadToTheServer)
{
    ASSERT_TRUE(page());
    ASSERT_TRUE(await(local->uploadNotifications({notification(900000, "pushed")})));
    // A save made outside a query drops the record of the last query.
    EXPECT_TRUE(held(BaseLocalDbKeys::lastDomain(Local::kSlug)).is_null());
    offline([&] { EXPECT_FALSE(page()) << "the cached answer lacks what was stored since"; });
    EXPECT_TRUE(holds(900000));
}

TEST_F(NotificationCache, MessagesStoredWhileTheBoxIsClearedAreNotKeptForTheNextPerson)
{
    // The save is started but awaited only after the clear, so the clear overtakes it. It still
    // reports success, though its message is dropped.
    auto storing = local->uploadNotifications({notification(9, "for the person who signed out")});
    ASSERT_TRUE(await(box->clear()));
    EXPECT_TRUE(await(std::move(storing)));
    EXPECT_TRUE(heldIds().empty());
}

} // namespace
} // namespace velmora::test
