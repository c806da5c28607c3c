/*
 * Checks how a server's error reply becomes a typed failure and then a text for the screen. One
 * test feeds messages to serverFailure and compares both the failure and its shown text. The other
 * passes whole JSON replies through errorCheck, which either throws a FailureException or returns
 * quietly, and a small helper turns both outcomes into a comparable value.
 */
#include "core/error/exceptions.h"
#include "core/services/research/utils/error_check.h"

#include "failures.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(ServerFailure, TheFirstKnownPhraseTheMessageContainsGivesTheKind)
{
    struct Case {
        QString message;
        FailureKind kind;
        QString shown;
    };
    const Case cases[] = {
        {"Access Denied", FailureKind::AccessDenied, "Access Denied. Please check credentials and try again."},
        {"odoo.exceptions: Session Expired (token)", FailureKind::SessionExpired,
         "Your session has expired. Please log in again."},
        {"Network Error while reading", FailureKind::Network,
         "Unable to connect to the server. Please check your internet connection."},
        {"Timeout", FailureKind::Timeout, "The request timed out. Please try again later."},
        // The order decides when a message holds two phrases.
        {"Timeout after Access Denied", FailureKind::AccessDenied, "Access Denied. Please check credentials and try again."},
        // The phrases are matched with their letter case; anything else is the server's own words.
        {"access denied", FailureKind::ServerRefusal, "access denied"},
        {"Invalid verification code", FailureKind::ServerRefusal, "Invalid verification code"},
        {"", FailureKind::ServerRefusal, "Unknown error occurred"},
    };
    // The failure keeps the server's message unchanged; only shownText swaps in the friendly
    // wording. So "Timeout" stays the stored message while the screen gets the longer sentence.
    for (const Case& c : cases) {
        const Failure failure = serverFailure(c.message);
        EXPECT_EQ(failure, (Failure{c.kind, c.message}));
        EXPECT_EQ(test::shownText(failure), c.shown) << c.message.toStdString();
    }
}

// Gives the failure that errorCheck throws, or a marker value when it returns normally. An
// exception of another type passes through and fails the test.
Failure thrownBy(const Json& reply)
{
    try {
        errorCheck(reply);
    } catch (const FailureException& error) {
        return error.failure();
    }
    return Failure{FailureKind::Unexpected, QStringLiteral("(nothing thrown)")};
}

TEST(ErrorCheck, ThrowsTheFailureOfAnErrorReplyAndNothingOtherwise)
{
    // The code 200 inside the error does not make the reply a success.
    EXPECT_EQ(thrownBy(Json::parse(R"({"error": {"code": 200, "data": {"message": "Session Expired"}}})")),
              (Failure{FailureKind::SessionExpired, "Session Expired"}));
    EXPECT_EQ(thrownBy(Json::parse(R"({"error": {"data": {"message": "Wrong code"}}})")),
              (Failure{FailureKind::ServerRefusal, "Wrong code"}));
    // Without words of its own the refusal reads "Unknown error occurred" on the screen.
    EXPECT_EQ(thrownBy(Json::parse(R"({"error": {"data": {"name": "odoo.exceptions.UserError"}}})")),
              (Failure{FailureKind::ServerRefusal, ""}));
    // A message that is not a string counts as a missing one, so the refusal carries an empty text
    // and no JSON type error escapes.
    EXPECT_EQ(thrownBy(Json::parse(R"({"error": {"data": {"message": 42}}})")), (Failure{FailureKind::ServerRefusal, ""}));
    // An error object whose data is absent or null is let through, even with a code and message at
    // the top level.
    for (const char* noError : {R"({"error": {"code": 500, "message": "Odoo Server Error"}})",
                                R"({"error": {"data": null}})", R"({"result": {"responseCode": 200}})", "{}"}) {
        EXPECT_EQ(thrownBy(Json::parse(noError)), (Failure{FailureKind::Unexpected, "(nothing thrown)"})) << noError;
    }
}

} // namespace
} // namespace velmora
