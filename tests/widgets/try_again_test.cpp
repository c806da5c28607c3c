// The retry view worded by the real connectivity holder, whose checker asks the stand-in server;
// only the operating system's reachability is faked.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_try_again.h"
#include "core/network/connection_checker_impl.h"

#include "async.h"
#include "fakes/fake_network_reachability.h"
#include "research_testbed.h"
#include "themed_window.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::ThemedWindow;

class VTryAgainTest : public ::testing::Test {
protected:
    // Waits until the holder's state is a status with the wanted value. stateAs gives null while
    // the state is of another type, such as the initial one, so the pointer is tested before it is
    // read. Tests assert the result before looking at the view, which would otherwise still show
    // the earlier wording.
    bool settle(bool connected)
    {
        return test::waitUntil([this, connected] {
            const auto* status = connectivity.stateAs<AppInternetConnectionStatus>();
            return status && status->isConnected == connected;
        });
    }

    test::ResearchTestbed bed;
    // Shared with the checker built below, so a change made here by a test is what the checker
    // sees.
    std::shared_ptr<test::FakeNetworkReachability> reachability = std::make_shared<test::FakeNetworkReachability>();
    // Declared last because its initialiser uses both reachability and bed; being destroyed first,
    // it also never outlives them.
    AppInternetConnectionCubit connectivity{std::make_shared<ConnectionCheckerImpl>(reachability, bed.service, 2s), 50ms};
};

TEST_F(VTryAgainTest, IsWordedOnlineBeforeAnyStatusAndFollowsTheConnectionAsItChanges)
{
    ThemedWindow window;
    auto* view = window.add(new VTryAgain({.onRetry = [] {}}, connectivity));
    ASSERT_TRUE(window.showReady());
    // Nothing has started listening, so no status exists yet, and the view has to fall back to its
    // online wording.
    ASSERT_TRUE(connectivity.stateAs<AppInternetConnectionInitial>());
    EXPECT_TRUE(view->showsOnline());
    EXPECT_EQ(view->title()->text(), "Unable to fetch data");
    EXPECT_EQ(view->hint()->text(), "Please try again");
    // Kept as the reference for the two comparisons below, so the test doesn't depend on what the
    // icon is called.
    const QString onlineIcon = view->findChild<VIcon*>()->name();

    // Started only now, so that the checks above could see the initial state.
    connectivity.startListening();
    reachability->change(ReachabilityStatus::Disconnected);
    ASSERT_TRUE(settle(false));
    EXPECT_FALSE(view->showsOnline());
    EXPECT_EQ(view->hint()->text(), "Check your connection and try again");
    // The icon is looked up again instead of being held, so the check stands even if the view
    // swaps the widget.
    EXPECT_NE(view->findChild<VIcon*>()->name(), onlineIcon);

    // Going back online must restore both hint and icon, which shows that the view follows later
    // changes and not just the first.
    reachability->change(ReachabilityStatus::Connected);
    ASSERT_TRUE(settle(true));
    EXPECT_EQ(view->hint()->text(), "Please try again");
    EXPECT_EQ(view->findChild<VIcon*>()->name(), onlineIcon);
}

TEST_F(VTryAgainTest, RetriesAndGoesBackOnlyWhenGivenAWayBack)
{
    ThemedWindow window(Brightness::dark, QStringLiteral("fr"));
    int retries = 0;
    int backs = 0;
    // Given neither a message nor onBack, so it shows the default title and has no back button.
    auto* plain = window.add(new VTryAgain({.onRetry = [&retries] { ++retries; }}, connectivity));
    // A message replaces the default title, and giving onBack is what makes the back button exist.
    auto* withBack = window.add(new VTryAgain({.message = QStringLiteral("Impossible de charger vos commandes"),
                                               .onRetry = [&retries] { ++retries; },
                                               .onBack = [&backs] { ++backs; }},
                                              connectivity));
    ASSERT_TRUE(window.showReady());

    EXPECT_EQ(plain->backButton(), nullptr);
    EXPECT_EQ(plain->title()->text(), "Impossible de récupérer les données");
    // This test never starts the holder, so the hint is the online one, here in French.
    EXPECT_EQ(plain->hint()->text(), "Veuillez réessayer");
    EXPECT_EQ(plain->retryButton()->text(), "Réessayer");
    EXPECT_EQ(withBack->title()->text(), "Impossible de charger vos commandes");
    EXPECT_EQ(withBack->backButton()->text(), "Retour");

    QTest::mouseClick(plain->retryButton(), Qt::LeftButton);
    QTest::mouseClick(withBack->retryButton(), Qt::LeftButton);
    QTest::mouseClick(withBack->backButton(), Qt::LeftButton);
    // Both views share this counter: the first click makes it 1 and the second 2, while the click
    // on the back button leaves it at 2 and raises only backs.
    EXPECT_EQ(retries, 2);
    EXPECT_EQ(backs, 1);
}

} // namespace
} // namespace velmora
