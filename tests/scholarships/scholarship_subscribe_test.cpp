// A subscription to scholarship alerts against the stand-in, over real HTTP and the test session's
// Secret Service: the new session replaces the stored one and the person is pushed before the success;
// every answer that is not a valid session of the same person fails with nothing stored or pushed.

#include "core/common/models/user_model.h"
#include "core/services/research/api/auth_client.h"

#include "accounts/accounts.h"
#include "accounts/demo_accounts.h"
#include "async.h"
#include "crypto/jws.h"
#include "http/reply_gate.h"
#include "records/record_store.h"
#include "scholarship_testbed.h"
#include "scholarships/scholarships.h"
#include "state_recorder.h"
#include "test_tokens.h"
#include "timeline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::await;

// Sends subscription forms and follows the answer into the keyring, the refresh timer and the user
// holder. Tests go through the bloc when the told states matter and call the repository when the
// result is enough. SetUp signs in and keeps the session's payload in signedIn, the baseline for
// later ids and expiries and the raw material for altered tokens. Arrangements such as
// answerNextSubscriptionAs or a held delivery act on coming requests, so they must be made before
// the subscription is sent.
const QString kSubscribeRoute = QStringLiteral("website-slides/scholarship-subscribe");

// Gives the event as a shared pointer, so that a test can add it to the bloc and still compare its
// operation id with those of the states.
std::shared_ptr<const ScholarshipSubscribe> subscription(ScholarshipSubscriptionForm form)
{
    return std::make_shared<const ScholarshipSubscribe>(std::move(form));
}

// The token's exp counts seconds and may have a fraction. It is cut to whole seconds before the
// step to milliseconds, so 1000.9 gives 1000000 and not 1000900.
qint64 expiryMillis(const Json& payload)
{
    return qint64(std::trunc(payload.at("exp").get<double>())) * 1000;
}

class ScholarshipSubscribeTest : public ::testing::Test {
protected:
    void SetUp() override { signedIn = bed.signIn(); }

    // The stand-in's own subscription records of the demo person.
    std::vector<Json> subscriptionsOfDemo()
    {
        std::vector<Json> found;
        for (const Json& record : bed.standin.server().records().all("scholarship.subscription")) {
            // Records are matched by the partner's id inside the session, not by the id of the
            // user.
            if (record.at("partner_id") == signedIn.at("partner").at("id")) {
                found.push_back(record);
            }
        }
        return found;
    }

    // Reads the mark on the server's partner record, which is separate from the flag in the
    // session. A partner that is not found, or that has no such field, counts as not subscribed.
    bool demoPartnerSubscribed()
    {
        const auto partner = bed.standin.server().records().find("res.partner", signedIn.at("partner").at("id").get<qint64>());
        return partner && partner->value("scholarship_subscribed", false) == true;
    }

    qint64 otherPersonUid()
    {
        return bed.standin.server().accounts().credentials.byLogin(standin::unverifiedDemoAccount().email)->uid;
    }

    test::ScholarshipTestbed bed;
    // The session payload as it was at sign-in. Tests copy it before changing a claim.
    Json signedIn;
};

TEST_F(ScholarshipSubscribeTest, ASubscriptionReplacesTheSessionAndPushesThePersonBeforeItsSuccess)
{
    const QString tokenBefore = bed.storedToken().value();
    // The server's time moves on: the new session expires later than the one signed in with.
    bed.standin.advanceClock(1800);
    // One timeline listens to both the bloc and the user holder, because two separate recorders
    // could not show which of them spoke first.
    test::Timeline<ScholarshipState> timeline(*bed.bloc, *bed.users);
    const auto event = subscription(bed.validForm());

    await(bed.bloc->add(event));

    // The subscribed person is held before the success is told.
    ASSERT_EQ(timeline.names, QStringList({"ScholarshipSubscribeLoading", "AppUserSignedIn", "ScholarshipSubscribeSuccess"}));
    EXPECT_EQ(timeline.last<ScholarshipSubscribeLoading>()->operationId(), event->operationId());
    EXPECT_EQ(timeline.last<ScholarshipSubscribeSuccess>()->operationId(), event->operationId());
    // Checks the user and the partner before the next lines dereference them.
    ASSERT_TRUE(bed.heldUser() && bed.heldUser()->partner);
    EXPECT_TRUE(bed.heldUser()->partner->scholarshipSubscribed);
    EXPECT_EQ(bed.heldUser()->id, UserModel::fromJson(signedIn).id);

    // The keyring holds the new session, flag set, and its token.
    const auto stored = bed.storedSession();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at("partner").at("scholarship_subscribed"), true);
    EXPECT_EQ(stored->at("sid"), signedIn.at("sid")) << "the same sign-in session goes on";
    // The clock moved on by 1800 seconds, which is 1,800,000 milliseconds here. A later expiry is
    // accepted too, so the check does not depend on an exact moment of signing.
    EXPECT_GE(expiryMillis(*stored), expiryMillis(signedIn) + 1800'000);
    EXPECT_NE(bed.storedToken(), tokenBefore);
    // The token and the session are read from the store separately. Decoding the one must give the
    // other, or a new token could sit beside an old session.
    EXPECT_EQ(bed.service->authClient().decodeToken(Secret(bed.storedToken().value())), *stored);
    // The refresh is timed from the new expiry, ten minutes before it.
    EXPECT_EQ(bed.refresh->pendingDelay(),
              std::optional(std::chrono::milliseconds(expiryMillis(*stored) - bed.clock->currentMillis()) - 10min));

    // The server kept the answers and marked the partner.
    const auto kept = subscriptionsOfDemo();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].at("gpa"), 3.6);
    EXPECT_EQ(kept[0].at("english_proficiency"), "IELTS");
    EXPECT_EQ(kept[0].at("study_level"), "master");
    EXPECT_EQ(kept[0].at("scholarship_type"), "fully-funded");
    EXPECT_EQ(kept[0].at("country_ids"), Json({bed.countryId("GH"), bed.countryId("KE")}));
    EXPECT_TRUE(demoPartnerSubscribed());
}

// A second subscription changes the person's one subscription instead of adding another.
TEST_F(ScholarshipSubscribeTest, SubscribingAgainChangesThePreferences)
{
    ASSERT_TRUE(await(bed.repository->subscribe(bed.validForm())));
    ScholarshipSubscriptionForm changed = bed.validForm();
    // An answer left out and the answer "None" are different things: the missing GPA is stored as
    // false, while "None" is stored as the text the person chose.
    changed.gpa.reset();
    changed.englishProficiency = QStringLiteral("None");
    // The new list takes the place of the old one. Ghana and Kenya must be gone afterwards, not
    // joined by Canada.
    changed.countryIds = {bed.countryId("CA")};
    ASSERT_TRUE(await(bed.repository->subscribe(changed)));
    const auto kept = subscriptionsOfDemo();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].at("gpa"), false);
    EXPECT_EQ(kept[0].at("english_proficiency"), "None");
    EXPECT_EQ(kept[0].at("country_ids"), Json({bed.countryId("CA")}));
}

// Answers the subscription must not take, each set up by the stand-in or the test.
struct RejectedAnswer {
    // Also becomes the last part of the test's name, so it has to be unique and made of letters
    // and digits without spaces.
    const char* what;
    // Runs after the sign-in and before the subscription is sent. It gets the session payload to
    // build tokens from and the uid of another person.
    std::function<void(test::ScholarshipTestbed& bed, const Json& signedIn, qint64 otherUid)> arrange;
    FailureKind kind;
    const char* message; // null: any
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RejectedAnswer. Without it a failing case would be printed as raw bytes.
void PrintTo(const RejectedAnswer& answer, std::ostream* out)
{
    *out << '"' << answer.what << '"';
}

// The signed-in person's session, with changes, signed with the stand-in's own key.
QString standinToken(test::ScholarshipTestbed& bed, Json payload)
{
    // The key is loaded with the options of the running server, so the signature is one the client
    // accepts. A token made here is then judged by its claims.
    const auto key = standin::StandinServer::loadSigningKey(bed.standin.server().options());
    return QString::fromLatin1(standin::jws::sign(payload, key));
}

// Joins the fixture to the parameter, so each case starts from its own sign-in and can use the
// helpers above.
class ScholarshipRejectedAnswer : public ScholarshipSubscribeTest, public ::testing::WithParamInterface<RejectedAnswer> {};

TEST_P(ScholarshipRejectedAnswer, EndsInAFailureAndLeavesThePersonAndTheSessionAsTheyWere)
{
    const auto sessionBefore = bed.storedSession();
    const auto tokenBefore = bed.storedToken();
    const auto refreshBefore = bed.refresh->pendingDelay();
    // All three must be present before the attempt. If they were empty, the comparisons at the end
    // would hold without showing that anything was kept.
    ASSERT_TRUE(sessionBefore && tokenBefore && refreshBefore);
    GetParam().arrange(bed, signedIn, otherPersonUid());
    test::StateRecorder<ScholarshipState> states(*bed.bloc);
    // Listens to the user holder as well. Even pushing the same person again would add a state and
    // fail the test.
    test::StateRecorder<AppUserState> users(*bed.users);

    await(bed.bloc->add(subscription(bed.validForm())));

    ASSERT_EQ(states.names(), QStringList({"ScholarshipSubscribeLoading", "ScholarshipSubscribeFailure"}));
    const Failure failure = states.at<ScholarshipSubscribeFailure>(1)->failure;
    // Prints the whole failure when the kind is wrong, since the kind alone does not say which
    // check refused the answer.
    EXPECT_EQ(failure.kind, GetParam().kind) << describe(failure).toStdString();
    if (GetParam().message) {
        EXPECT_EQ(failure.message, QString::fromUtf8(GetParam().message));
    }
    EXPECT_TRUE(users.names().isEmpty()) << users.names().join(' ').toStdString();
    EXPECT_EQ(bed.storedSession(), sessionBefore);
    EXPECT_EQ(bed.storedToken(), tokenBefore);
    // The refresh stays timed for the old session. A changed delay would mean that the refused
    // session had already reached the timer.
    EXPECT_EQ(bed.refresh->pendingDelay(), refreshBefore);
}

// The cases go from answers that are no token, through a bad response code and a foreign
// signature, to well-signed tokens with wrong claims. The function at the end names each test by
// its what, which gives names ending in "/AnEmptyList".
INSTANTIATE_TEST_SUITE_P(
    Subscription, ScholarshipRejectedAnswer,
    ::testing::Values(
        RejectedAnswer{"AnEmptyList", [](auto& bed, const Json&, qint64) { bed.answerSubscriptionWith(Json::array()); },
                       FailureKind::UnreadableReply, "the reply holds no session token"},
        RejectedAnswer{"ANumber", [](auto& bed, const Json&, qint64) { bed.answerSubscriptionWith(42); },
                       FailureKind::UnreadableReply, "the reply holds no session token"},
        RejectedAnswer{"TheSessionAsAnObject",
                       [](auto& bed, const Json& signedIn, qint64) { bed.answerSubscriptionWith(signedIn); },
                       FailureKind::UnreadableReply, "the reply holds no session token"},
        // The server did not complete the request, whatever its data says.
        RejectedAnswer{"ATokenWithAResponseCodeOtherThan200",
                       [](auto& bed, const Json& signedIn, qint64) {
                           // The token is the person's own session under the right key, so the
                           // code 500 is what must make it fail.
                           bed.answerSubscriptionWith(standinToken(bed, signedIn).toStdString(), 500);
                       },
                       FailureKind::Unexpected, nullptr},
        RejectedAnswer{"ATokenSignedWithAnotherKey",
                       [](auto& bed, const Json& signedIn, qint64) {
                           // The payload is the unchanged session, so nothing but the signature
                           // sets this token apart from one that could be taken.
                           bed.answerSubscriptionWith(test::TestKey::rsa().signRs256(signedIn).toStdString());
                       },
                       FailureKind::UnreadableReply, "Invalid Token"},
        RejectedAnswer{"AnExpiredToken",
                       [](auto& bed, const Json& signedIn, qint64) {
                           Json expired = signedIn;
                           // Integer division cuts the clock to whole seconds before a minute is
                           // taken off: 1,000,500 milliseconds become 1000, then 940. The time
                           // comes from the testbed's clock, which tests can move.
                           expired["exp"] = double(bed.clock->currentMillis() / 1000 - 60);
                           // With the flag set, the payload looks like that of a successful
                           // subscription, and the past expiry is left as its fault.
                           expired["partner"]["scholarship_subscribed"] = true;
                           bed.answerSubscriptionWith(standinToken(bed, expired).toStdString());
                       },
                       FailureKind::UnreadableReply, "the new session has already expired"},
        RejectedAnswer{"ATokenWithoutAnExpiry",
                       [](auto& bed, const Json& signedIn, qint64) {
                           // Works on a copy, since the payload is const. It is signed after the
                           // claim is removed, so the signature still fits.
                           Json endless = signedIn;
                           endless.erase("exp");
                           bed.answerSubscriptionWith(standinToken(bed, endless).toStdString());
                       },
                       FailureKind::UnreadableReply, "the new session has no numeric \"exp\""},
        RejectedAnswer{"ATokenForAnotherPerson",
                       [](auto& bed, const Json&, qint64 otherUid) {
                           bed.standin.server().scholarships().answerNextSubscriptionAs(otherUid);
                       },
                       FailureKind::UnreadableReply, "the new session is of another person"}),
    [](const auto& info) { return std::string(info.param.what); });

// Refused forms, in the stand-in's words; nothing is kept and the session stays.
TEST_F(ScholarshipSubscribeTest, TheStandInRefusesAFormItDoesNotTakeInItsOwnWords)
{
    // Each case spoils one field of a valid form, so the message can be traced to that field. The
    // unknown country is added beside two valid ones, which shows that a single bad id refuses the
    // whole form.
    const struct {
        const char* what;
        std::function<void(ScholarshipSubscriptionForm&)> change;
        const char* message;
    } cases[] = {
        {"a GPA of 4.5", [](auto& form) { form.gpa = QStringLiteral("4.5"); }, "The GPA must be a number from 0 to 4."},
        {"a GPA that is no number", [](auto& form) { form.gpa = QStringLiteral("3,5"); }, "The GPA must be a number from 0 to 4."},
        {"an unknown study level", [](auto& form) { form.studyLevel = QStringLiteral("bachelor"); },
         "The study level must be undergraduate, master or ph.D."},
        {"no study level", [](auto& form) { form.studyLevel.reset(); }, "The study level must be undergraduate, master or ph.D."},
        {"no country", [](auto& form) { form.countryIds.clear(); }, "Choose at least one country."},
        {"an unknown country", [](auto& form) { form.countryIds.push_back(999'999); },
         "A chosen country is not offered for scholarships."},
        {"an unknown proficiency test", [](auto& form) { form.englishProficiency = QStringLiteral("DELF"); },
         "The English proficiency must be IELTS, TOEFL, PTE, Other or None."},
        {"an unknown scholarship type", [](auto& form) { form.scholarshipType = QStringLiteral("loan"); },
         "The scholarship type must be fully-funded, partially-funded or all."},
    };
    const auto sessionBefore = bed.storedSession();
    // All cases share one sign-in. The checks after the loop therefore cover them together: a
    // record or a new session left by any of them would show there.
    for (const auto& c : cases) {
        ScholarshipSubscriptionForm form = bed.validForm();
        c.change(form);
        const auto result = await(bed.repository->subscribe(form));
        // Stops the test if a form was accepted, because the next lines read an error that would
        // not exist.
        ASSERT_FALSE(result) << c.what;
        EXPECT_EQ(result.error().kind, FailureKind::ServerRefusal) << c.what;
        EXPECT_EQ(result.error().message, QString::fromUtf8(c.message)) << c.what;
    }
    EXPECT_TRUE(subscriptionsOfDemo().empty());
    EXPECT_FALSE(demoPartnerSubscribed());
    EXPECT_EQ(bed.storedSession(), sessionBefore);
}

// The six answers in their order, an unanswered one as null, the country ids as integers.
TEST_F(ScholarshipSubscribeTest, TheFormGoesToTheServerInItsOrder)
{
    // The returned list fills with the bodies the route receives. The empty array it answers with
    // is no session token, so the call below has to fail, but by then the form has been recorded.
    const auto received = bed.answerSubscriptionWith(Json::array());
    ScholarshipSubscriptionForm form = bed.validForm();
    form.gpa.reset();
    form.englishProficiency.reset();
    ASSERT_FALSE(await(bed.repository->subscribe(form)));
    ASSERT_EQ(received->size(), 1u);
    const Json expected{{"gpa", nullptr},
                        {"english_proficiency", nullptr},
                        {"notes", "Looking for funded soil science programmes"},
                        {"study_level", "master"},
                        {"scholarship_country_ids", {bed.countryId("GH"), bed.countryId("KE")}},
                        {"scholarship_type", "fully-funded"}};
    // Comparing the written text is stricter than comparing values: it also catches an id sent as
    // 8.0 instead of 8.
    EXPECT_EQ(received->front().dump(), expected.dump());
}

// Both requests are under way at once; the stand-in answers the first it handles for another person.
TEST_F(ScholarshipSubscribeTest, TwoQuickSubscriptionsSendTwoRequestsEachWithItsOwnOutcome)
{
    bed.standin.server().scholarships().answerNextSubscriptionAs(otherPersonUid());
    auto gate = std::make_shared<standin::ReplyGate>();
    // The 2 holds the replies to both requests, so neither outcome can be told before the other
    // request has been handled.
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/") + kSubscribeRoute, standin::Delivery::heldBy(gate), 2);
    test::StateRecorder<ScholarshipState> states(*bed.bloc);
    const auto first = subscription(bed.validForm());
    const auto second = subscription(bed.validForm());
    // The forms are equal, so the operation id is all that tells the two requests apart later.
    ASSERT_NE(first->operationId(), second->operationId());

    auto firstDone = bed.bloc->add(first);
    auto secondDone = bed.bloc->add(second);
    // Two replies waiting at a closed gate prove that the second request went out without waiting
    // for the first to finish.
    ASSERT_TRUE(test::waitUntil([&] { return gate->waiting() == 2; }));
    gate->open();
    await(std::move(firstDone));
    await(std::move(secondDone));

    // States of the two requests may interleave in any order, so they are sorted by operation id.
    // Within one id the list keeps the order in which they were told.
    std::map<OperationId, QStringList> byRequest;
    for (std::size_t i = 0; i < states.states.size(); ++i) {
        if (const auto* loading = states.at<ScholarshipSubscribeLoading>(i)) {
            byRequest[loading->operationId()] << "loading";
        } else if (const auto* success = states.at<ScholarshipSubscribeSuccess>(i)) {
            byRequest[success->operationId()] << "success";
        } else if (const auto* failure = states.at<ScholarshipSubscribeFailure>(i)) {
            byRequest[failure->operationId()] << "failure";
        }
    }
    ASSERT_EQ(byRequest.size(), 2u);
    const std::set<QStringList> outcomes{byRequest[first->operationId()], byRequest[second->operationId()]};
    EXPECT_EQ(outcomes, (std::set<QStringList>{{"loading", "success"}, {"loading", "failure"}}));
    EXPECT_EQ(bed.requestsTo(kSubscribeRoute), 2);
    ASSERT_TRUE(bed.heldUser());
    // The refused answer must not undo what the accepted one pushed, whichever of the two came
    // last.
    EXPECT_TRUE(bed.heldUser()->partner->scholarshipSubscribed);
    EXPECT_EQ(bed.heldUser()->id, UserModel::fromJson(signedIn).id);
}

// The person signs out while the subscription's answer is on its way, and back in: the late answer
// does not replace the new sign-in's session (nor bring back the signed-out one).
TEST_F(ScholarshipSubscribeTest, AnAnswerThatArrivesAfterASignOutStoresNothing)
{
    auto gate = std::make_shared<standin::ReplyGate>();
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/") + kSubscribeRoute, standin::Delivery::heldBy(gate));
    auto answer = bed.repository->subscribe(bed.validForm());
    // The reply must already be waiting before the sign-out, so that it belongs to the session
    // that is about to end.
    ASSERT_TRUE(test::waitUntil([&] { return gate->waiting() == 1; }));
    ASSERT_TRUE(await(bed.service->authClient().logout()));
    // Moving the clock makes the second sign-in's session differ in time from the first, so that a
    // mix-up of the two would show in the comparison.
    bed.standin.advanceClock(60);
    bed.signIn();
    // Taken after the second sign-in and before the gate opens: this is the state the late answer
    // must leave alone.
    const auto sessionAfter = bed.storedSession();
    const auto tokenAfter = bed.storedToken();

    gate->open();
    const auto result = await(std::move(answer));

    ASSERT_FALSE(result);
    // The same person is signed in again, so a check of the person alone would let the answer
    // through. It has to be tied to the sign-in that sent it.
    EXPECT_EQ(result.error().kind, FailureKind::SessionExpired);
    EXPECT_EQ(bed.storedSession(), sessionAfter);
    EXPECT_EQ(bed.storedToken(), tokenAfter);
}

// Neither the tokens nor the answers of the form reach a log line, whether the subscription succeeds
// or fails; the failure still has its line.
TEST_F(ScholarshipSubscribeTest, NoLogLineHoldsATokenOrAnAnswer)
{
    const QString signInToken = bed.storedToken().value();
    ScholarshipSubscriptionForm form = bed.validForm();
    // Unusual values are chosen so that finding them in a log line can hardly be chance.
    form.gpa = QStringLiteral("3.85");
    form.notes = QStringLiteral("Zanzibar coral reef ecology");
    ASSERT_TRUE(await(bed.repository->subscribe(form)));
    const QString subscribedToken = bed.storedToken().value();
    // The second attempt fails after the token has been read, so the log also covers a path where
    // an error is written about a session.
    bed.standin.server().scholarships().answerNextSubscriptionAs(otherPersonUid());
    ASSERT_FALSE(await(bed.repository->subscribe(form)));
    // This line has to be there, or the loop below could pass simply because nothing was logged.
    EXPECT_TRUE(bed.log.contains(QStringLiteral("❌ [Scholarship] Error in subscribe: unreadable reply: the new session is of another person")));

    for (const QString& line : bed.log.lines()) {
        // A JWT is header.payload.signature, so section 2 is the signature. Looking for it by
        // itself also catches a line that holds just the end of a token.
        for (const QString& secret : {signInToken, subscribedToken, signInToken.section(QLatin1Char('.'), 2),
                                      subscribedToken.section(QLatin1Char('.'), 2), *form.gpa, form.notes}) {
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
        }
    }
}

} // namespace
} // namespace velmora
