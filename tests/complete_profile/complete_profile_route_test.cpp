// The profile wizard reached through the route table, with the real guard and router: opened from
// edit profile for its update, and left for the home page once it is done.

#include "core/common/layout/progress_layout_frame.h"
#include "core/common/layout/v_progress_layout.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_process_indicator.h"
#include "core/route/app_router.h"
#include "core/route/navigator.h"
#include "core/route/router_provider.h"
#include "dependency_injection/init_dependencies.h"
#include "dependency_injection/service_locator.h"
#include "fakes/scripted_file_picker.h"
#include "features/auth/presentation/bloc/auth_account_gate.h"
#include "features/auth/presentation/pages/complete_profile_page.h"

#include "account_pages_testbed.h"
#include "async.h"
#include "themed_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Each test drives the real route table on top of the testbed's blocs. Members are built in
// declaration order, and the constructor's initialiser for provider reads bed.users and bed.bloc,
// so bed has to stay declared above provider.
class WizardRoute : public ::testing::Test {
protected:
    WizardRoute()
        : provider(RouterProvider::Dependencies{.routes = routesOf(featureEntries()),
                                                .users = bed.users,
                                                .account = std::make_shared<AuthAccountGate>(bed.bloc),
                                                .connect = [] {},
                                                .loadConfigurations = [] {}})
    {
        // Registered in the constructor because SetUp passes this locator on when it asks the
        // provider for the router, so the entries are in place by then.
        locator.registerSingleton<AuthBloc>(bed.bloc);
        locator.registerSingleton<AppUserCubit>(bed.users);
        locator.registerSingleton<SettingsBloc>(bed.settings);
        locator.registerSingleton<PushNotificationService>(bed.pagePush);
        locator.registerSingleton<AppInternetConnectionCubit>(bed.connectivity);
        // The edit-profile page beneath the wizard picks pictures through it.
        locator.registerSingleton<FilePicker>(std::make_shared<test::ScriptedFilePicker>());
    }

    void SetUp() override
    {
        // The person is signed in before the router is built, and the last wait below holds the
        // test body back until the bloc has left AuthLoading. A fatal failure here makes
        // GoogleTest skip the body.
        bed.signIn();
        router = provider.router(locator);
        window.column->setContentsMargins(0, 0, 0, 0);
        window.column->addWidget(router->rootNavigator(), 1);
        ASSERT_TRUE(window.showReady());
        ASSERT_TRUE(waitUntil([this] { return bed.bloc->stateAs<AuthLoading>() == nullptr; }));
    }

    // Tests call this after navigating and before they read the top page, so that no page
    // transition is still running.
    bool settled()
    {
        return waitUntil([this] { return router->rootNavigator()->runningTransition() == nullptr; });
    }

    // Looks the page up afresh on each call and gives null when another kind of page is on top,
    // which is why the tests assert it before using it.
    CompleteProfilePage* wizard() const { return qobject_cast<CompleteProfilePage*>(router->rootNavigator()->topPage()); }

    AccountPagesTestbed bed;
    ServiceLocator locator;
    RouterProvider provider;
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(1000, 760)};
    std::shared_ptr<AppRouter> router;
};

TEST_F(WizardRoute, OpenedFromEditProfileForItsUpdateItIsLeftByItsBackArrow)
{
    // One go and two pushes stack three locations: /home, /edit-profile and /complete-profile. The
    // back arrow should take off the last alone, leaving the two compared at the end.
    router->go(QStringLiteral("/home"));
    router->push(QStringLiteral("/edit-profile"));
    router->push(QStringLiteral("/complete-profile"), ArgumentMap{{"initialStep", 2}, {"isUpdateMode", true}});
    ASSERT_TRUE(settled());
    ASSERT_NE(wizard(), nullptr);
    EXPECT_TRUE(wizard()->isUpdateMode());
    EXPECT_EQ(wizard()->currentStep(), CompleteProfilePage::kAcademicStep);
    ProgressLayoutFrame* frame = wizard()->progressLayout()->frame();
    ASSERT_TRUE(frame->backArrow()->isVisible()) << "the page can be left";
    QTest::mouseClick(frame->backArrow(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return router->locations() == QStringList({"/home", "/edit-profile"}); }));
}

TEST_F(WizardRoute, StartUsingVelmoraGoesHomeOnceTheUpdateSucceeded)
{
    // Opened with go instead of push and without isUpdateMode, so no edit-profile page lies
    // beneath the wizard.
    router->go(QStringLiteral("/complete-profile"), ArgumentMap{{"initialStep", 2}});
    ASSERT_TRUE(settled());
    ASSERT_NE(wizard(), nullptr);
    ProgressLayoutFrame* frame = wizard()->progressLayout()->frame();
    // The button pointer is tested before isEnabled because the frame may have no continue button
    // yet.
    ASSERT_TRUE(waitUntil([frame] { return frame->continueButton() && frame->continueButton()->isEnabled(); }))
        << "the signed-in person's record answers every question";
    QTest::mouseClick(frame->continueButton(), Qt::LeftButton);
    // finish() can be null while the update is under way, so the null test must come first inside
    // the polled condition.
    ASSERT_TRUE(waitUntil([this] { return wizard()->finish() && wizard()->finish()->isCompleted(); }));
    auto* start = wizard()->finish()->successView()->findChild<VElevatedButton*>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->text(), "Start Using Velmora");
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return router->state().path == QStringLiteral("/home"); }));
    // The path alone would also match with pages left underneath; the full list shows that the
    // wizard is gone from the stack.
    EXPECT_EQ(router->locations(), QStringList{"/home"});
}

} // namespace
} // namespace velmora::test
