#include "core/services/research/utils/client_error.h"
#include "core/services/research/utils/error_check.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(GetFriendlyErrorMsg, TheFirstKnownPhraseTheMessageContainsGivesTheText)
{
    struct Case {
        QString message;
        QString text;
    };
    const Case cases[] = {
        {"Access Denied", "Access Denied. Please check credentials and try again."},
        {"odoo.exceptions: Session Expired (token)", "Your session has expired. Please log in again."},
        {"Network Error while reading", "Unable to connect to the server. Please check your internet connection."},
        {"Timeout", "The request timed out. Please try again later."},
        // The table's order decides when a message holds two phrases.
        {"Timeout after Access Denied", "Access Denied. Please check credentials and try again."},
        // The phrases are matched with their letter case.
        {"access denied", "access denied"},
        {"Invalid verification code", "Invalid verification code"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getFriendlyErrorMsg(c.message), c.text) << c.message.toStdString();
    }
}

QString thrownBy(const Json& reply)
{
    try {
        errorCheck(reply);
    } catch (const ClientError& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("(nothing thrown)");
}

TEST(ErrorCheck, ThrowsTheFriendlyTextOfAnErrorReplyAndNothingOtherwise)
{
    EXPECT_EQ(thrownBy(Json::parse(R"({"error": {"code": 200, "data": {"message": "Session Expired"}}})")),
              "Your session has expired. Please log in again.");
    EXPECT_EQ(thrownBy(Json::parse(R"({"error": {"data": {"message": "Wrong code"}}})")), "Wrong code");
    EXPECT_EQ(thrownBy(Json::parse(R"({"error": {"data": {"name": "odoo.exceptions.UserError"}}})")),
              "Unknown error occurred");
    EXPECT_EQ(thrownBy(Json::parse(R"({"error": {"data": {"message": 42}}})")), "Unknown error occurred");
    for (const char* noError : {R"({"error": {"code": 500, "message": "Odoo Server Error"}})",
                                R"({"error": {"data": null}})", R"({"result": {"responseCode": 200}})", "{}"}) {
        EXPECT_EQ(thrownBy(Json::parse(noError)), "(nothing thrown)") << noError;
    }
}

} // namespace
} // namespace velmora
