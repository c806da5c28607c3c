#include "core/services/research/bus/delivered_notifications.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

Json notification(qint64 id, const char* type, Json payload)
{
    return Json{{"id", id}, {"message", {{"type", type}, {"payload", std::move(payload)}}}};
}

TEST(DeliveredNotifications, ANotificationIsNewOnceByItsIdAndMessage)
{
    DeliveredNotifications delivered;
    const Json write = notification(7, "sale.order/write", {{"id", 4}});
    EXPECT_TRUE(delivered.isNew(write));
    EXPECT_FALSE(delivered.isNew(write)) << "sent again";
    EXPECT_TRUE(delivered.isNew(notification(8, "sale.order/write", {{"id", 4}}))) << "the same news again, a new notification";

    // A server restarted with a fresh numbering: an old id with another message is a new notification,
    // and it is the one remembered under that id from then on.
    const Json renumbered = notification(7, "research/points_update", {{"points", 3}});
    EXPECT_TRUE(delivered.isNew(renumbered));
    EXPECT_FALSE(delivered.isNew(renumbered));

    // Without an integer id a notification cannot be told from another: it is always handed out.
    for (const Json& unnumbered : {Json{{"message", write["message"]}}, Json{{"id", "7"}, {"message", write["message"]}},
                                   Json(42)}) {
        EXPECT_TRUE(delivered.isNew(unnumbered)) << unnumbered.dump();
        EXPECT_TRUE(delivered.isNew(unnumbered)) << unnumbered.dump();
    }

    delivered.clear(); // the next person's bus
    EXPECT_TRUE(delivered.isNew(write));
}

TEST(DeliveredNotifications, TheLatestThousandAreRemembered)
{
    DeliveredNotifications delivered;
    const auto numbered = [](qint64 id) { return notification(id, "sale.order/write", {{"id", id}}); };
    for (qint64 id = 1; id <= qint64(DeliveredNotifications::kRemembered) + 1; ++id) {
        ASSERT_TRUE(delivered.isNew(numbered(id)));
    }
    EXPECT_FALSE(delivered.isNew(numbered(2))) << "still among the latest";
    EXPECT_TRUE(delivered.isNew(numbered(1))) << "the oldest made room";
}

} // namespace
} // namespace velmora::test
