#include "accounts/demo_accounts.h"
#include "async.h"
#include "auth_testbed.h"
#include "box_fixture.h"
#include "records/record_store.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace std::chrono_literals;

// The countries and programs of the profile form: asked of the stand-in, kept in "authBox" for an
// hour, whoever is signed in.
class ReferenceLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto& demo = standin::verifiedDemoAccount();
        bed.signInAs(demo.email, demo.password);
    }

    // Countries and programs share this route, so the count covers both lists; the tests that use
    // it load only one of them.
    int searches() const { return bed.requestsTo(QStringLiteral("dataset/call_kw")); }

    test::AuthTestbed bed;
};

TEST_F(ReferenceLists, EveryRecordComesInTheServersOrder)
{
    const auto countries = test::await(bed.repository->getCountries({}));
    ASSERT_TRUE(countries) << describe(countries.error()).toStdString();
    ASSERT_FALSE(countries->countries.empty());
    EXPECT_EQ(countries->length, qint64(countries->countries.size()));
    EXPECT_EQ(countries->countries.size(), bed.standin.server().records().all("res.country").size());
    const auto programs = test::await(bed.repository->getPrograms({}));
    ASSERT_TRUE(programs) << describe(programs.error()).toStdString();
    // The order check needs two records: with a single one, front and back would be the same and
    // the comparison of ids would fail.
    ASSERT_GE(programs->programs.size(), 2u);
    EXPECT_GT(programs->programs.front().id, programs->programs.back().id);
    EXPECT_FALSE(programs->programs.front().slug.isEmpty());
}

TEST_F(ReferenceLists, TheBoxAnswersForAnHour)
{
    ASSERT_TRUE(test::await(bed.repository->getPrograms({})));
    EXPECT_EQ(searches(), 1);
    bed.clock->advance(10min);
    const auto cached = test::await(bed.repository->getPrograms({}));
    ASSERT_TRUE(cached);
    EXPECT_EQ(searches(), 1);
    // A cached answer's length is what the box holds.
    EXPECT_EQ(cached->length, qint64(cached->programs.size()));
    // 10 and 51 minutes make 61 since the first load, just past the hour, so the list is asked for
    // again. The cached read in between did not extend the hour.
    bed.clock->advance(51min);
    ASSERT_TRUE(test::await(bed.repository->getPrograms({})));
    EXPECT_EQ(searches(), 2);
}

// If a failed load stored its time, the next call would take an empty box for a fresh one. So
// neither the time nor the list may be there, and the second call must send a second request.
TEST_F(ReferenceLists, AFailedFirstLoadStoresNoTimeAndTheNextAsksAgain)
{
    bed.standin.server().routes().failNext("dataset/call_kw", 1);
    const auto failed = test::await(bed.repository->getCountries({}));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, FailureKind::Unexpected);
    EXPECT_EQ(test::held(*bed.authBox, QStringLiteral("countries_last_update")), test::kAbsent);
    EXPECT_EQ(test::held(*bed.authBox, QStringLiteral("countries")), test::kAbsent);
    ASSERT_TRUE(test::await(bed.repository->getCountries({})));
    EXPECT_EQ(searches(), 2);
    EXPECT_NE(test::held(*bed.authBox, QStringLiteral("countries_last_update")), test::kAbsent);
}

// The first record is well formed and the second has false where a number is expected. Keeping
// only the first would cache an incomplete list for an hour, so the whole read fails.
TEST_F(ReferenceLists, OneMistypedRecordFailsTheWholeReadAndNothingIsCached)
{
    const standin::Json records = standin::Json::array(
        {{{"id", 1}, {"name", "France"}, {"code", "FR"}, {"phone_code", 33}},
         {{"id", 2}, {"name", "Atlantis"}, {"code", "AT"}, {"phone_code", false}}});
    const standin::Json answer = {{"length", 2}, {"records", records}};
    // The fixed answer also records what was sent, which the end of the test uses to check the
    // query.
    const auto received = bed.recordRoute(
        QStringLiteral("dataset/call_kw"),
        {{"jsonrpc", "2.0"}, {"id", nullptr}, {"result", {{"responseCode", 200}, {"data", answer}}}});
    const auto countries = test::await(bed.repository->getCountries({}));
    ASSERT_FALSE(countries);
    EXPECT_TRUE(bed.log.contains(QStringLiteral("❌ [Auth] Error in getCountries: ")));
    EXPECT_EQ(test::held(*bed.authBox, QStringLiteral("countries")), test::kAbsent);
    // Every country, by name.
    ASSERT_EQ(received->size(), 1u);
    const Json sent = Json::parse(received->front().body.toStdString()).at("params");
    EXPECT_EQ(sent.at("model"), "res.country");
    EXPECT_EQ(sent.at("kwargs").at("order"), "name asc");
    EXPECT_EQ(sent.at("kwargs").at("limit"), 0);
    EXPECT_EQ(sent.at("kwargs").at("domain"), Json::array());
    EXPECT_EQ(sent.at("kwargs").at("specification"),
              Json({{"name", Json::object()}, {"code", Json::object()}, {"phone_code", Json::object()}}));
}

// The lists belong to no person, so sign-out leaves them in the box, unlike personal content. One
// request serves both people as long as the hour has not passed.
TEST_F(ReferenceLists, TheListsOutliveSignOutAndServeTheNextPerson)
{
    ASSERT_TRUE(test::await(bed.repository->getCountries({})));
    test::await(bed.bloc->add<AuthSignOut>());
    const auto& other = standin::unverifiedDemoAccount();
    bed.signInAs(other.email, other.password);
    ASSERT_TRUE(test::await(bed.repository->getCountries({})));
    EXPECT_EQ(searches(), 1);
}

} // namespace
} // namespace velmora
