#include "core/route/router_provider.h"
#include "core/route/router_state.h"
#include "dependency_injection/feature_modules.h"
#include "features/auth/presentation/bloc/auth_account_gate.h"

#include "async.h"
#include "auth_testbed.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The router's restore through AuthBloc: made at start-up, the router adds the restore at once, the
// guard leaves every location alone while it runs, and then follows the user it pushed.
class AccountGateTest : public ::testing::Test {
protected:
    RouterProvider makeProvider()
    {
        return RouterProvider({.routes = authFeature().routes,
                               .users = bed.users,
                               .account = gate,
                               .connect = [] {},
                               .loadConfigurations = [] {}});
    }

    bool restored() const
    {
        return bed.bloc->stateAs<AuthSignInSuccess>() != nullptr || bed.bloc->stateAs<AuthUserNotSignedIn>() != nullptr;
    }

    test::AuthTestbed bed;
    std::shared_ptr<AuthAccountGate> gate = std::make_shared<AuthAccountGate>(bed.bloc);
};

TEST_F(AccountGateTest, AStoredSessionIsRestoredAndTheGuardThenSendsThePersonHome)
{
    bed.storeSession({{"uid", 7},
                      {"name", "Ada"},
                      {"verified", true},
                      {"account_setup_completed", true},
                      {"partner", {{"id", 3}, {"email", "ada@example.com"}}},
                      {"exp", double(QDateTime::currentSecsSinceEpoch() + 3600)}});
    // What the guard reads while the restore runs, taken as its states arrive.
    QStringList seen;
    QObject context;
    bed.bloc->listen(&context, [&](const AuthBloc::StatePtr& state) {
        seen.append(QStringLiteral("%1 loading=%2").arg(dynamic_cast<const AuthLoading*>(state.get()) ? "AuthLoading" : "other")
                        .arg(gate->isLoading()));
    });
    const RouterProvider provider = makeProvider();
    ASSERT_TRUE(test::waitUntil([&] { return restored(); }));
    EXPECT_EQ(seen, QStringList({"AuthLoading loading=1", "other loading=0"}));
    EXPECT_NE(bed.bloc->stateAs<AuthSignInSuccess>(), nullptr);
    EXPECT_EQ(provider.guard(RouterState::at(QStringLiteral("/"))), std::optional<QString>("/home"));

    // While another request is under way the guard leaves every location alone.
    bed.bloc->add<AuthSignIn>(QStringLiteral("ada@example.com"), Secret(QStringLiteral("Wrong-guess-1234")));
    EXPECT_TRUE(gate->isLoading());
    EXPECT_EQ(provider.guard(RouterState::at(QStringLiteral("/"))), std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return bed.bloc->stateAs<AuthSignInFailure>() != nullptr; }));
}

TEST_F(AccountGateTest, WithoutASessionTheGuardSendsThePersonToTheLandingPage)
{
    const RouterProvider provider = makeProvider();
    ASSERT_TRUE(test::waitUntil([&] { return restored(); }));
    EXPECT_NE(bed.bloc->stateAs<AuthUserNotSignedIn>(), nullptr);
    EXPECT_EQ(provider.guard(RouterState::at(QStringLiteral("/settings"))), std::optional<QString>("/"));
}

} // namespace
} // namespace velmora
