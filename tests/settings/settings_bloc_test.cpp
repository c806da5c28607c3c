/*
 * Sends events to a SettingsBloc and checks the states that follow, in order with those of the
 * user holder. The fixture signs in through a testbed, while a Timeline attached to both bloc and
 * holder writes their state names into one list, from which run() cuts the part an event caused.
 * Tests that need a special server reply replace or hold it before they add the event. The last
 * test does without the testbed and wires the bloc by hand to a repository that throws.
 */
#include "core/services/research/api/auth_client.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "failures.h"
#include "settings_testbed.h"
#include "timeline.h"

#include "http/reply_gate.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora {
namespace {

using test::await;
using test::envelope;

class SettingsBlocTest : public ::testing::Test {
protected:
    void SetUp() override { before = bed.signIn(); }

    // Remembers how many names the timeline holds, waits until the bloc is done with the event and
    // returns only the names added meanwhile: with 3 names there before, mid(3) starts at the
    // fourth.
    QStringList run(std::shared_ptr<const SettingsEvent> event)
    {
        const qsizetype start = timeline.names.size();
        await(bed.bloc->add(std::move(event)));
        return timeline.names.mid(start);
    }

    static std::shared_ptr<const SettingsEvent> language(const char* code)
    {
        return std::make_shared<const SettingsUpdateUserProfile>(UpdateUserProfileParams{.languageCode = QString::fromLatin1(code)});
    }

    // Both passwords are wrapped as they come, blanks included, which PasswordsAreSentAsTyped
    // relies on.
    static std::shared_ptr<const SettingsEvent> passwordChange(const std::string& oldPassword, const std::string& newPassword)
    {
        return std::make_shared<const SettingsChangePassword>(Secret(QString::fromStdString(oldPassword)),
                                                              Secret(QString::fromStdString(newPassword)));
    }

    test::SettingsTestbed bed;
    // Dereferences bed.bloc and bed.users while it is being built, so it has to stay below bed. It
    // is already attached when SetUp() signs in, hence the start index in the tests.
    test::Timeline<SettingsState> timeline{*bed.bloc, *bed.users};
    User before;
};

TEST_F(SettingsBlocTest, StartsInitial)
{
    // A testbed without a sign-in, since the fixture's own bed has already been through SetUp().
    test::SettingsTestbed fresh;
    EXPECT_TRUE(fresh.bloc->stateAs<SettingsInitial>());
}

TEST_F(SettingsBlocTest, TheProfileReadEndsInItsSuccess)
{
    EXPECT_EQ(run(std::make_shared<const SettingsGetUserProfile>()),
              QStringList({"SettingsGetUserProfileLoading", "SettingsGetUserProfileSuccess"}));
    ASSERT_EQ(timeline.all<SettingsGetUserProfileSuccess>().size(), 1u);
    EXPECT_EQ(timeline.all<SettingsGetUserProfileSuccess>()[0]->profile.name, "Amara Ndiaye");
}

TEST_F(SettingsBlocTest, AnUnreadableProfileEndsInItsFailure)
{
    // The reply has a name but no id, so the failure comes from reading the profile. The route
    // must be replaced before the event is added.
    bed.recordRoute(QStringLiteral("auth/profile"), envelope({{"name", "no id"}}));
    EXPECT_EQ(run(std::make_shared<const SettingsGetUserProfile>()),
              QStringList({"SettingsGetUserProfileLoading", "SettingsGetUserProfileFailure"}));
    EXPECT_EQ(timeline.all<SettingsGetUserProfileFailure>()[0]->failure.kind, FailureKind::UnreadableReply);
}

// The new user is in the user holder when the success state is told.
TEST_F(SettingsBlocTest, AnUpdatePushesTheNewUserBeforeItsSuccess)
{
    EXPECT_EQ(run(language("fr_FR")),
              QStringList({"SettingsUpdateUserProfileLoading", "AppUserSignedIn", "SettingsUpdateUserProfileSuccess"}));
    ASSERT_TRUE(bed.heldUser());
    EXPECT_EQ(bed.heldUser()->userContext.lang, "fr_FR");
    EXPECT_EQ(bed.heldUser()->id, before.id);
}

TEST_F(SettingsBlocTest, AReplyThatIsNotATokenLeavesTheUser)
{
    // An empty object takes the place of the token. With no AppUserSignedIn in the list below, the
    // holder was told of no new user.
    bed.recordRoute(QStringLiteral("auth/profile-update"), envelope(Json::object()));
    EXPECT_EQ(run(language("fr_FR")),
              QStringList({"SettingsUpdateUserProfileLoading", "SettingsUpdateUserProfileFailure"}));
    EXPECT_EQ(bed.heldUser()->userContext.lang, before.userContext.lang);
}

// Nothing is dropped or queued: both updates reach the server, and each ends in its own state.
TEST_F(SettingsBlocTest, TwoUpdatesBackToBackBothRun)
{
    const qsizetype start = timeline.names.size();
    // The tasks are kept, not awaited, so that both updates are under way together. add() runs up
    // to its first wait before it returns, which puts both Loading names in the timeline before
    // any await.
    auto refused = bed.bloc->add(language("de_DE"));
    auto accepted = bed.bloc->add(std::make_shared<const SettingsUpdateUserProfile>(
        UpdateUserProfileParams{.preferredName = QStringLiteral("Mara")}));
    EXPECT_EQ(timeline.names.mid(start),
              QStringList({"SettingsUpdateUserProfileLoading", "SettingsUpdateUserProfileLoading"}))
        << "the second starts while the first waits for the server";
    await(std::move(refused));
    await(std::move(accepted));

    EXPECT_EQ(bed.requestsTo(QStringLiteral("auth/profile-update")), 2);
    // One of each: the server refuses de_DE, and that refusal does not stop the name change added
    // after it.
    EXPECT_EQ(timeline.all<SettingsUpdateUserProfileSuccess>().size(), 1u);
    ASSERT_EQ(timeline.all<SettingsUpdateUserProfileFailure>().size(), 1u);
    EXPECT_EQ(timeline.all<SettingsUpdateUserProfileFailure>()[0]->failure.message, "This language is not available.");
    EXPECT_EQ(bed.heldUser()->partner->preferedName, "Mara");
}

TEST_F(SettingsBlocTest, AWrongOldPasswordFailsAndLeavesTheUserAndTheSession)
{
    const QString token = bed.storedToken();
    EXPECT_EQ(run(passwordChange("not-my-password", "A-new-password-1")),
              QStringList({"SettingsChangePasswordLoading", "SettingsChangePasswordFailure"}));
    EXPECT_EQ(test::shownText(timeline.all<SettingsChangePasswordFailure>()[0]->failure),
              "Access Denied. Please check credentials and try again.");
    // A refused change renews nothing: the stored token is the same string, and the held user
    // still has the writeDate from the sign-in.
    EXPECT_EQ(bed.storedToken(), token);
    EXPECT_EQ(bed.heldUser()->writeDate, before.writeDate);
}

// The reply's session is stored, the user holder holds its user, and the new password signs in.
TEST_F(SettingsBlocTest, ARightOldPasswordRenewsTheSession)
{
    const auto& demo = standin::verifiedDemoAccount();
    const QString token = bed.storedToken();

    EXPECT_EQ(run(passwordChange(demo.password, "A-new-password-1")),
              QStringList({"SettingsChangePasswordLoading", "AppUserSignedIn",
                           "SettingsChangePasswordSuccess"}));
    EXPECT_NE(bed.storedToken(), token);
    // The new token is decoded and compared with the JSON under the session key, so a token stored
    // beside an outdated session would fail here.
    const Json stored = bed.service->authClient().decodeToken(Secret(bed.storedToken()));
    EXPECT_EQ(Json::parse(bed.store->values.value(QStringLiteral("session")).toStdString()), stored);
    ASSERT_TRUE(bed.heldUser());
    EXPECT_EQ(bed.heldUser()->id, before.id);

    // Comes after the checks on the store and the holder, so that those see what the password
    // change left and not what this sign-in brings. The old password must then be refused, or both
    // would be valid.
    EXPECT_NO_THROW(bed.signInAs(demo.email, "A-new-password-1"));
    EXPECT_EQ(test::failureOf(bed.service->authClient().login(
                                  {.login = QString::fromStdString(demo.email),
                                   .password = Secret(QString::fromStdString(demo.password))}))
                  .kind,
              FailureKind::AccessDenied);
}

// The fields go to the server as typed: a password may begin or end with a blank.
TEST_F(SettingsBlocTest, PasswordsAreSentAsTyped)
{
    // Only the request matters here. The reply 42 is no token, and the names run() returns are
    // ignored.
    const auto received = bed.recordRoute(QStringLiteral("auth/change-password"), envelope(42));
    run(passwordChange(" old pass ", "  new pass\t"));
    ASSERT_EQ(received->size(), 1u);
    // In the raw string \t is a backslash and a t, which is how JSON writes the real tab that was
    // sent. Comparing text also fixes the key order, old_password first.
    EXPECT_EQ(Json::parse(received->at(0).body.toStdString()).at("params").dump(),
              R"({"old_password":" old pass ","new_password":"  new pass\t"})");
}

// Like every holder of the person's data: back to the start at sign-out, and an answer to what the
// previous person asked is not shown.
TEST_F(SettingsBlocTest, SignOutGoesBackToTheStartAndDropsAnswersInFlight)
{
    const auto gate = std::make_shared<standin::ReplyGate>();
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/auth/profile"), standin::Delivery::heldBy(gate));
    const qsizetype start = timeline.names.size();
    auto inFlight = bed.bloc->add<SettingsGetUserProfile>();
    // The request must be waiting at the gate before the sign-out, or clearBoxes() could run
    // before there is an answer to drop.
    ASSERT_TRUE(test::waitUntil([&] { return gate->waiting() == 1; }));
    await(bed.users->clearBoxes());
    // Opened only after the sign-out. The task is awaited before the names are read, so a late
    // success would show up in the list.
    gate->open();
    await(std::move(inFlight));
    EXPECT_EQ(timeline.names.mid(start), QStringList({"SettingsGetUserProfileLoading", "SettingsInitial", "AppUserSignedOut"}));
    EXPECT_TRUE(bed.bloc->stateAs<SettingsInitial>());
}

// A repository that lets an error other than the server's out: the operation still ends in its
// failure state, and the holder goes on.
class LeakyRepository final : public SettingsRepository {
public:
    // The co_return is not reached, but it makes this a coroutine: the exception is kept in the
    // task and comes out where the task is awaited, not at the call.
    QCoro::Task<Result<UserProfile>> getUserProfile() override
    {
        throw std::runtime_error("a fault below the repository");
        co_return UserProfile{};
    }
    QCoro::Task<Result<User>> updateUserProfile(UpdateUserProfileParams) override
    {
        throw std::runtime_error("a fault below the repository");
        co_return User{};
    }
    // Succeeds with a default user, so the third event can show that the bloc still works after
    // two escaped errors.
    QCoro::Task<Result<User>> changePassword(ChangePasswordParams) override { co_return User{}; }
};

TEST(SettingsBlocEscapes, AnEscapedErrorEndsInTheFailureState)
{
    // Declared first and so destroyed last, because the box store is given this directory.
    QTemporaryDir boxes;
    const auto users = std::make_shared<AppUserCubit>(std::make_shared<BoxStore>(boxes.path()));
    const auto repository = std::make_shared<LeakyRepository>();
    SettingsBloc bloc({.users = users,
                       .changePassword = std::make_shared<ChangePassword>(repository),
                       .getUserProfile = std::make_shared<GetUserProfile>(repository),
                       .updateUserProfile = std::make_shared<UpdateUserProfile>(repository)});
    test::Timeline<SettingsState> timeline(bloc, *users);

    await(bloc.add<SettingsGetUserProfile>());
    await(bloc.add<SettingsUpdateUserProfile>(UpdateUserProfileParams{.name = QStringLiteral("x")}));
    await(bloc.add<SettingsChangePassword>(Secret(), Secret()));

    // The whole list is compared, as no sign-in came before. It starts with a Loading name, so the
    // initial state is not listed.
    EXPECT_EQ(timeline.names,
              QStringList({"SettingsGetUserProfileLoading", "SettingsGetUserProfileFailure",
                           "SettingsUpdateUserProfileLoading", "SettingsUpdateUserProfileFailure",
                           "SettingsChangePasswordLoading", "AppUserSignedIn", "SettingsChangePasswordSuccess"}));
    EXPECT_EQ(timeline.all<SettingsGetUserProfileFailure>()[0]->failure.message, "a fault below the repository");
}

} // namespace
} // namespace velmora
