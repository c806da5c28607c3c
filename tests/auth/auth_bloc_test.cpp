#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_names.h"
#include "core/error/failure_text.h"
#include "core/services/research/api/auth_client.h"
#include "core/services/research/api/google_sign_in.h"
#include "l10n/app_localizations.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "auth_testbed.h"
#include "box_fixture.h"
#include "timeline.h"

#include <QDateTime>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace velmora {
namespace {

using namespace std::chrono_literals;

const QString kAccessDenied = QStringLiteral("Access Denied. Please check credentials and try again.");

// Holds one bed with its timeline for each test. The timeline is built from the bed's bloc and
// users, so the bed has to stay declared before it: members are initialised in order of
// declaration.
class AuthBlocTest : public ::testing::Test {
protected:
    // Adds the event, waits until it was handled, and gives what was emitted meanwhile.
    QStringList run(std::shared_ptr<const AuthEvent> event)
    {
        // The count is taken before the event is added, so a state emitted while add itself runs
        // still belongs to the result. With 3 names before and 2 new ones, mid(3) gives those 2.
        const qsizetype before = timeline.names.size();
        test::await(bed.bloc->add(std::move(event)));
        return timeline.names.mid(before);
    }

    // Builds the event from its constructor arguments and passes it to the overload above. E
    // cannot be deduced from an argument, so the inner call without a type always picks the plain
    // overload and does not recurse.
    template <class E, class... Args>
    QStringList run(Args&&... args)
    {
        return run(std::make_shared<const E>(std::forward<Args>(args)...));
    }

    // Looks the text up in a fixed language, so the comparison does not depend on the locale of
    // the machine that runs the tests.
    static QString english(const Failure& failure) { return failureText(failure, *lookupAppLocalizations(u"en")); }

    static Secret secret(const std::string& text) { return Secret(QString::fromStdString(text)); }
    static QString text(const std::string& text) { return QString::fromStdString(text); }

    // A session as a previous run stored it, expiring `ahead` from now (of the wall clock).
    static Json sessionExpiringIn(double ahead)
    {
        // The expiry is a floating-point number of seconds, so `ahead` may carry a fraction, as
        // the 3600.5 below does, or be negative for a session that has ended.
        return {{"uid", 7}, {"name", "Ada"}, {"verified", true}, {"refresh_token", "r-1"},
                {"exp", double(QDateTime::currentSecsSinceEpoch()) + ahead}};
    }

    test::AuthTestbed bed;
    test::Timeline<AuthState> timeline{*bed.bloc, *bed.users};
    const standin::DemoAccount& demo = standin::verifiedDemoAccount();
    const standin::DemoAccount& unverified = standin::unverifiedDemoAccount();
};

// Restores from four kinds of store content. A usable session pushes the user before the success;
// a missing or expired one ends in AuthUserNotSignedIn and leaves the user state alone.
TEST_F(AuthBlocTest, RestoreFollowsTheStoredSession)
{
    struct Case {
        const char* name;
        std::optional<Json> stored;
        QStringList expected;
    };
    const double inAnHour = double(QDateTime::currentSecsSinceEpoch() + 3600);
    Json integerExpiry = sessionExpiringIn(0);
    // Replaces the floating-point expiry with a JSON integer, because the restore has to accept
    // both number types.
    integerExpiry["exp"] = qint64(inAnHour);
    const Case cases[] = {
        {"valid", sessionExpiringIn(3600.5), {"AuthLoading", "AppUserSignedIn", "AuthSignInSuccess"}},
        {"integer exp", integerExpiry, {"AuthLoading", "AppUserSignedIn", "AuthSignInSuccess"}},
        {"none", std::nullopt, {"AuthLoading", "AuthUserNotSignedIn"}},
        {"expired", sessionExpiringIn(-5), {"AuthLoading", "AuthUserNotSignedIn"}},
    };
    for (const Case& c : cases) {
        // Session, token and pending refresh of the case before are cleared first. Otherwise
        // "none" would find the session of "integer exp", and a leftover timer would spoil the
        // check of the delay.
        test::await(bed.storage->deleteSession());
        test::await(bed.storage->deleteToken());
        bed.refresh->cancel();
        if (c.stored) {
            bed.storeSession(*c.stored);
        }
        EXPECT_EQ(run<AuthIsUserSingnedIn>(), c.expected) << c.name;
        // A restored session is refreshed in time like any other; an expired one is not refreshed.
        EXPECT_EQ(bool(bed.refresh->pendingDelay()), c.expected.contains("AuthSignInSuccess")) << c.name;
    }
    // Counted over all four cases: a restore may set a timer, but it asks the server for nothing.
    EXPECT_EQ(bed.requestsTo(QStringLiteral("auth/refresh-token")), 0);
}

TEST_F(AuthBlocTest, ARestoredSessionIsRefreshedTenMinutesBeforeItsExpiry)
{
    const Json stored = sessionExpiringIn(7200);
    bed.storeSession(stored);
    // The expiry minus the clock's present time is the whole gap; taking 3600s off it leaves the
    // bed's clock one hour before the expiry, whatever it read before. The refresh is due 600s
    // before the expiry, hence the 3000s expected below.
    bed.clock->advance(std::chrono::milliseconds(qint64(stored.at("exp").get<double>()) * 1000 - bed.clock->currentMillis())
                       - 3600s);
    ASSERT_EQ(run<AuthIsUserSingnedIn>(), QStringList({"AuthLoading", "AppUserSignedIn", "AuthSignInSuccess"}));
    EXPECT_EQ(bed.refresh->pendingDelay(), std::optional<std::chrono::milliseconds>(3000s));
    EXPECT_EQ(bed.users->stateAs<AppUserSignedIn>()->user.id, std::optional<qint64>(7));
}

// The failed attempt comes first, while nobody is signed in, so its two names also show that a
// refused password pushes no user.
TEST_F(AuthBlocTest, SignInPushesTheUserBeforeSuccessAndAWrongPasswordIsAccessDenied)
{
    EXPECT_EQ(run<AuthSignIn>(text(demo.email), secret("Wrong-guess-1234")),
              QStringList({"AuthLoading", "AuthSignInFailure"}));
    EXPECT_EQ(english(timeline.last<AuthSignInFailure>()->failure), kAccessDenied);

    EXPECT_EQ(run<AuthSignIn>(text(demo.email), secret(demo.password)),
              QStringList({"AuthLoading", "AppUserSignedIn", "AuthSignInSuccess"}));
    EXPECT_EQ(bed.users->stateAs<AppUserSignedIn>()->user.partner->email, std::optional<QString>(text(demo.email)));
    // A refresh chain runs for the new session.
    EXPECT_TRUE(bed.refresh->pendingDelay());
    // Both attempts reached the server: the wrong password is refused there, not in the app.
    EXPECT_EQ(bed.requestsTo(QStringLiteral("auth/signin")), 2);
    // Neither password nor token reaches a log line.
    const QString token = bed.storedToken().value();
    for (const QString& line : bed.log.lines()) {
        EXPECT_FALSE(line.contains(text(demo.password)) || line.contains("Wrong-guess-1234") || line.contains(token))
            << line.toStdString();
    }
}

TEST_F(AuthBlocTest, TheCountriesAloneShowTheListsLoading)
{
    // The names of this sign-in are dropped; only those of the request for the countries are
    // compared.
    run<AuthSignIn>(text(demo.email), secret(demo.password));
    // AuthGetProgramsLoading is the loading state of both lists, so it appears here although no
    // programs were asked for.
    EXPECT_EQ(run<AuthGetCountries>(), QStringList({"AuthLoading", "AuthGetProgramsLoading", "AuthGetCountriesSuccess"}));
}

TEST_F(AuthBlocTest, ASecondSignInWhileTheFirstWaitsIsDropped)
{
    bed.bloc->add<AuthSignIn>(text(demo.email), secret(demo.password));
    bed.bloc->add<AuthSignIn>(text(demo.email), secret(demo.password));
    ASSERT_TRUE(test::waitUntil([&] { return timeline.names.contains("AuthSignInSuccess"); }));
    // A second request sent by mistake could still be under way when the first succeeds; this
    // pause gives it time to show in the timeline and in the count.
    QTest::qWait(50);
    // AuthLoading stands twice because the dropped event still emits it; what is dropped is its
    // request and its outcome.
    EXPECT_EQ(timeline.names, QStringList({"AuthLoading", "AuthLoading", "AppUserSignedIn", "AuthSignInSuccess"}));
    EXPECT_EQ(bed.requestsTo(QStringLiteral("auth/signin")), 1);
}

TEST_F(AuthBlocTest, SignUpCreatesTheAccountOrSaysItExists)
{
    struct Case {
        const char* name;
        QString email;
        Secret password;
        QStringList expected;
        // How many requests to auth/signup the case may cost. An existing account is recognised
        // before that request, so it costs 0; a password that is too short is sent and refused by
        // the server, so it costs 1.
        int signups;
    };
    const Case cases[] = {
        {"new", QStringLiteral("new.person@example.com"), secret("Strong-pass-2026"),
         {"AuthLoading", "AppUserSignedIn", "AuthSignUpSuccess"}, 1},
        {"existing", text(demo.email), secret("Strong-pass-2026"), {"AuthLoading", "AuthAccountExistSuccess"}, 0},
        {"refused", QStringLiteral("other.person@example.com"), secret("short"), {"AuthLoading", "AuthSignUpFailure"}, 1},
    };
    for (const Case& c : cases) {
        // The bed counts requests over the whole test, so each case compares with the count at its
        // own start.
        const int before = bed.requestsTo(QStringLiteral("auth/signup"));
        EXPECT_EQ(run<AuthSignUp>(c.email, c.password), c.expected) << c.name;
        EXPECT_EQ(bed.requestsTo(QStringLiteral("auth/signup")) - before, c.signups) << c.name;
    }
    // last looks back through the timeline by type, so the result of the second case is still
    // found after the third has run.
    const auto* exists = timeline.last<AuthAccountExistSuccess>();
    ASSERT_NE(exists, nullptr);
    EXPECT_TRUE(exists->exists);
    EXPECT_EQ(exists->email, text(demo.email));
    EXPECT_EQ(timeline.last<AuthSignUpFailure>()->failure.kind, FailureKind::ServerRefusal);
}

TEST_F(AuthBlocTest, GoogleSignInAgreedRefusedOrForged)
{
    const QString base = bed.standin.baseUrl().toString();
    bed.service->googleSignIn().initialize(text(bed.standin.server().options().oauthClientId),
                                           {QUrl(base + QStringLiteral("/oauth/authorize")),
                                            QUrl(base + QStringLiteral("/oauth/token"))});
    struct Case {
        const char* name;
        test::ScriptedBrowser::User user;
        QStringList expected;
    };
    // Refusing is not an error: it ends in AuthGoogleSuccess with the user set back to
    // AppUserInitial. An answer with a foreign state is a failure and leaves the user untouched.
    const Case cases[] = {
        {"agree", test::ScriptedBrowser::User::agrees, {"AuthGoogleLoading", "AppUserSignedIn", "AuthGoogleSuccess"}},
        {"refuse", test::ScriptedBrowser::User::refuses, {"AuthGoogleLoading", "AppUserInitial", "AuthGoogleSuccess"}},
        {"forged state", test::ScriptedBrowser::User::answersWithForeignState, {"AuthGoogleLoading", "AuthGoogleFailure"}},
    };
    for (const Case& c : cases) {
        bed.browser->user = c.user;
        EXPECT_EQ(run<AuthGoogle>(), c.expected) << c.name;
    }
    // Only the agreed sign-in gets as far as the server; the refusal and the foreign state both
    // stop before this request.
    EXPECT_EQ(bed.requestsTo(QStringLiteral("auth/oauth_signin")), 1);
}

TEST_F(AuthBlocTest, TheCodeCheckSucceedsOnlyOnTrue)
{
    // The code is asked for through the client and not through the bloc, so it adds no bloc state
    // of its own.
    test::await(bed.service->authClient().sendVerificationCode({.email = text(unverified.email)}));
    const std::string code = bed.standin.lastCodeSentTo(unverified.email).value_or("");
    ASSERT_FALSE(code.empty());

    // Picks a code that surely differs from the real one: if that is 000000 the wrong one is
    // 111111, otherwise it is 000000.
    const std::string wrong = code == "000000" ? "111111" : "000000";
    EXPECT_EQ(run<AuthVerifyAccount>(text(unverified.email), secret(wrong)),
              QStringList({"AuthLoading", "AuthVerificationFailure"}));
    EXPECT_EQ(timeline.last<AuthVerificationFailure>()->failure.kind, FailureKind::ServerRefusal);

    EXPECT_EQ(run<AuthVerifyAccount>(text(unverified.email), secret(code)),
              QStringList({"AuthLoading", "AuthVerificationSuccess"}));

    // From here on the route gives a fixed answer: the request itself succeeds with 200, but its
    // data is false. The same code that was accepted above must now fail, with a text from the
    // app's own translations.
    bed.recordRoute(QStringLiteral("auth/verify-account"),
                    {{"jsonrpc", "2.0"}, {"result", {{"responseCode", 200}, {"data", false}}}});
    EXPECT_EQ(run<AuthVerifyAccount>(text(unverified.email), secret(code)),
              QStringList({"AuthLoading", "AuthVerificationFailure"}));
    const Failure refused = timeline.last<AuthVerificationFailure>()->failure;
    EXPECT_EQ(english(refused), "The code is invalid or has expired.");
    EXPECT_EQ(failureText(refused, *lookupAppLocalizations(u"fr")), "Le code est invalide ou a expiré.");
}

TEST_F(AuthBlocTest, ResendSaysWhetherACodeWasSent)
{
    EXPECT_EQ(run<AuthResendVerificationCode>(text(unverified.email), false),
              QStringList({"AuthLoading", "AuthResendVerificationCodeSuccess"}));
    EXPECT_TRUE(bed.standin.lastCodeSentTo(unverified.email));

    // An account that is already verified gets no code: the server says why.
    EXPECT_EQ(run<AuthResendVerificationCode>(text(demo.email), false),
              QStringList({"AuthLoading", "AuthResendVerificationCodeFailure"}));
    EXPECT_EQ(timeline.last<AuthResendVerificationCodeFailure>()->failure.kind, FailureKind::ServerRefusal);

    // As with the code check, a 200 whose data is false means that nothing was sent, and the app
    // supplies the message.
    bed.recordRoute(QStringLiteral("auth/send-verification-code"),
                    {{"jsonrpc", "2.0"}, {"result", {{"responseCode", 200}, {"data", false}}}});
    EXPECT_EQ(run<AuthResendVerificationCode>(text(unverified.email), false),
              QStringList({"AuthLoading", "AuthResendVerificationCodeFailure"}));
    EXPECT_EQ(english(timeline.last<AuthResendVerificationCodeFailure>()->failure),
              "Unable to send code, please try again.");
}

TEST_F(AuthBlocTest, TheResetChecksTheAccountFirst)
{
    struct Case {
        const char* name;
        AuthResetPassword::Fields fields;
        bool failCheck;
        QStringList expected;
        // Requests the case may send to auth/account-exist and to auth/reset-password. A missing
        // account or a failing check gives 1 and 0, a known account 1 and 1, and skipAccountCheck
        // 0 and 1.
        int checks;
        int resets;
    };
    const Case cases[] = {
        {"no account", {.email = QStringLiteral("nobody@example.com")}, false,
         {"AuthLoading", "AuthLoading", "AuthAccountExistSuccess"}, 1, 0},
        {"failing check", {.email = text(demo.email)}, true,
         {"AuthLoading", "AuthLoading", "AuthResetPasswordFailure"}, 1, 0},
        {"token", {.email = text(demo.email)}, false, {"AuthLoading", "AuthLoading", "AuthResetPasswordSuccess"}, 1, 1},
        {"new password without check",
         {.password = secret("Strong-pass-2026"), .confirmPassword = secret("Strong-pass-2026"),
          .token = secret("not-a-reset-token"), .skipAccountCheck = true},
         false, {"AuthLoading", "AuthLoading", "AuthResetPasswordFailure"}, 0, 1},
    };
    for (const Case& c : cases) {
        if (c.failCheck) {
            bed.standin.server().routes().failNext("auth/account-exist", 1);
        }
        const int checks = bed.requestsTo(QStringLiteral("auth/account-exist"));
        const int resets = bed.requestsTo(QStringLiteral("auth/reset-password"));
        EXPECT_EQ(run<AuthResetPassword>(c.fields), c.expected) << c.name;
        EXPECT_EQ(bed.requestsTo(QStringLiteral("auth/account-exist")) - checks, c.checks) << c.name;
        EXPECT_EQ(bed.requestsTo(QStringLiteral("auth/reset-password")) - resets, c.resets) << c.name;
    }
    const auto* reset = timeline.last<AuthResetPasswordSuccess>();
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(reset->token);
    EXPECT_FALSE(reset->token->isEmpty());
    // The same state type reports both answers: sign-up ends with it when the account exists, the
    // reset when it does not.
    const auto* none = timeline.last<AuthAccountExistSuccess>();
    EXPECT_FALSE(none->exists);
    EXPECT_EQ(none->email, "nobody@example.com");
}

TEST_F(AuthBlocTest, TheProfileUpdatePushesTheUserAfterItsSuccess)
{
    run<AuthSignIn>(text(unverified.email), secret(unverified.password));
    // The order is the reverse of a sign-in: the success comes first and the changed user is
    // pushed after it.
    EXPECT_EQ(run<AuthUpdateAccount>(Json{{"prefered_name", "Ada"}, {"academic_level", "masters"}}),
              QStringList({"AuthLoading", "AuthUpdateAccountLoading", "AuthUpdateAccountSuccess", "AppUserSignedIn"}));
    const User& user = bed.users->stateAs<AppUserSignedIn>()->user;
    EXPECT_EQ(user.partner->preferedName, std::optional<QString>("Ada"));
    EXPECT_EQ(user.partner->academicLevel, "masters");
}

TEST_F(AuthBlocTest, BothListsLoadTogether)
{
    run<AuthSignIn>(text(demo.email), secret(demo.password));
    const qsizetype before = timeline.names.size();
    bed.bloc->add<AuthGetPrograms>();
    bed.bloc->add<AuthGetCountries>();
    // Five names are due: one AuthLoading for each event, one AuthGetProgramsLoading for both
    // together, and one success for each list.
    ASSERT_TRUE(test::waitUntil([&] { return timeline.names.size() >= before + 5; }));
    const QStringList emitted = timeline.names.mid(before);
    EXPECT_EQ(emitted.mid(0, 3), QStringList({"AuthLoading", "AuthLoading", "AuthGetProgramsLoading"}));
    // Either list may arrive first, so the two successes are compared as a set, while the three
    // names before them have a fixed order.
    EXPECT_EQ(QSet<QString>(emitted.begin() + 3, emitted.end()),
              QSet<QString>({"AuthGetProgramsSuccess", "AuthGetCountriesSuccess"}));
    EXPECT_FALSE(timeline.last<AuthGetProgramsSuccess>()->programs.empty());
    EXPECT_FALSE(timeline.last<AuthGetCountriesSuccess>()->countries.empty());
}

// Sign-out ends everything of the person on this machine, whatever the secure store manages.
class SignOut : public AuthBlocTest {
protected:
    // Brings to life what a sign-out has to end. Without a stored entry and a connected bus, the
    // checks for their absence would pass even if sign-out did nothing.
    void SetUp() override
    {
        run<AuthSignIn>(text(demo.email), secret(demo.password));
        auto opened = test::await(bed.boxes->openBox(BoxNames::chat, BoxContent::Personal));
        ASSERT_TRUE(opened);
        chatBox = *opened;
        ASSERT_TRUE(test::await(chatBox->set(QStringLiteral("chat_channels"), Json::array({{{"id", 1}}}))));
        bed.bus->connect();
        ASSERT_TRUE(test::waitUntil([&] { return bed.bus->stateAs<AppSocketConnected>() != nullptr; }));
    }

    // Checks what must hold even when the secure store fails. The stored session and token are
    // left out, since only the test with a working store can expect them to be gone.
    void expectSignedOutLocally()
    {
        EXPECT_NE(bed.users->stateAs<AppUserSignedOut>(), nullptr);
        EXPECT_NE(bed.bus->stateAs<AppSocketInitial>(), nullptr);
        EXPECT_EQ(test::held(*chatBox, QStringLiteral("chat_channels")), test::kAbsent);
        EXPECT_FALSE(bed.refresh->pendingDelay());
        EXPECT_EQ(test::await(bed.service->authClient().currentSession()), Json::object());
    }

    std::shared_ptr<Box> chatBox;
};

TEST_F(SignOut, EndsTheSessionTheBusTheBoxesAndTheRefresh)
{
    EXPECT_EQ(run<AuthSignOut>(), QStringList({"AuthLoading", "AuthSignOutSuccess", "AppUserSignedOut"}));
    expectSignedOutLocally();
    EXPECT_FALSE(bed.storedSession());
    EXPECT_FALSE(bed.storedToken());
}

TEST_F(SignOut, AStoreThatCannotDeleteIsAFailureYetSignsOutLocally)
{
    // The store stays unavailable to the end of the test, so the restore at the end also shows
    // that a session which could not be deleted does not sign the person in again.
    bed.store->unavailable = true;
    EXPECT_EQ(run<AuthSignOut>(), QStringList({"AuthLoading", "AuthSignOutFailure", "AppUserSignedOut"}));
    EXPECT_EQ(timeline.last<AuthSignOutFailure>()->failure.kind, FailureKind::Storage);
    expectSignedOutLocally();
    EXPECT_EQ(run<AuthIsUserSingnedIn>(), QStringList({"AuthLoading", "AuthUserNotSignedIn"}));
}

} // namespace
} // namespace velmora
