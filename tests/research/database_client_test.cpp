/*
 * Pins the JSON that the database client and the API client post, and how the session and the
 * saved language shape the call context. The fixture replaces the record route with one that
 * records each request and answers with a canned empty result, so the assertions look at the bytes
 * sent rather than at records. The session is saved before the calls because the context is built
 * from storage. A separate test covers a named route outside the record call, including how its
 * answer is unwrapped.
 */
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"

#include "async.h"
#include "research_testbed.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// A successful but empty search result. It lets the client finish its call whatever model is asked
// for, so a test fails on what was sent and not on the reply.
const standin::Json kSearchReply = {
    {"jsonrpc", "2.0"}, {"id", nullptr}, {"result", {{"responseCode", 200}, {"data", {{"length", 0}, {"records", standin::Json::array()}}}}}};

// The record call as the server receives it: what the client puts on the wire, member order included.
class RecordCallWireTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The returned list is shared with the route handler and grows by one entry per request,
        // which is why later tests pick entries by index.
        received = bed.recordRoute(QStringLiteral("dataset/call_kw"), kSearchReply);
        test::await(bed.storage->saveSession(
            Json{{"uid", 7}, {"user_context", {{"lang", "fr_FR"}, {"tz", "Europe/Paris"}, {"uid", 7}}}}));
    }

    Json sentParams(std::size_t index = 0) const
    {
        // Both at() calls throw when a request or its params are missing, so a call that was never
        // sent fails the test instead of reading past the end.
        return Json::parse(received->at(index).body.toStdString()).at("params");
    }

    test::ResearchTestbed bed;
    std::shared_ptr<std::vector<test::ReceivedRequest>> received;
};

TEST_F(RecordCallWireTest, ASearchSendsItsKeywordsInOrderWithThePageTurnedIntoAnOffset)
{
    // Pages count from zero: page 2 with a limit of 25 becomes offset 50, and the page number
    // itself does not appear in the sent text.
    const Json domain = Json::array({Json::array({"slug", "!=", "free"})});
    const Json specification = {{"name", Json::object()}, {"tag_ids", {{"fields", {{"color", Json::object()}}}}}};
    test::await(bed.service->databaseClient().getRecords({.model = QStringLiteral("slide.channel"),
                                                          .domain = domain,
                                                          .limit = 25,
                                                          .page = 2,
                                                          .order = QStringLiteral("write_date desc"),
                                                          .specification = specification}));
    const Json params = sentParams();
    // Comparing the dumped text also fixes the member order, which comparing parsed members would
    // not show. The session says fr_FR, yet lang is null: the language comes from the app's saved
    // locale, and none has been saved here.
    EXPECT_EQ(params.dump(),
              R"({"args":[],"model":"slide.channel","method":"web_search_read","kwargs":{"domain":[["slug","!=","free"]],)"
              R"("offset":50,"order":"write_date desc","limit":25,"context":{"lang":null,"tz":"Europe/Paris","uid":7},)"
              R"("specification":{"name":{},"tag_ids":{"fields":{"color":{}}}}}})");
}

TEST_F(RecordCallWireTest, PagingAndDefaults)
{
    auto& database = bed.service->databaseClient();
    // A limit of 0 makes the offset 0 whatever the page, since 3 times 0 is 0.
    test::await(database.getRecords({.model = QStringLiteral("res.country"), .limit = 0, .page = 3}));
    // This call bypasses the database client, so the values checked further down are the API
    // client's own defaults: 30 records, newest id first.
    test::await(bed.service->apiClient().callKw({.model = QStringLiteral("res.country"), .method = QStringLiteral("web_search_read")}));

    const Json everything = sentParams(0).at("kwargs");
    EXPECT_EQ(everything.at("offset"), 0);
    EXPECT_EQ(everything.at("limit"), 0);
    EXPECT_EQ(everything.at("order"), "") << "an empty order is sent, not left out";

    const Json defaults = sentParams(1).at("kwargs");
    EXPECT_EQ(defaults.at("limit"), 30);
    EXPECT_EQ(defaults.at("offset"), 0);
    EXPECT_EQ(defaults.at("order"), "id desc");
    EXPECT_EQ(defaults.at("specification"), Json::object());
    EXPECT_EQ(defaults.at("domain"), Json::array());
}

TEST_F(RecordCallWireTest, ASaveSendsTheRecordAndValuesAsArgsAndOnlyContextAndSpecification)
{
    // The inner braces become a list of lists, [[4,3]]. The record id is wrapped in a list of its
    // own and goes ahead of the values in args.
    test::await(bed.service->databaseClient().updateRecord(12, Json{{"favorite_partner_ids", {{4, 3}}}}));
    // The search keywords domain, offset, order and limit must not leak into a save, and the full
    // text comparison would show them.
    EXPECT_EQ(sentParams().dump(),
              R"({"args":[[12],{"favorite_partner_ids":[[4,3]]}],"model":"slide.channel","method":"web_save",)"
              R"("kwargs":{"context":{"lang":null,"tz":"Europe/Paris","uid":7},"specification":{}}})");
}

TEST_F(RecordCallWireTest, WithoutASessionTheContextIsEmpty)
{
    // Removing the session empties the context altogether. That differs from a session without a
    // user context, which still yields a null lang.
    test::await(bed.storage->deleteSession());
    test::await(bed.service->databaseClient().getRecords({.model = QStringLiteral("res.country")}));
    EXPECT_EQ(sentParams().at("kwargs").at("context"), Json::object());
}

TEST_F(RecordCallWireTest, TheContextCarriesTheSavedLanguageAsItsFullCode)
{
    // A short code is mapped to a full one, "fr" to "fr_FR". A code without a mapping, here "de",
    // is sent as null and not passed through.
    const struct {
        QString saved;
        Json lang;
    } cases[] = {{"fr", "fr_FR"}, {"en", "en_GB"}, {"de", nullptr}};
    for (const auto& c : cases) {
        bed.saveAppLocale(c.saved);
        test::await(bed.service->databaseClient().getRecords({.model = QStringLiteral("res.country")}));
        // The list keeps the requests of earlier rounds, so the last entry is the one this round
        // sent.
        EXPECT_EQ(sentParams(received->size() - 1).at("kwargs").at("context"),
                  (Json{{"lang", c.lang}, {"tz", "Europe/Paris"}, {"uid", 7}}))
            << c.saved.toStdString();
    }

    // A session without a user context still gets the language.
    test::await(bed.storage->saveSession(Json{{"uid", 7}}));
    // The saved locale is still "de" from the last round, hence the null.
    test::await(bed.service->databaseClient().getRecords({.model = QStringLiteral("res.country")}));
    EXPECT_EQ(sentParams(received->size() - 1).at("kwargs").at("context"), (Json{{"lang", nullptr}}));
}

TEST(DatabaseClientRoutes, PostsTheApplicationsOwnRoutesByName)
{
    test::ResearchTestbed bed;
    const auto received = bed.recordRoute(
        QStringLiteral("configurations"),
        {{"jsonrpc", "2.0"},
         {"result", {{"responseCode", 200}, {"data", {{{"id", 1}, {"key", "package"}, {"value", "pro"}}}}}}});
    const Json entries = test::await(bed.service->databaseClient().remoteConfigurations());
    // The client hands back the bare list under result.data, without the envelope and its
    // responseCode.
    EXPECT_EQ(entries, Json::parse(R"([{"id":1,"key":"package","value":"pro"}])"));
    // A route without arguments still sends params, as an empty object.
    EXPECT_EQ(received->front().body, R"({"jsonrpc":"2.0","params":{}})");
}

} // namespace
} // namespace velmora
