// The record routes over plain HTTP and the bus, as the application reaches them: the generic
// record call, the configurations and the assistant's one-shot answer.

#include "auth_test_support.h"
#include "bus_client.h"
#include "client_field_lists.h"
#include "records/record_store.h"

#include <QTest>

namespace velmora::test {
namespace {

// gtest builds the fixture anew for each test, so both accounts are signed in before a test body
// runs. Most tests need the pair: what Amara may see or change is checked again with Louis's
// token.
class RecordRoutes : public AuthTest {
protected:
    RecordRoutes()
    {
        amara = signInDemo();
        louis = signIn(standin::unverifiedDemoAccount().email, standin::unverifiedDemoAccount().password);
    }

    // Reads the id from the token's payload, so expectations follow whichever account signed in
    // and no partner id is written into the tests.
    std::int64_t partnerOf(const std::string& token) { return payloadOf(token)["partner"]["id"].get<std::int64_t>(); }

    // The record call exactly as the client builds it: "args", "model", "method", "kwargs".
    Json callKw(const std::string& token, const std::string& model, const std::string& method, const Json& args,
                const Json& kwargs)
    {
        // The body goes in unchecked, which lets tests send models, methods and values that the
        // server has to refuse.
        return call("dataset/call_kw", {{"args", args}, {"model", model}, {"method", method}, {"kwargs", kwargs}}, token);
    }

    // The positional arguments stay empty and the whole query travels in "kwargs". The context's
    // uid comes from the same token as the call, so the two agree. A limit of 0 asks for all
    // matches, and an empty specification brings back records with just their ids.
    Json search(const std::string& token, const std::string& model, const Json& domain, const Json& specification,
                const std::string& order = "id desc", int limit = 0, const char* lang = "en_GB")
    {
        const Json context = {{"lang", lang}, {"tz", "Africa/Douala"}, {"uid", payloadOf(token)["uid"]}};
        return callKw(token, model, "web_search_read", Json::array(),
                      {{"domain", domain}, {"offset", 0}, {"order", order}, {"limit", limit}, {"context", context},
                       {"specification", specification}});
    }

    // The positional arguments are the list of ids and then the values, as in [[7], {...}] for
    // course 7. The empty specification keeps the answer down to the id of the saved record.
    Json saveMark(const std::string& token, std::int64_t course, const Json& values)
    {
        return callKw(token, "slide.channel", "web_save", {{course}, values},
                      {{"context", {{"lang", "en_GB"}}}, {"specification", Json::object()}});
    }

    // The newest course, or 0 when the search fails.
    std::int64_t firstCourse()
    {
        const Json data = dataOf(search(amara, "slide.channel", Json::array(), Json::object(), "write_date desc", 1));
        // An empty result gives 0 as well. The object check has to come first, because looking up
        // a key in a const Json that is not an object throws.
        return data.is_object() && !data["records"].empty() ? data["records"][0]["id"].get<std::int64_t>() : 0;
    }

    // Reaches the store behind the server directly, past the routes and their access rules.
    // Changes made this way are still announced on the bus, which the ownership test relies on.
    standin::RecordStore& records() { return standin.server().records(); }

    std::string amara;
    std::string louis;
};

TEST_F(RecordRoutes, ASearchAnswersInTheSuccessEnvelopeInTheContextLanguage)
{
    // The limit is below the number of courses on purpose: "length" must count the 28 matches
    // while the page holds 25.
    const Json reply = search(amara, "slide.channel", Json::array(), client::courses(), "write_date desc", 25, "fr_FR");
    EXPECT_EQ(reply["jsonrpc"], "2.0");
    EXPECT_EQ(reply["id"], nullptr);
    EXPECT_EQ(reply["result"]["responseCode"], 200);
    const Json data = dataOf(reply);
    EXPECT_EQ(data["length"], 28);
    ASSERT_EQ(data["records"].size(), 25u);
    EXPECT_EQ(data["records"][0]["display_name"], "Les bases de la méthodologie de recherche");
    // The same domain and order lead to the same first course, so only the context language can
    // explain the different name.
    EXPECT_EQ(dataOf(search(amara, "slide.channel", Json::array(), client::courses(), "write_date desc", 2, "en_GB"))["records"][0]
                  ["display_name"],
              "Basics of Research Methodology");
}

TEST_F(RecordRoutes, EveryRecordRouteNeedsASession)
{
    // The calls without a token and with an unreadable one must fail alike. The second body has no
    // model or method, yet the record call still answers "Session Expired", so the session is
    // judged before the missing fields are reported.
    for (const char* route : {"dataset/call_kw", "configurations", "chat/completion"}) {
        SCOPED_TRACE(route);
        EXPECT_EQ(errorOf(call(route, {{"model", "res.country"}, {"method", "web_search_read"}, {"instruction", "Hi"}})),
                  "Session Expired");
        EXPECT_EQ(errorOf(call(route, {{"instruction", "Hi"}}, "not.a.token")), "Session Expired");
    }
}

TEST_F(RecordRoutes, CallsOutsideTheApplicationsUseAreAccessDenied)
{
    // The first two calls are refused for their model and their method. The two after them use an
    // allowed model and method, and are refused for the value and the field.
    EXPECT_EQ(errorOf(callKw(amara, "res.users", "web_search_read", Json::array(), {{"specification", {{"login", Json::object()}}}})),
              "Access Denied");
    EXPECT_EQ(errorOf(callKw(amara, "sale.order", "unlink", Json::array({Json::array({1})}), Json::object())), "Access Denied");
    // Command 4 adds a link to the partner that follows it. Amara may add herself, as the viewed
    // mark test shows, but not Louis.
    EXPECT_EQ(errorOf(saveMark(amara, firstCourse(), {{"viewed_partner_ids", {{4, partnerOf(louis)}}}})), "Access Denied");
    EXPECT_EQ(errorOf(saveMark(amara, firstCourse(), {{"total_views", 0}})), "Access Denied");
    // A domain that can't be read gets its own message, so a caller can tell a bad query from a
    // forbidden one.
    const Json malformed = search(amara, "sale.order", {{"partner_id", "===", 1}}, Json::object());
    EXPECT_NE(errorOf(malformed).find("Invalid domain"), std::string::npos);
}

TEST_F(RecordRoutes, AUserNeverSeesAnotherUsersRecords)
{
    const Json mine = dataOf(search(amara, "sale.order", {{"partner_id", "=", partnerOf(amara)}}, client::orders(), "id desc", 25));
    // Without an order of Amara's own, the zero counts expected for Louis below would prove
    // nothing.
    ASSERT_GT(mine.value("length", 0), 0);
    const std::int64_t order = mine["records"][0]["id"];
    // Louis asks by the order's id, by its owner and with no filter. In all three cases he gets an
    // empty result and not an error, so the answer doesn't reveal that the order exists.
    for (const Json& domain : {Json{{"id", "=", order}}, Json{{"partner_id", "=", partnerOf(amara)}}, Json::array()}) {
        SCOPED_TRACE(domain.dump());
        EXPECT_EQ(dataOf(search(louis, "sale.order", domain, client::orders()))["length"], 0);
    }
    for (const char* model : {"research.copilot.config", "payment.transaction", "project.project", "project.task", "project.article"}) {
        SCOPED_TRACE(model);
        // Amara's count is checked first for the same reason as above: the model must hold records
        // before Louis's zero means something.
        EXPECT_GT(dataOf(search(amara, model, Json::array(), Json::object()))["length"].get<int>(), 0);
        EXPECT_EQ(dataOf(search(louis, model, Json::array(), Json::object()))["length"], 0);
    }
}

TEST_F(RecordRoutes, AViewedMarkIsSavedAndAnnouncedToEveryone)
{
    BusClient amaraBus(standin.baseUrl(), amara);
    BusClient louisBus(standin.baseUrl(), louis);
    // Both clients must be connected before the mark is saved, or the announcement could go out
    // with nobody there to receive it.
    ASSERT_TRUE(amaraBus.waitConnected() && louisBus.waitConnected());
    const std::int64_t course = firstCourse();

    EXPECT_EQ(dataOf(saveMark(amara, course, {{"viewed_partner_ids", {{4, partnerOf(amara)}}}})), Json({{{"id", course}}}));
    // The announcement names the changed course but not the new values, so the mark itself is read
    // back with a search below.
    const Json expected = {{"type", "slide.channel/write"}, {"payload", {{"id", course}}}};
    ASSERT_TRUE(waitUntil([&] { return !amaraBus.frames.empty() && !louisBus.frames.empty(); }));
    EXPECT_EQ(amaraBus.frames.front()[0]["message"], expected);
    EXPECT_EQ(louisBus.frames.front()[0]["message"], expected);
    const Json marks = dataOf(search(louis, "slide.channel", {{"id", "=", course}}, {{"viewed_partner_ids", Json::object()}}));
    // Louis reads the mark that Amara saved, and the list holds her id alone. That also requires
    // the course to start without marks.
    EXPECT_EQ(marks["records"][0]["viewed_partner_ids"], Json({partnerOf(amara)}));
}

TEST_F(RecordRoutes, ChangesOfOwnedRecordsReachOnlyTheirOwner)
{
    BusClient amaraBus(standin.baseUrl(), amara);
    BusClient louisBus(standin.baseUrl(), louis);
    ASSERT_TRUE(amaraBus.waitConnected() && louisBus.waitConnected());
    const Json orders = dataOf(search(amara, "sale.order", Json::array(), Json::object()));
    ASSERT_GT(orders.value("length", 0), 0);
    const std::int64_t order = orders["records"][0]["id"];

    // Written in the store and not through a route, so the announcement must come from the store's
    // change and not from the handling of a request.
    records().write("sale.order", {order}, {{"state", "done"}});
    ASSERT_TRUE(waitUntil([&] { return !amaraBus.frames.empty(); }));
    EXPECT_EQ(amaraBus.frames.front()[0]["message"], Json({{"type", "sale.order/write"}, {"payload", {{"id", order}}}}));

    const auto product = records().create("product.template", {{"name", "Poster printing"}, {"type", "service"}});
    records().unlink("product.template", {product});
    // Products have no owner, so both users hear of the create and the unlink. Louis ends with 2
    // frames and Amara with 3, the first of hers being the order's change.
    ASSERT_TRUE(waitUntil([&] { return louisBus.frames.size() == 2 && amaraBus.frames.size() == 3; }));
    EXPECT_EQ(louisBus.frames[0][0]["message"], Json({{"type", "product.template/create"}, {"payload", {{"id", product}}}}));
    // An unlink carries a list under "ids", while create and write carry a single "id".
    EXPECT_EQ(louisBus.frames[1][0]["message"], Json({{"type", "product.template/unlink"}, {"payload", {{"ids", {product}}}}}));
    // A frame sent to Louis by mistake could still be on its way when the counts first match. The
    // pause runs the event loop so that it would arrive and raise his count to 3.
    QTest::qWait(50);
    EXPECT_EQ(louisBus.frames.size(), 2u); // the order's change never reached Louis
}

TEST_F(RecordRoutes, ConfigurationsDescribeTheCallersPlanPointsAndProject)
{
    // Configurations arrive as a list of key and value pairs. A missing key gives null, which
    // equals none of the expected values, so the check fails with a readable message.
    const auto valueOf = [](const Json& entries, const std::string& key) {
        for (const auto& entry : entries) {
            if (entry["key"] == key) {
                return entry["value"];
            }
        }
        return Json();
    };
    const Json mine = dataOf(call("configurations", Json::object(), amara));
    ASSERT_TRUE(mine.is_array());
    EXPECT_EQ(valueOf(mine, "package"), "pro");
    EXPECT_EQ(valueOf(mine, "research.points"), 640.0);
    EXPECT_EQ(valueOf(mine, "project"), Json({{"count", 1}}));
    const Json theirs = dataOf(call("configurations", Json::object(), louis));
    EXPECT_EQ(valueOf(theirs, "package"), "free");
    // An account without projects still gets the entry, with a count of 0.
    EXPECT_EQ(valueOf(theirs, "project"), Json({{"count", 0}}));
}

TEST_F(RecordRoutes, ChatCompletionAnswersTheInstructionInTheCallersLanguage)
{
    // The indentation and line breaks are part of the input: the title must be found on an
    // indented line in the middle of the text, and without the line that follows it.
    const std::string instruction = "          Generate 5 concise and straight-to-the-point research questions for the following project:\n"
                                    "          Title: Soil health\n"
                                    "          Return the result as a JSON array of strings, where each string is a short research question.\n"
                                    "        ";
    const Json reply = dataOf(call("chat/completion", {{"instruction", instruction}}, amara));
    ASSERT_TRUE(reply.is_string());
    // The answer is one string with a fenced JSON block inside, not a JSON array, so a client has
    // to strip the fence before parsing.
    EXPECT_TRUE(reply.get<std::string>().starts_with("```json\n["));
    EXPECT_NE(reply.get<std::string>().find("What is already known about Soil health?"), std::string::npos);
    // Louis's account speaks French.
    const Json french = dataOf(call("chat/completion", {{"instruction", instruction}}, louis));
    // The request names no language, so French can only come from the account. The title is quoted
    // as it was written.
    EXPECT_NE(french.get<std::string>().find("Que sait-on déjà sur Soil health ?"), std::string::npos);
    EXPECT_EQ(errorOf(call("chat/completion", Json::object(), amara)), "The field \"instruction\" is required.");
}

} // namespace
} // namespace velmora::test
