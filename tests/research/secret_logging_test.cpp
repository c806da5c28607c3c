#include "core/services/research/api/auth_client.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/api/google_sign_in.h"
#include "core/services/research/research_service.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "log_capture.h"
#include "research_testbed.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Every debug line of every category is on while the account operations run (Qt's network and
// sign-in libraries included); none of them may carry a password, a token, a code, a session payload
// or the "Authorization" header. Only the HTTP server library, which runs the stand-in in this process
// and prints whole requests when asked, stays quiet: it is the server's side, not the application's.
class SecretLoggingTest : public ::testing::Test {
protected:
    SecretLoggingTest() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\nqt.httpserver*=false")); }
    ~SecretLoggingTest() override { QLoggingCategory::setFilterRules(QString()); }

    // Remembers the secrets of the session now stored, to look for them in the log at the end.
    void rememberStoredSession()
    {
        secrets << bed.store->values.value(QStringLiteral("auth_token"));
        const Json session = Json::parse(bed.store->values.value(QStringLiteral("session")).toStdString());
        secrets << QString::fromStdString(session.at("refresh_token").get<std::string>());
        secrets << QString::fromStdString(session.dump());
    }

    AuthClient& auth() { return bed.service->authClient(); }

    test::ResearchTestbed bed;
    QStringList secrets;
};

TEST_F(SecretLoggingTest, NoAccountOperationLogsASecret)
{
    test::LogCapture log;
    const auto& demo = standin::verifiedDemoAccount();
    const QString password = QString::fromStdString(demo.password);
    const QString newPassword = QStringLiteral("Another-pass-77");
    secrets << password << newPassword;

    test::await(auth().login({.login = QString::fromStdString(demo.email), .password = Secret(password)}));
    rememberStoredSession();
    test::await(bed.service->databaseClient().getRecords({.model = QStringLiteral("res.country"), .limit = 1}));
    test::await(auth().loginWithRefreshToken());
    rememberStoredSession();
    test::await(auth().changePassword({.oldPassword = Secret(password), .newPassword = Secret(newPassword)}));
    rememberStoredSession();
    test::await(auth().updateAccount(Json{{"name", "Amara Ndiaye"}}));
    rememberStoredSession();

    const QString base = bed.standin.baseUrl().toString();
    bed.service->googleSignIn().initialize(QString::fromStdString(bed.standin.server().options().oauthClientId),
                                           {QUrl(base + QStringLiteral("/oauth/authorize")),
                                            QUrl(base + QStringLiteral("/oauth/token"))});
    ASSERT_TRUE(test::await(auth().googleSignIn()));
    rememberStoredSession();

    // A store that fails reports why, still without the values it was given.
    bed.store->unavailable = true;
    EXPECT_ANY_THROW(test::await(auth().logout()));
    bed.store->unavailable = false;
    EXPECT_TRUE(test::await(auth().logout()));

    const QStringList lines = log.lines();
    ASSERT_FALSE(lines.isEmpty()) << "the debug lines were not captured";
    for (const QString& line : lines) {
        for (const QString& secret : secrets) {
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
        }
        for (const char* marker : {"Bearer", "access_token", "code=", "code_verifier", "refresh_token"}) {
            EXPECT_FALSE(line.contains(QLatin1String(marker))) << line.toStdString();
        }
    }
}

} // namespace
} // namespace velmora
