/*
 * Checks the layer that remembers, for each slug, the last query, the last offset and the time of
 * the last update. The fixture opens the payment box and puts a data source over it with a clock
 * moved by hand. Tests write through the source, and go straight to the box to see the stored form
 * or to plant a value of the wrong type.
 */
#include "box_fixture.h"

#include "core/data/base_local_data_source_impl.h"
#include "core/data/base_local_db_keys.h"
#include "core/data/generate_hash.h"
#include "fakes/manual_clock.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::await;

class BaseLocalDataSourceTest : public test::BoxFixture {
protected:
    void SetUp() override
    {
        box = openBox(BoxNames::payment);
        local = std::make_shared<BaseLocalDataSourceImpl>(box, clock);
    }

    // The source holds this same clock, so advance() changes what forceRemote answers without any
    // waiting.
    std::shared_ptr<test::ManualClock> clock = std::make_shared<test::ManualClock>();
    std::shared_ptr<Box> box;
    std::shared_ptr<BaseLocalDataSourceImpl> local;
};

TEST(BaseLocalDbKeys, NameTheThreeKeysOfASlug)
{
    // A changed suffix would leave values stored under the old key unread. Note that the domain
    // key has no "last" in it, unlike the other two.
    EXPECT_EQ(BaseLocalDbKeys::lastDomain(QStringLiteral("orders")), QStringLiteral("orders_domain"));
    EXPECT_EQ(BaseLocalDbKeys::lastOffset(QStringLiteral("orders")), QStringLiteral("orders_last_offset"));
    EXPECT_EQ(BaseLocalDbKeys::lastUpdate(QStringLiteral("orders")), QStringLiteral("orders_last_update"));
}

TEST_F(BaseLocalDataSourceTest, SetWritesTheValueOrItsHash)
{
    const Json query = {{"domain", Json::array()}, {"offset", 0}};
    ASSERT_TRUE(await(local->set(QStringLiteral("plain"), query)));
    // The third argument asks for the hash of the value to be stored in its place.
    ASSERT_TRUE(await(local->set(QStringLiteral("hashed"), query, true)));
    EXPECT_EQ(test::held(*box, QStringLiteral("plain")), Json(query));
    EXPECT_EQ(test::held(*box, QStringLiteral("hashed")), Json(generateHash(query)->toStdString()));

    // An array cannot be hashed, so the call fails with a message.
    const auto notAMap = await(local->set(QStringLiteral("hashed"), Json::array({1}), true));
    ASSERT_FALSE(notAMap);
    EXPECT_EQ(notAMap.error().message, QStringLiteral("Only a map can be stored as its hash"));
}

TEST_F(BaseLocalDataSourceTest, DomainExistsOnlyForTheLastQueryOfTheSlug)
{
    const QString slug = QStringLiteral("payment_transactions");
    const Json query = Json::parse(R"({"domain": [["state", "=", "done"]], "offset": 0, "limit": 25})");
    // The same query with its members in another order must still match, so the comparison cannot
    // depend on member order.
    const Json reordered = Json::parse(R"({"limit": 25, "offset": 0, "domain": [["state", "=", "done"]]})");
    const Json other = Json::parse(R"({"domain": [["state", "=", "draft"]], "offset": 0, "limit": 25})");

    EXPECT_EQ(await(local->doesDomainExist(slug, query)), false);
    ASSERT_TRUE(await(local->setlastDomain(slug, query)));
    EXPECT_EQ(await(local->doesDomainExist(slug, reordered)), true);
    EXPECT_EQ(await(local->doesDomainExist(slug, other)), false);
    // The query is known, but under another slug, so it does not count.
    EXPECT_EQ(await(local->doesDomainExist(QStringLiteral("orders"), query)), false);
}

TEST_F(BaseLocalDataSourceTest, LastOffsetIsZeroUntilWritten)
{
    const QString slug = QStringLiteral("orders");
    EXPECT_EQ(await(local->getLastOffset(slug)), 0);
    ASSERT_TRUE(await(local->setLastOffset(slug, 50)));
    EXPECT_EQ(await(local->getLastOffset(slug)), 50);
    // A damaged value reads as absent instead of failing every read of the list.
    ASSERT_TRUE(await(box->set(BaseLocalDbKeys::lastOffset(slug), "fifty")));
    EXPECT_EQ(await(local->getLastOffset(slug)), 0);
}

TEST_F(BaseLocalDataSourceTest, ForceRemoteUntilFetchedWithinTheHour)
{
    const QString slug = QStringLiteral("orders");
    EXPECT_EQ(await(local->forceRemote(slug)), true);
    ASSERT_TRUE(await(local->setLastUpdate(slug, clock->currentMillis())));
    EXPECT_EQ(await(local->forceRemote(slug)), false);
    // At the moment of the update the list is fresh; one millisecond past the hour it is stale.
    clock->advance(1h + 1ms);
    EXPECT_EQ(await(local->forceRemote(slug)), true);
    // An object where a time belongs counts as never updated, so the list is fetched again.
    ASSERT_TRUE(await(box->set(BaseLocalDbKeys::lastUpdate(slug), Json::object())));
    EXPECT_EQ(await(local->forceRemote(slug)), true);
}

} // namespace
} // namespace velmora
