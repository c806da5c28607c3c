/*
 * Sends sign-ins, a token refresh, a password reset, an account check and a download to the server
 * while its log is captured. The lines are then checked twice: by path, for their number and
 * outcome, and as a whole, for the passwords, tokens and code that were used along the way.
 */
#include "auth_test_support.h"
#include "log_capture.h"
#include "records/record_store.h"

namespace velmora::test {
namespace {

class RequestLog : public AuthTest {
protected:
    // The log lines of requests to the path, e.g. "POST /api/auth/signin".
    QStringList linesOf(const QString& methodAndPath) const
    {
        // The arrow after the path makes the filter match it to its end. A line that still had a
        // query after the path would not be found here.
        return log.lines().filter(QStringLiteral("[Standin] ") + methodAndPath + QStringLiteral(" -> "));
    }

    LogCapture log;
};

TEST_F(RequestLog, EachRequestWritesOneLineWithItsOutcomeAndNoSecret)
{
    const std::string token = signInDemo();
    ASSERT_FALSE(token.empty());
    const std::string refreshToken = payloadOf(token)["refresh_token"].get<std::string>();
    call("auth/signin", {{"login", demo().email}, {"password", "Wrong-guess-1234"}, {"db", "velmora"}});
    const Json refreshed = dataOf(call("auth/refresh-token", {{"refresh_token", refreshToken}, {"db", "velmora"}}));
    ASSERT_TRUE(refreshed.is_string());
    const std::string resetToken = dataOf(call("auth/reset-password", {{"email", demo().email}})).get<std::string>();
    const std::string code = standin.lastCodeSentTo(demo().email).value_or("");
    // The values must not be empty: an empty text is contained in any line, so the last check
    // would fail for no real reason.
    ASSERT_FALSE(code.empty());
    call("auth/verify-account", {{"email", demo().email}, {"code", code}});

    const std::string accessToken = "share-me-0123456789";
    const auto attachment = standin.server().records().create(
        "ir.attachment", {{"name", "notes.txt"},
                          {"mimetype", "text/plain"},
                          {"res_model", "res.partner"},
                          {"res_id", payloadOf(token)["partner"]["id"]},
                          {"access_token", accessToken},
                          {"datas", QByteArray("hello").toBase64().toStdString()}});
    const QString content = QStringLiteral("/api/content/ir.attachment/%1/datas").arg(attachment);
    // The access token travels in the query, the part of the address that the log has to leave
    // out.
    ASSERT_EQ(client.get(content + QStringLiteral("?access_token=") + QString::fromStdString(accessToken)).status, 200);

    const QStringList signIns = linesOf(QStringLiteral("POST /api/auth/signin"));
    // One line from signInDemo and one from the wrong password, in that order.
    ASSERT_EQ(signIns.size(), 2) << signIns.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(signIns[0].contains(QStringLiteral("-> 200 (")));
    // A refused sign-in is still HTTP 200, since the error sits in the body. The log adds the
    // error's name so that the two outcomes can be told apart.
    EXPECT_TRUE(signIns[1].contains(QStringLiteral("-> 200 AccessDenied (")));
    EXPECT_EQ(linesOf(QStringLiteral("POST /api/auth/refresh-token")).size(), 1);
    EXPECT_EQ(linesOf(QStringLiteral("POST /api/auth/verify-account")).size(), 1);
    const QStringList downloads = linesOf(QStringLiteral("GET ") + content);
    ASSERT_EQ(downloads.size(), 1);
    EXPECT_FALSE(downloads[0].contains(QLatin1Char('?'))) << "the query may carry an access token";

    const std::vector<std::pair<const char*, std::string>> secrets = {
        {"password", demo().password},     {"wrong password", "Wrong-guess-1234"},
        {"session token", token},          {"refreshed token", refreshed.get<std::string>()},
        {"refresh token", refreshToken},   {"reset token", resetToken},
        {"code", code},                    {"access token", accessToken},
    };
    // Goes through all captured lines and not just those of requests, so a secret written by other
    // logging would be found too.
    for (const QString& line : log.lines()) {
        for (const auto& [what, secret] : secrets) {
            EXPECT_FALSE(line.contains(QString::fromStdString(secret))) << what << " in: " << line.toStdString();
        }
    }
}

} // namespace
} // namespace velmora::test
