// Who may read and write what through the record call.

#include "record_engine_fixture.h"
#include "records/field_reader.h"
#include "records/record_access.h"
#include "rpc_error.h"

namespace velmora::test {
namespace {

using standin::RecordAccess;
using standin::RpcError;

// The error message of a call, or "" when it succeeds.
template <class Call>
std::string refusal(Call&& call)
{
    // Only RpcError is turned into text. Any other exception leaves the helper and fails the test,
    // so a crash in the engine is not mistaken for a refusal.
    try {
        call();
    } catch (const RpcError& error) {
        return error.message;
    }
    return {};
}

// Adds records to the two callers of the base fixture: an order for each, a course that belongs to
// neither, and a task of Alice's. Refused calls are checked by their message and, for saves, by
// looking into the store afterwards.
class RecordAccessTest : public RecordEngineTest {
protected:
    RecordAccessTest()
    {
        aliceOrder_ = order(alice_, "S00001");
        bobOrder_ = order(bob_, "S00002");
        // The uneven start matters: Bob is already among the favourites and nobody among the
        // viewers. A wrongly accepted link or unlink therefore changes one of the two lists.
        course_ = store_.create("slide.channel", {{"name", "Research Ethics"},
                                                  {"favorite_partner_ids", {bob_.partnerId}},
                                                  {"viewed_partner_ids", Json::array()}});
        // The task carries no partner of its own, so its owner can be found only by way of the
        // project.
        const RecordId project = store_.create("project.project", {{"name", "Savings"}, {"partner_id", alice_.partnerId}});
        aliceTask_ = store_.create("project.task", {{"name", "Survey"}, {"project_id", project}});
    }

    // Each order gets a line that names the order but no partner, which gives the tests a record
    // whose owner is found one step away.
    RecordId order(const standin::Caller& owner, const char* name)
    {
        const RecordId id = store_.create("sale.order", {{"name", name},
                                                         {"partner_id", owner.partnerId},
                                                         {"partner_shipping_id", owner.partnerId},
                                                         {"amount_total", 20.0}});
        store_.create("sale.order.line", {{"order_id", id}, {"name", "Proofreading"}, {"price_unit", 20.0}});
        return id;
    }

    Json save(const standin::Caller& caller, const Json& ids, const Json& values, const Json& specification = Json::object())
    {
        return call(caller, "slide.channel", "web_save", {ids, values}, {{"context", {{"lang", "en_US"}}}, {"specification", specification}});
    }

    // Reads the store directly, past the access rules, so it shows the ids as stored, whoever they
    // belong to.
    Json marks(const char* field) { return store_.find("slide.channel", course_)->at(field); }

    RecordId aliceOrder_ = 0, bobOrder_ = 0, course_ = 0, aliceTask_ = 0;
};

TEST_F(RecordAccessTest, OnlyTheModelAndMethodPairsTheApplicationUsesAreServed)
{
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"res.users", "web_search_read"},     {"res.partner", "web_search_read"},  {"sale.order", "web_save"},
        {"slide.channel", "unlink"},          {"slide.channel", "search_read"},    {"research.subscription", "write"},
        {"ir.attachment", "web_search_read"}, {"sale.order.line", "web_search_read"}, {"no.such.model", "web_search_read"},
        {"product.template", "web_save"},
    };
    for (const auto& [model, method] : refused) {
        SCOPED_TRACE(model + "." + method);
        // The arguments are empty on purpose: the pair of model and method alone must lead to the
        // refusal. A model that does not exist gets the same message as one that is merely not
        // served.
        EXPECT_EQ(refusal([&] { call(alice_, model, method, Json::array(), Json::object()); }), "Access Denied");
    }
    // Every search served has a rule and fields to answer with.
    for (const auto& [model, method] : RecordAccess::allowedCalls()) {
        // The list comes from the code under test, so a search added there without a matching rule
        // fails here without anyone extending this test.
        if (method == "web_search_read") {
            SCOPED_TRACE(model);
            EXPECT_EQ(refusal([&] { search(alice_, model, Json::array(), {{"display_name", Json::object()}}); }), "");
        }
    }
}

TEST_F(RecordAccessTest, AUserFindsOnlyTheirOwnPartnersRecordsWhateverTheDomain)
{
    const Json specification = {{"name", Json::object()},
                                {"order_line", {{"fields", {{"name", Json::object()}}}}},
                                {"partner_shipping_id", {{"fields", {{"name", Json::object()}, {"email", Json::object()}}}}}};
    const Json mine = search(alice_, "sale.order", Json::array(), specification);
    EXPECT_EQ(mine.at("length"), 1);
    EXPECT_EQ(mine.at("records").at(0).at("partner_shipping_id"),
              Json({{"id", alice_.partnerId}, {"name", "Alice Mwangi"}, {"email", "alice@example.org"}}));

    // Asking for Alice's order by id or by partner gives Bob an empty result, not an error. The
    // ownership rule narrows the search in addition to the domain, and no domain can widen it.
    EXPECT_EQ(search(bob_, "sale.order", {{"id", "=", aliceOrder_}}, specification).at("length"), 0);
    EXPECT_EQ(search(bob_, "sale.order", {{"partner_id", "=", alice_.partnerId}}, specification).at("length"), 0);
    EXPECT_EQ(idsOf(search(bob_, "sale.order", Json::array(), specification)), std::vector<RecordId>{bobOrder_});
    // Bob has no project, so Alice's task, which is tied to her through its project, must not show
    // up for him.
    EXPECT_EQ(search(bob_, "project.task", Json::array(), {{"name", Json::object()}}).at("length"), 0);
    EXPECT_EQ(idsOf(search(alice_, "project.task", Json::array(), {{"name", Json::object()}})), std::vector<RecordId>{aliceTask_});
}

TEST_F(RecordAccessTest, OtherPartnersStayHiddenInsideReadableRecords)
{
    // Bob marked the course as a favourite: the ids are public, his partner record is not.
    const Json course = search(alice_, "slide.channel", Json::array(),
                               {{"favorite_partner_ids", {{"fields", {{"email", Json::object()}}}}}})
                            .at("records")
                            .at(0);
    // Once fields of the partner are asked for, a partner the caller may not read drops out of the
    // list altogether, id included. Without such fields the plain ids are returned, as the next
    // check shows.
    EXPECT_EQ(course.at("favorite_partner_ids"), Json::array());
    EXPECT_EQ(search(alice_, "slide.channel", Json::array(), {{"favorite_partner_ids", Json::object()}}).at("records").at(0).at(
                  "favorite_partner_ids"),
              Json({bob_.partnerId}));
    // Nor can a condition on his e-mail address tell it.
    const Json byEmail = {{"favorite_partner_ids.email", "=", "bob@example.org"}};
    EXPECT_EQ(search(alice_, "slide.channel", byEmail, Json::object()).at("length"), 0);
    // Bob's own search finds the course, which proves that the condition itself works and that
    // Alice's 0 comes from the access rule.
    EXPECT_EQ(search(bob_, "slide.channel", byEmail, Json::object()).at("length"), 1);
}

TEST_F(RecordAccessTest, ACourseSaveMayOnlyLinkOrUnlinkTheCallersOwnPartner)
{
    const RecordId alice = alice_.partnerId;
    const RecordId bob = bob_.partnerId;
    struct Case {
        const char* what;
        Json ids;
        Json values;
    };
    // Two forms are allowed, linking and unlinking, and only with the caller's own numeric id. The
    // row with total_views holds a valid link next to a foreign field, so the save has to be
    // refused as a whole.
    const std::vector<Case> refused = {
        {"another partner", {course_}, {{"viewed_partner_ids", {{4, bob}}}}},
        {"another partner unlinked", {course_}, {{"favorite_partner_ids", {{3, bob}}}}},
        {"another field", {course_}, {{"name", "Renamed"}}},
        {"a field beside the marks", {course_}, {{"viewed_partner_ids", {{4, alice}}}, {"total_views", 1000}}},
        {"a replace command", {course_}, {{"viewed_partner_ids", {{6, 0, {alice}}}}}},
        {"a create command", {course_}, {{"viewed_partner_ids", {{0, 0, {{"name", "X"}}}}}}},
        {"a delete command", {course_}, {{"favorite_partner_ids", {{2, bob}}}}},
        {"a bare id", {course_}, {{"viewed_partner_ids", {alice}}}},
        {"the id as text", {course_}, {{"viewed_partner_ids", {{4, std::to_string(alice)}}}}},
        {"no values", {course_}, Json::object()},
        {"a new record", Json::array(), {{"viewed_partner_ids", {{4, alice}}}}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal([&] { save(alice_, c.ids, c.values); }), "Access Denied");
    }
    // Checked after all eleven refusals and before the first accepted save, so any part of a
    // refused save that was applied would still be visible.
    EXPECT_EQ(marks("viewed_partner_ids"), Json::array());
    EXPECT_EQ(marks("favorite_partner_ids"), Json({bob}));

    EXPECT_EQ(save(alice_, {course_}, {{"viewed_partner_ids", {{4, alice}}}}), Json({{{"id", course_}}}));
    EXPECT_EQ(save(alice_, {course_}, {{"viewed_partner_ids", {{4, alice}}}}), Json({{{"id", course_}}})); // once only
    EXPECT_EQ(marks("viewed_partner_ids"), Json({alice}));
    // The link command is accepted with a trailing 0 as well as in the two-item form used above.
    // The specification makes the save answer with the field, where the saves above return the id
    // alone.
    const Json saved = save(alice_, {course_}, {{"favorite_partner_ids", {{4, alice, 0}}}}, {{"favorite_partner_ids", Json::object()}});
    EXPECT_EQ(saved, Json({{{"id", course_}, {"favorite_partner_ids", {alice, bob}}}})); // in the partners' order: by name
    save(alice_, {course_}, {{"favorite_partner_ids", {{3, alice}}}});
    EXPECT_EQ(marks("favorite_partner_ids"), Json({bob}));

    // The values are acceptable here and only the course id matches no record, so the error must
    // come from the lookup. Its wording is left open.
    EXPECT_THROW(save(alice_, {course_ + 100}, {{"viewed_partner_ids", {{4, alice}}}}), RpcError);
}

TEST_F(RecordAccessTest, ChangesConcernTheOwnerOfTheRecordOrEverybody)
{
    const standin::FieldReader reader(store_, "en_US");
    const auto audience = [&](const char* model, RecordId id) {
        const auto record = store_.find(model, id);
        return RecordAccess::audienceOf(reader, reader.model(model), *record);
    };
    using Kind = RecordAccess::Audience::Kind;
    EXPECT_EQ(audience("slide.channel", course_).kind, Kind::Everyone);
    EXPECT_EQ(audience("sale.order", bobOrder_).kind, Kind::Partner);
    EXPECT_EQ(audience("sale.order", bobOrder_).partnerId, bob_.partnerId);
    // The owner is followed through the links: from task to project to partner here, and from line
    // to order to partner below.
    EXPECT_EQ(audience("project.task", aliceTask_).partnerId, alice_.partnerId);
    // Relies on the store listing lines in the order they were created; the fixture creates
    // Alice's order first, so the first line is hers.
    const RecordId line = store_.all("sale.order.line").front().at("id").get<RecordId>();
    EXPECT_EQ(audience("sale.order.line", line).partnerId, alice_.partnerId);
    const RecordId attachment = store_.create("ir.attachment", {{"name", "a.pdf"}, {"res_model", "sale.order"}, {"res_id", bobOrder_}});
    // An attachment has no link field to follow. Its owner is that of the record named by
    // res_model and res_id together, here Bob's order.
    EXPECT_EQ(audience("ir.attachment", attachment).partnerId, bob_.partnerId);
    const RecordId orphan = store_.create("sale.order", {{"name", "S00003"}});
    // An order without a partner concerns nobody. Falling back to everyone would announce a
    // private kind of record to all users.
    EXPECT_EQ(audience("sale.order", orphan).kind, Kind::Nobody);
}

} // namespace
} // namespace velmora::test
