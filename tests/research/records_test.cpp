#include "core/common/specifications/auth_specifications.h"
#include "core/common/specifications/chat_specifications.h"
#include "core/common/specifications/library_specifications.h"
#include "core/services/research/api/auth_client.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"

#include "async.h"
#include "failures.h"
#include "research_testbed.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::failureOf;
using test::shownText;

// Record search and save against the stand-in's record engine, signed in as its demo person.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bed.signInDemoUser();
        // The session is read only after signing in, which is what stores it; the optional would
        // be empty before that.
        session = *test::await(bed.storage->getJsonSession());
    }

    DatabaseClient& database() { return bed.service->databaseClient(); }

    // Every field of the list is in the record, nested lists recursively.
    static void expectShapedBy(const Json& record, const Json& specification, const std::string& where)
    {
        // A fatal assertion leaves only this call and needs a void function, so the caller goes on
        // to the next record. The path in where, such as "course.tag_ids", tells which level
        // failed.
        ASSERT_TRUE(record.is_object()) << where;
        EXPECT_TRUE(record.contains("id")) << where;
        for (const auto& [field, request] : specification.items()) {
            ASSERT_TRUE(record.contains(field)) << where << "." << field;
            if (request.contains("fields")) {
                const Json& related = record[field];
                // A related value may be a list or a single record; a single one is wrapped in a
                // list so that one loop serves both.
                for (const Json& each : related.is_array() ? related : Json::array({related})) {
                    // Related values that are not objects are skipped, so this helper does not
                    // prove that a relation was expanded. Tests that depend on it check it
                    // themselves.
                    if (each.is_object()) {
                        expectShapedBy(each, request["fields"], where + "." + field);
                    }
                }
            }
        }
    }

    test::ResearchTestbed bed;
    Json session;
};

TEST_F(RecordsTest, ASearchAnswersEveryRequestedFieldIncludingNestedOnes)
{
    const Json specification = courseSpecifications();
    // A limit of 0 asks for all records, which is why the total in length can be compared with the
    // number received.
    const Json reply = test::await(database().getRecords(
        {.model = QStringLiteral("slide.channel"), .limit = 0, .order = QStringLiteral("id asc"), .specification = specification}));

    const Json& records = reply.at("records");
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(reply.at("length"), records.size());
    // Without this flag the checks on the contents would pass unnoticed if no course had any.
    bool sawContents = false;
    for (const Json& course : records) {
        expectShapedBy(course, specification, "course");
        for (const Json& content : course.at("slide_ids")) {
            sawContents = true;
            EXPECT_EQ(content.at("is_preview"), true) << "the nested domain keeps previews only";
            EXPECT_NE(content.at("slide_category"), "quiz");
        }
        for (const Json& tag : course.at("tag_ids")) {
            EXPECT_TRUE(tag.contains("display_name") && tag.contains("color"));
        }
    }
    EXPECT_TRUE(sawContents);
}

TEST_F(RecordsTest, PagesFollowOneAnotherInTheAskedOrder)
{
    // Both calls share the same order. Without a fixed one, the positions on a page could not be
    // compared with those in the full list.
    const auto countries = [&](int limit, int page) {
        return test::await(database().getRecords({.model = QStringLiteral("res.country"),
                                                  .limit = limit,
                                                  .page = page,
                                                  .order = QStringLiteral("name asc"),
                                                  .specification = countrySpecification()}));
    };
    const Json all = countries(0, 0);
    // Page 2 of size 2 skips 4 records, so it holds the entries at index 4 and 5 of the full list.
    // That is why at least 6 countries are required.
    const Json thirdPage = countries(2, 2);
    ASSERT_GE(all.at("records").size(), 6u);
    // The length counts the matches of the whole search, not the records on the page.
    EXPECT_EQ(thirdPage.at("length"), all.at("length"));
    ASSERT_EQ(thirdPage.at("records").size(), 2u);
    EXPECT_EQ(thirdPage.at("records")[0], all.at("records")[4]);
    EXPECT_EQ(thirdPage.at("records")[1], all.at("records")[5]);
    for (const Json& country : all.at("records")) {
        expectShapedBy(country, countrySpecification(), "country");
    }
}

TEST_F(RecordsTest, TheUsersOwnSubscriptionCarriesItsPackageAndPointHistory)
{
    const Json reply = test::await(database().getRecords(
        {.model = QStringLiteral("research.subscription"), .limit = 0, .specification = chatUsageSpecification()}));
    ASSERT_FALSE(reply.at("records").empty());
    for (const Json& subscription : reply.at("records")) {
        expectShapedBy(subscription, chatUsageSpecification(), "subscription");
        // Checked separately because expectShapedBy passes over a relation that is not an object,
        // such as a bare id.
        EXPECT_TRUE(subscription.at("package_id").is_object());
    }
}

TEST_F(RecordsTest, AFavouriteMarkIsSavedAndReadBack)
{
    // One course is enough, whichever comes first; its id is carried through the rest of the test.
    const Json courses = test::await(database().getRecords(
        {.model = QStringLiteral("slide.channel"), .limit = 1, .specification = {{"favorite_partner_ids", Json::object()}}}));
    const qint64 courseId = courses.at("records").at(0).at("id").get<qint64>();
    const qint64 partnerId = session.at("partner").at("id").get<qint64>();

    // The reply to a save is a list with the saved record, even for one id.
    const Json saved = test::await(database().updateRecord(courseId, Json{{"favorite_partner_ids", {{4, partnerId}}}}));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].at("id"), courseId);

    // A second search proves that the mark was stored and not merely echoed in the reply to the
    // save. The domain narrows it to the course just changed.
    const Json readBack = test::await(database().getRecords({.model = QStringLiteral("slide.channel"),
                                                             .domain = Json::array({Json::array({"id", "=", courseId})}),
                                                             .specification = {{"favorite_partner_ids", Json::object()}}}));
    const Json marks = readBack.at("records").at(0).at("favorite_partner_ids");
    // With an empty specification the field comes back as plain ids, so the partner id can be
    // looked up directly. Other people's marks may be in the list as well.
    EXPECT_NE(std::find(marks.begin(), marks.end(), Json(partnerId)), marks.end());

    // The shifted id stands for a partner other than the caller, and the same kind of save is then
    // refused.
    EXPECT_EQ(shownText(failureOf(database().updateRecord(courseId, Json{{"favorite_partner_ids", {{4, partnerId + 1000}}}}))),
              "Access Denied. Please check credentials and try again.")
        << "only the caller's own mark may change";
}

TEST_F(RecordsTest, TheServersConfigurationEntries)
{
    const Json entries = test::await(database().remoteConfigurations());
    ASSERT_TRUE(entries.is_array());
    // The keys are collected first because the test assumes neither an order nor that these three
    // are the only entries.
    std::vector<std::string> keys;
    for (const Json& entry : entries) {
        EXPECT_TRUE(entry.contains("id") && entry.contains("value"));
        keys.push_back(entry.at("key").get<std::string>());
    }
    for (const char* key : {"package", "research.points", "project"}) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    }
}

TEST_F(RecordsTest, RefusalsReachTheCallerAsTheirFriendlyText)
{
    // Being signed in is not enough for every model: this one is refused while the session is
    // still valid.
    EXPECT_EQ(shownText(failureOf(database().getRecords({.model = QStringLiteral("res.users")}))),
              "Access Denied. Please check credentials and try again.");
    // The logout has to come after the first check. With the session gone, even the country list,
    // which the signed-in user could read, is refused.
    test::await(bed.service->authClient().logout());
    EXPECT_EQ(shownText(failureOf(database().getRecords({.model = QStringLiteral("res.country")}))),
              "Your session has expired. Please log in again.");
}

} // namespace
} // namespace velmora
