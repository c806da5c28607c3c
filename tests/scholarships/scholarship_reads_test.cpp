// The wizard's two reads against the stand-in, over real HTTP: the countries and the study fields,
// a malformed element failing the whole read, and what sign-out does to the holder.

#include "async.h"
#include "http/http_reply.h"
#include "http/reply_gate.h"
#include "records/record_store.h"
#include "scholarship_testbed.h"
#include "state_recorder.h"

#include <QHttpServerRequest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::await;

class ScholarshipReadsTest : public ::testing::Test {
protected:
    void SetUp() override { bed.signIn(); }

    // Returns a reference to the running server's own store, so expected values come from the data
    // it serves and a deletion here shows in the next read.
    standin::RecordStore& records() { return bed.standin.server().records(); }

    test::ScholarshipTestbed bed;
};

TEST_F(ScholarshipReadsTest, TheCountriesComeByNameWithTheirCodes)
{
    test::StateRecorder<ScholarshipState> states(*bed.bloc);
    // The event is kept in a variable so that its operation id can be compared with the one each
    // state carries.
    const auto event = std::make_shared<const ScholarshipGetCountries>();
    await(bed.bloc->add(event));

    ASSERT_EQ(states.names(), QStringList({"ScholarshipCountriesLoading", "ScholarshipCountriesSuccess"}));
    EXPECT_EQ(states.at<ScholarshipCountriesLoading>(0)->operationId(), event->operationId());
    const auto* loaded = states.at<ScholarshipCountriesSuccess>(1);
    EXPECT_EQ(loaded->operationId(), event->operationId());
    ASSERT_EQ(loaded->countries.size(), records().all("res.country").size());
    EXPECT_EQ(loaded->countries.front().name, "Benin");
    EXPECT_EQ(loaded->countries.front().code, "BJ");
    EXPECT_EQ(loaded->countries.front().phoneCode, 229);
    EXPECT_EQ(loaded->countries.front().id, bed.countryId("BJ"));
    EXPECT_EQ(loaded->countries.back().name, "United States");
}

// One element of another shape fails the read rather than giving a shorter list.
TEST_F(ScholarshipReadsTest, OneMalformedCountryFailsTheWholeRead)
{
    // A well-formed country stands before the bad one in each case, so a reader that skipped bad
    // elements would end in a success with one country, and the test would notice.
    const Json ghana{{"id", 8}, {"name", "Ghana"}, {"code", "GH"}, {"phone_code", 233}};
    const struct {
        const char* what;
        Json element;
    } cases[] = {
        {"without a phone code", {{"id", 9}, {"name", "Kenya"}, {"code", "KE"}}},
        {"with the phone code as text", {{"id", 9}, {"name", "Kenya"}, {"code", "KE"}, {"phone_code", "254"}}},
        {"without a name", {{"id", 9}, {"code", "KE"}, {"phone_code", 254}}},
        {"that is no record", 9},
    };
    // Registered once: each case changes what the route answers.
    auto answer = std::make_shared<Json>();
    // The closure shares the pointer and builds the body anew at each call, so assigning to
    // *answer in the loop changes the next reply. The envelope reports 200 throughout, which
    // leaves the data as the sole cause of a failure.
    const auto body = [answer] {
        return Json{{"jsonrpc", "2.0"}, {"id", nullptr}, {"result", {{"responseCode", 200}, {"data", *answer}}}};
    };
    bed.standin.server().routes().addHttp(QHttpServerRequest::Method::Post,
                                          QStringLiteral("/api/website-slides/scholarship-countries"),
                                          [body](const QHttpServerRequest&) { return standin::HttpReply::json(body()); });
    for (const auto& c : cases) {
        *answer = Json::array({ghana, c.element});
        // A new recorder for each case keeps the states of earlier cases out of the expected two.
        test::StateRecorder<ScholarshipState> states(*bed.bloc);
        await(bed.bloc->add<ScholarshipGetCountries>());
        EXPECT_EQ(states.names(), QStringList({"ScholarshipCountriesLoading", "ScholarshipCountriesFailure"})) << c.what;
    }
}

TEST_F(ScholarshipReadsTest, TheStudyFieldsComeNewestFirst)
{
    test::StateRecorder<ScholarshipState> states(*bed.bloc);
    await(bed.bloc->add<ScholarshipGetStudyFields>());

    ASSERT_EQ(states.names(), QStringList({"ScholarshipStudyFieldsLoading", "ScholarshipStudyFieldsSuccess"}));
    const auto& fields = states.at<ScholarshipStudyFieldsSuccess>(1)->studyFields;
    const auto stored = records().all("academic.study_field");
    ASSERT_EQ(fields.size(), stored.size());
    // The last stored record must be the first one read, so the list arrives in the reverse of the
    // store's order at this end.
    EXPECT_EQ(fields.front().id, stored.back().at("id").get<qint64>());
    EXPECT_EQ(fields.front().name, "Social sciences");
    EXPECT_EQ(fields.back().name, "Agriculture");
}

TEST_F(ScholarshipReadsTest, NoStudyFieldIsASuccessWithAnEmptyList)
{
    // The ids are gathered first and removed in one call, so the store does not change while the
    // loop walks through it.
    standin::RecordIds ids;
    for (const auto& field : records().all("academic.study_field")) {
        ids.push_back(field.at("id").get<qint64>());
    }
    records().unlink("academic.study_field", ids);
    test::StateRecorder<ScholarshipState> states(*bed.bloc);
    await(bed.bloc->add<ScholarshipGetStudyFields>());

    ASSERT_EQ(states.names(), QStringList({"ScholarshipStudyFieldsLoading", "ScholarshipStudyFieldsSuccess"}));
    // No records at all is a valid answer: the state is a success with an empty list, not a
    // failure.
    EXPECT_TRUE(states.at<ScholarshipStudyFieldsSuccess>(1)->studyFields.empty());
}

// The wizard sends both reads back to back; each answer is told with its own operation id, in the
// order the answers come (the countries first here).
TEST_F(ScholarshipReadsTest, BackToBackReadsInterleaveInTheOrderTheyAnswer)
{
    auto gate = std::make_shared<standin::ReplyGate>();
    // The hold applies to the route of the study fields, whose event is added first. The countries
    // use another route and are not held.
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/dataset/call_kw"), standin::Delivery::heldBy(gate));
    test::StateRecorder<ScholarshipState> states(*bed.bloc);
    const auto fields = std::make_shared<const ScholarshipGetStudyFields>();
    const auto countries = std::make_shared<const ScholarshipGetCountries>();
    auto fieldsDone = bed.bloc->add(fields);
    // This wait ends while the gate is still closed, which is possible only if the second read
    // does not queue behind the first.
    await(bed.bloc->add(countries));
    gate->open();
    await(std::move(fieldsDone));

    EXPECT_EQ(states.names(), QStringList({"ScholarshipStudyFieldsLoading", "ScholarshipCountriesLoading",
                                           "ScholarshipCountriesSuccess", "ScholarshipStudyFieldsSuccess"}));
    EXPECT_EQ(states.at<ScholarshipCountriesSuccess>(2)->operationId(), countries->operationId());
    EXPECT_EQ(states.at<ScholarshipStudyFieldsSuccess>(3)->operationId(), fields->operationId());
}

// Sign-out makes the holder initial again; an answer to what the previous person asked is not told.
TEST_F(ScholarshipReadsTest, SignOutMakesTheHolderInitialAndDropsAnswersInFlight)
{
    // The holder starts from a loaded list, so becoming initial later is a real change and not the
    // state it began with.
    await(bed.bloc->add<ScholarshipGetCountries>());
    ASSERT_TRUE(bed.bloc->stateAs<ScholarshipCountriesSuccess>());
    auto gate = std::make_shared<standin::ReplyGate>();
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/website-slides/scholarship-countries"),
                                              standin::Delivery::heldBy(gate));
    test::StateRecorder<ScholarshipState> states(*bed.bloc);
    auto done = bed.bloc->add<ScholarshipGetCountries>();
    // Waiting for the reply to reach the gate makes sure that the request was sent and answered
    // before the sign-out. Otherwise the sign-out could come before the request, and no late
    // answer would be tested.
    ASSERT_TRUE(test::waitUntil([&] { return gate->waiting() == 1; }));
    await(bed.users->clearBoxes());
    gate->open();
    // The event still completes after the sign-out, though its answer adds no state to the list
    // below.
    await(std::move(done));

    EXPECT_EQ(states.names(), QStringList({"ScholarshipCountriesLoading", "ScholarshipInitial"}));
    EXPECT_TRUE(bed.bloc->stateAs<ScholarshipInitial>());
}

} // namespace
} // namespace velmora
