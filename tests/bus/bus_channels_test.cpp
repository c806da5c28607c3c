/*
 * Checks that the wanted channels are the sorted union of what the live subscriptions ask for, and
 * that the callback given to the set runs only when that union changes. The fixture's counter
 * records the calls, so the tests compare both the resulting set and the number of announcements.
 * A subscription gives up its channels when it is cancelled, destroyed or assigned over.
 */
#include "core/services/research/bus/bus_channels.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace velmora::test {
namespace {

class BusChannelsTest : public ::testing::Test {
protected:
    // How often the set said it changed.
    int changes = 0;
    std::unique_ptr<BusChannels> channels = std::make_unique<BusChannels>([this] { ++changes; });
};

TEST_F(BusChannelsTest, TheSetIsEveryChannelOfTheLiveSubscriptionsOnce)
{
    EXPECT_TRUE(channels->wanted().isEmpty());
    BusSubscription room = channels->add({QStringLiteral("presence-9"), QStringLiteral("points-9")});
    BusSubscription card = channels->add({QStringLiteral("presence-9"), QStringLiteral("presence-4")});
    EXPECT_EQ(channels->wanted(), (QStringList{"points-9", "presence-4", "presence-9"}));
    // One call per changing add, not per channel: the first add brings two channels, the second
    // only presence-4.
    EXPECT_EQ(changes, 2);

    // A channel that another subscription still wants stays; one nobody wants any more goes.
    room.cancel();
    EXPECT_EQ(channels->wanted(), (QStringList{"presence-4", "presence-9"}));
    EXPECT_EQ(changes, 3);
    room.cancel();
    EXPECT_EQ(changes, 3) << "a cancelled subscription has nothing more to give up";

    {
        const BusSubscription gone = channels->add({QStringLiteral("typing-5")});
        EXPECT_EQ(changes, 4);
    }
    EXPECT_EQ(channels->wanted(), (QStringList{"presence-4", "presence-9"}));
    EXPECT_EQ(changes, 5);
}

TEST_F(BusChannelsTest, OnlyAChangeOfTheSetIsAnnounced)
{
    BusSubscription first = channels->add({QStringLiteral("presence-9")});
    BusSubscription same = channels->add({QStringLiteral("presence-9")});
    BusSubscription none = channels->add({});
    // Only the first add counts, since the second repeats its channel and the third names none.
    EXPECT_EQ(changes, 1);
    same.cancel();
    none.cancel();
    EXPECT_EQ(changes, 1);
    first.cancel();
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(channels->wanted().isEmpty());
}

TEST_F(BusChannelsTest, AMovedSubscriptionKeepsItsChannelsAndOneMayOutliveTheSet)
{
    std::optional<BusSubscription> kept;
    {
        BusSubscription made = channels->add({QStringLiteral("presence-9")});
        kept.emplace(std::move(made));
    }
    EXPECT_EQ(channels->wanted(), QStringList{"presence-9"});

    BusSubscription replaced = channels->add({QStringLiteral("points-9")});
    replaced = std::move(*kept); // gives up what it wanted before
    EXPECT_EQ(channels->wanted(), QStringList{"presence-9"});

    channels.reset();
    replaced.cancel(); // the set is gone: nothing to tell
    // The three are the two adds and the assignment that dropped points-9; the moves, the reset
    // and the late cancel add nothing.
    EXPECT_EQ(changes, 3);
}

} // namespace
} // namespace velmora::test
