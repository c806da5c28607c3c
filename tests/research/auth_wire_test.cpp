#include "core/services/research/api/auth_client.h"
#include "core/services/research/research_service.h"

#include "async.h"
#include "research_testbed.h"

#include <gtest/gtest.h>

#include <functional>

namespace velmora {
namespace {

// The params each account operation puts on the wire, member order included.
TEST(AuthWire, EachOperationSendsItsParamsInOrder)
{
    test::ResearchTestbed bed;
    AuthClient& auth = bed.service->authClient();
    // The refresh case takes "r-1" from this session; without one, loginWithRefreshToken fails
    // before it sends a request.
    test::await(bed.storage->saveSession(Json{{"uid", 7}, {"refresh_token", "r-1"}, {"verified", true}}));
    const QString db = QString::fromStdString(bed.standin.databaseName());

    // The calls are only stored here and run in the loop below, after their route has been
    // recorded. Each awaits its operation inside the lambda, so a failure surfaces as an exception
    // from call().
    const struct {
        const char* route;
        std::function<void()> call;
        std::string params;
    } cases[] = {
        {"auth/signin",
         [&] { test::await(auth.login({.login = QStringLiteral("ada@example.com"), .password = Secret(QStringLiteral("pw 1"))})); },
         R"({"login":"ada@example.com","password":"pw 1","db":"velmora"})"},
        {"auth/signup",
         [&] {
             // The two passwords differ so that swapped fields would show, and the client sends
             // them as they are without comparing them. With no name given, a single space goes
             // out as "name".
             test::await(auth.registerAccount({.login = QStringLiteral("ada@example.com"),
                                               .password = Secret(QStringLiteral("pw 1")),
                                               .passwordConfirmation = Secret(QStringLiteral("pw 2"))}));
         },
         R"({"name":" ","login":"ada@example.com","password":"pw 1","confirm_password":"pw 2","db":"velmora"})"},
        {"auth/refresh-token", [&] { test::await(auth.loginWithRefreshToken()); },
         R"({"refresh_token":"r-1","db":"velmora"})"},
        {"auth/change-password",
         [&] {
             test::await(auth.changePassword({.oldPassword = Secret(QStringLiteral("old")), .newPassword = Secret(QStringLiteral("new"))}));
         },
         R"({"old_password":"old","new_password":"new"})"},
        {"auth/profile-update",
         [&] { test::await(auth.updateAccount(Json{{"phone", "+33 6"}, {"name", nullptr}, {"avatar", "iVBO"}})); },
         R"({"phone":"+33 6","name":null,"avatar":"iVBO"})"},
        {"auth/reset-password",
         [&] {
             // The token is left out on purpose: it still goes out, as an explicit null.
             test::await(auth.resetPassword({.email = QStringLiteral("ada@example.com"),
                                             .password = Secret(QStringLiteral("p")),
                                             .passwordConfirmation = Secret(QStringLiteral("q"))}));
         },
         R"({"email":"ada@example.com","token":null,"password":"p","confirm_password":"q"})"},
        {"auth/account-exist", [&] { test::await(auth.accountExist(QStringLiteral("ada@example.com"))); },
         R"({"email":"ada@example.com"})"},
        {"auth/send-verification-code",
         [&] { test::await(auth.sendVerificationCode({.email = QStringLiteral("ada@example.com"), .resetPassword = true})); },
         R"({"email":"ada@example.com","reset_password":true})"},
        {"auth/verify-account",
         [&] { test::await(auth.verifyAccount({.email = QStringLiteral("ada@example.com"), .code = Secret(QStringLiteral("123456"))})); },
         R"({"email":"ada@example.com","code":"123456"})"},
    };
    // The expected params spell the database name out, so another name in the testbed stops the
    // test here with a clear cause.
    ASSERT_EQ(db, "velmora");
    for (const auto& c : cases) {
        // Each route answers something the operation refuses, so the store is left alone.
        const auto received = bed.recordRoute(QString::fromLatin1(c.route),
                                              {{"jsonrpc", "2.0"}, {"result", {{"responseCode", 200}, {"data", 12}}}});
        // The answer is refused only after the request went out, so its params can still be read.
        // The throw also shows that the number 12 was not taken as a result.
        EXPECT_ANY_THROW(c.call()) << c.route;
        ASSERT_EQ(received->size(), 1u) << c.route;
        // Compared as text because member order counts. This depends on Json keeping insertion
        // order: a type that sorts its keys would put "avatar" before "phone" in the profile case.
        EXPECT_EQ(Json::parse(received->front().body.toStdString()).at("params").dump(), c.params) << c.route;
    }
}

TEST(AuthWire, AnswersOfTheWrongKindFailTheOperation)
{
    test::ResearchTestbed bed;
    AuthClient& auth = bed.service->authClient();
    // Wraps the data in a reply that otherwise reports success, so only the kind of the data can
    // make an operation fail.
    const auto answer = [&](const char* route, standin::Json data) {
        bed.recordRoute(QString::fromLatin1(route),
                        {{"jsonrpc", "2.0"}, {"result", {{"responseCode", 200}, {"data", std::move(data)}}}});
    };
    answer("auth/account-exist", "yes");
    // A number where a flag is expected: 1 must not be taken for true.
    answer("auth/send-verification-code", 1);
    answer("auth/reset-password", nullptr);
    answer("auth/verify-account", true);

    EXPECT_ANY_THROW(test::await(auth.accountExist(QStringLiteral("a@b.c"))));
    EXPECT_ANY_THROW(test::await(auth.sendVerificationCode({.email = QStringLiteral("a@b.c")})));
    // Null is a valid answer here, unlike the two above, and becomes an empty optional.
    EXPECT_EQ(test::await(auth.resetPassword({})), std::nullopt);
    // Without a stored session there is nothing to mark verified.
    EXPECT_TRUE(test::await(auth.verifyAccount({.email = QStringLiteral("a@b.c"), .code = Secret(QStringLiteral("1"))})));
    // The successful verification must not create a session holding nothing but the flag.
    EXPECT_TRUE(bed.store->values.isEmpty());

    // The route still answers true, so the failure below comes from the stored session and not
    // from the reply.
    test::await(bed.storage->saveSession(Json{{"uid", 7}, {"verified", "no"}}));
    EXPECT_ANY_THROW(test::await(auth.verifyAccount({.email = QStringLiteral("a@b.c"), .code = Secret(QStringLiteral("1"))})))
        << "a stored \"verified\" that is not a flag";
}

} // namespace
} // namespace velmora
