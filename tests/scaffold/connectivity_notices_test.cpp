// The connectivity notices of the page scaffold, driven by the real connectivity holder whose
// checker asks the stand-in server; only the operating system's reachability is faked.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/layout/v_default_layout.h"
#include "core/common/layout/v_layout.h"
#include "core/common/widgets/v_label.h"
#include "core/network/connection_checker_impl.h"
#include "core/route/app_router.h"
#include "dependency_injection/service_locator.h"

#include "async.h"
#include "fakes/fake_network_reachability.h"
#include "fixed_text.h"
#include "research_testbed.h"
#include "themed_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// The fixture feeds a fake reachability source into a real checker and a real connectivity cubit,
// and the tests hand that one cubit to the frames they build. A test reports a change through the
// fixture, which blocks until the cubit has emitted a status, and then looks for visible notice
// widgets under the window. Counting in the widget tree also catches two notices standing where
// one is expected. The cases run from replacement and nested frames to a route that shows no
// notice and the end of listening with the last frame.
class ConnectivityNotices : public ::testing::Test {
protected:
    // Reports the change and waits until the holder has settled on it and every frame has heard it.
    void change(bool connected)
    {
        // Taken before the report, so a status emitted at once still counts as new, however many
        // statuses earlier calls left behind. A failed ASSERT returns from this helper only, not
        // from the calling test.
        const int before = statuses;
        reachability->change(connected ? ReachabilityStatus::Connected : ReachabilityStatus::Disconnected);
        ASSERT_TRUE(waitUntil([&] { return statuses > before; }));
        QCoreApplication::processEvents();
    }

    int noticesOver(QWidget& window) const
    {
        // Hidden notices are left out. Since isVisible() is false under a hidden parent, the
        // window has to be shown before a count means anything.
        int shown = 0;
        for (const QWidget* child : window.findChildren<QWidget*>("connectivityNotice")) {
            shown += child->isVisible() ? 1 : 0;
        }
        return shown;
    }

    // Members are initialised in declaration order: the cubit's initialiser reads the testbed's
    // service and the reachability fake, and the listener below needs the cubit and the counter.
    // Keep this order.
    ResearchTestbed bed;
    std::shared_ptr<FakeNetworkReachability> reachability = std::make_shared<FakeNetworkReachability>();
    std::shared_ptr<AppInternetConnectionCubit> connectivity = std::make_shared<AppInternetConnectionCubit>(
        std::make_shared<ConnectionCheckerImpl>(reachability, bed.service, 2s), 50ms);
    int statuses = 0;
    // Only states of the status type raise the counter, so any other state passes without ending
    // the wait in change().
    QMetaObject::Connection counting = connectivity->listen(connectivity.get(), [this](const auto& state) {
        statuses += dynamic_cast<const AppInternetConnectionStatus*>(state.get()) ? 1 : 0;
    });
};

TEST_F(ConnectivityNotices, LossThenRestoreShowOneNoticeEachThatGoesByItself)
{
    ThemedWindow window;
    window.add(new VLayout(new VLabel(QStringLiteral("Library"), textTheme().bodyLarge), {.connectivity = connectivity}));
    ASSERT_TRUE(window.showReady());
    EXPECT_TRUE(connectivity->isListening());
    change(true);
    EXPECT_EQ(noticesOver(window), 0) << "starting online shows nothing";

    change(false);
    QWidget* lost = VDefaultLayout::shownNotice(&window);
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->property("connected").toBool());
    EXPECT_EQ(lost->y(), 18);
    EXPECT_EQ(lost->geometry().center().x(), window.rect().center().x());

    change(true);
    // A QPointer, because the notice is destroyed while the test still holds it: it turns null
    // then, which is what the final wait looks for.
    const QPointer<QWidget> restored = VDefaultLayout::shownNotice(&window);
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->property("connected").toBool());
    EXPECT_EQ(noticesOver(window), 1) << "the restore notice replaced the loss notice";
    ASSERT_TRUE(waitUntil([&] { return restored.isNull(); }));
}

TEST_F(ConnectivityNotices, NestedFramesShowOneNoticeAndTheInnerOneGoingStopsNothing)
{
    ThemedWindow window;
    auto* inner = new VLayout(new VLabel(QStringLiteral("Courses"), textTheme().bodyLarge), {.connectivity = connectivity});
    window.add(new VLayout(inner, {.title = fixedText(QStringLiteral("Home")), .connectivity = connectivity}));
    ASSERT_TRUE(window.showReady());

    change(false);
    EXPECT_EQ(noticesOver(window), 1);

    // Destroys the inner frame while the outer one and the window live on.
    delete inner;
    EXPECT_TRUE(connectivity->isListening()) << "the outer frame still listens";
    change(true);
    EXPECT_EQ(noticesOver(window), 1);
    EXPECT_TRUE(VDefaultLayout::shownNotice(&window)->property("connected").toBool());
}

TEST_F(ConnectivityNotices, NothingChangesWhileTheConversationIsShown)
{
    ServiceLocator locator;
    const auto page = [this](const QString& name) {
        return [this, name](const PageRequest&) {
            return RoutePage{
                new VLayout(new VLabel(name, textTheme().bodyLarge), {.title = fixedText(name), .connectivity = connectivity})};
        };
    };
    // Both routes build the same frame with the same cubit, so the path is the only thing that can
    // silence the notices.
    AppRouter router(AppRouter::Config{
        .routes = {{"/chat-room", rootNavigatorKey, page(QStringLiteral("Conversation"))},
                   {"/library", rootNavigatorKey, page(QStringLiteral("Library"))}},
        .redirect = {},
        .tabFrame = {},
        .locator = locator,
        .initialLocation = QStringLiteral("/chat-room"),
    });
    ThemedWindow window;
    window.column->addWidget(router.rootNavigator(), 1);
    ASSERT_TRUE(window.showReady());

    change(false);
    change(true);
    EXPECT_EQ(noticesOver(window), 0);

    // On another page nothing is left of that change, and the next one shows.
    router.go("/library");
    router.rootNavigator()->finishTransition();
    EXPECT_EQ(noticesOver(window), 0);
    change(false);
    EXPECT_EQ(noticesOver(window), 1);
}

TEST_F(ConnectivityNotices, TheLastFrameGoingStopsTheListening)
{
    {
        ThemedWindow window;
        window.add(new VLayout(new VLabel(QStringLiteral("Orders"), textTheme().bodyLarge), {.connectivity = connectivity}));
        ASSERT_TRUE(window.showReady());
        EXPECT_TRUE(connectivity->isListening());
    }
    // The block above has destroyed the window and its frame, while the fixture still holds the
    // cubit.
    EXPECT_FALSE(connectivity->isListening());
}

} // namespace
} // namespace velmora::test
