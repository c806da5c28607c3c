// Going, pushing with a result, popping and replacing over the three nested navigators; pages made
// when shown and destroyed when taken off; view-state keys; what a location without a route shows;
// the rail item each location selects.

#include "router_bed.h"

#include "async.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Starts each test signed in with a complete user and standing on "/home". The helpers look the
// navigators up at each call, because the pages on top of them change during a test.
class Navigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The account is restored before the first `go`. The assertion after it makes sure that
        // the router really stayed on "/home" and did not lead elsewhere.
        bed.account->finishRestore(*bed.users, completeUser());
        bed.router().go("/home");
        ASSERT_EQ(bed.router().state().location, "/home");
    }

    Navigator* root() { return bed.router().rootNavigator(); }
    // Null whenever the root's top page is not a navigator, for instance while a public page
    // covers the shell. Call it only when the shell is on top.
    Navigator* shell() { return qobject_cast<Navigator*>(root()->topPage()); }

    RouterBed bed;
};

TEST_F(Navigation, SignedInPagesStandInTheShellAndTabPagesInTheTabFrame)
{
    ASSERT_NE(shell(), nullptr);
    EXPECT_EQ(shell()->label(), "shell");
    // The shell is the root's single page. The tab page is found two levels further in, in a
    // navigator of its own.
    EXPECT_EQ(root()->pages().size(), 1U);
    auto* tabs = Navigator::of(bed.shownPage());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->label(), "tab");
    EXPECT_EQ(bed.shownPath(), "/home");

    bed.router().push("/notifications");
    // The tab frame counts as one page of the shell and "/notifications" is the second, standing
    // beside the tab navigator and not inside it.
    EXPECT_EQ(shell()->pages().size(), 2U);
    EXPECT_EQ(Navigator::of(bed.shownPage()), shell());
    EXPECT_EQ(bed.shownPath(), "/notifications");

    // A public page opened from inside goes on the root navigator, over the whole shell.
    bed.router().push("/complete-profile", ArgumentMap{{"initialStep", 2}, {"isUpdateMode", true}});
    EXPECT_EQ(root()->pages().size(), 2U);
    EXPECT_EQ(Navigator::of(bed.shownPage()), root());
    // The locations form one list in the order of pushing, although the three pages stand in three
    // different navigators.
    EXPECT_EQ(bed.router().locations(), QStringList({"/home", "/notifications", "/complete-profile"}));
}

TEST_F(Navigation, APushCompletesWithTheResultOfItsPop)
{
    // The handle is kept, since it is through it that the value given to `pop` comes back.
    auto pushed = bed.router().push("/notifications");
    EXPECT_TRUE(bed.router().canPop());
    bed.router().pop(QStringLiteral("saved"));
    const std::any result = await(std::move(pushed));
    // Checked first because `any_cast` throws when the type held is another one.
    ASSERT_EQ(result.type(), typeid(QString));
    EXPECT_EQ(std::any_cast<QString>(result), "saved");
    EXPECT_EQ(bed.router().locations(), QStringList{"/home"});
    // With "/home" alone left, there is nothing more to pop.
    EXPECT_FALSE(bed.router().canPop());
}

TEST_F(Navigation, APushCompletesWithNothingWhenItsPageGoesOtherwise)
{
    auto replaced = bed.router().push("/notifications");
    // Takes the place of "/notifications" only, so "/home" stays beneath, and the push that made
    // the replaced page completes with an empty result.
    bed.router().replace("/create-project");
    EXPECT_FALSE(await(std::move(replaced)).has_value());
    EXPECT_EQ(bed.router().locations(), QStringList({"/home", "/create-project"}));

    auto gone = bed.router().push("/chat-usage");
    auto beneath = bed.router().push("/change-password");
    // At this point four locations are stacked, with "/change-password" on top of "/chat-usage".
    // `go` drops them all, and both waiting pushes complete empty, the covered one as well as the
    // one on top.
    bed.router().go("/settings");
    EXPECT_FALSE(await(std::move(gone)).has_value());
    EXPECT_FALSE(await(std::move(beneath)).has_value());
    EXPECT_EQ(bed.router().locations(), QStringList{"/settings"});
}

// A page pushed without a route stands in the navigator of the page beneath, over a tab page in the
// shell's, and goes without a result when another location replaces the stack.
TEST_F(Navigation, APushedPageStandsInTheNavigatorBeneathAndGoesWithIt)
{
    // A `QPointer` turns null when its widget is destroyed, which is how the end of the test sees
    // that the router deleted pages it was handed.
    QPointer<QWidget> overTab = new QWidget;
    auto first = bed.router().pushPage(RouterProvider::buildPage(overTab, TransitionType::slide, QString()));
    EXPECT_EQ(Navigator::of(overTab), shell()) << "over the tab frame";
    // A page pushed without a route adds no location, so the list still ends with the page beneath
    // it.
    EXPECT_EQ(bed.router().locations(), QStringList{"/home"});

    // Puts a public page on the root navigator, so the next routeless page has a different
    // navigator beneath it than the first had.
    bed.router().push("/complete-profile", ArgumentMap{{"initialStep", 2}, {"isUpdateMode", true}});
    QPointer<QWidget> overPublic = new QWidget;
    auto second = bed.router().pushPage(RouterProvider::buildPage(overPublic, TransitionType::modal, QString()));
    EXPECT_EQ(Navigator::of(overPublic), root());

    bed.router().go("/settings");
    EXPECT_FALSE(await(std::move(first)).has_value());
    EXPECT_FALSE(await(std::move(second)).has_value());
    // Deletions may still be queued when `go` returns, so they are carried out before the pointers
    // are looked at.
    flushDeletions();
    EXPECT_TRUE(overTab.isNull());
    EXPECT_TRUE(overPublic.isNull());
}

TEST_F(Navigation, PopWithOnePageLeftDoesNothing)
{
    const QPointer<QWidget> home = bed.shownPage();
    bed.router().pop();
    // Without this, a page wrongly queued for deletion would still look alive below.
    flushDeletions();
    EXPECT_EQ(bed.router().locations(), QStringList{"/home"});
    EXPECT_FALSE(home.isNull());
}

TEST_F(Navigation, PagesAreDestroyedWhenPoppedOrReplacedAndKeptWhileCovered)
{
    const QPointer<QWidget> home = bed.shownPage();
    bed.router().push("/notifications");
    const QPointer<QWidget> editor = bed.shownPage();
    bed.router().push("/change-password");
    flushDeletions();
    EXPECT_FALSE(home.isNull());
    EXPECT_FALSE(editor.isNull());

    // The pop removes "/change-password" and uncovers "/notifications", which is then the page
    // replaced. That is why `editor` is gone while `home`, further down, is kept.
    bed.router().pop();
    bed.router().replace("/chat-usage");
    flushDeletions();
    EXPECT_TRUE(editor.isNull());
    EXPECT_FALSE(home.isNull());

    bed.router().go("/projects");
    const QPointer<QWidget> projects = bed.shownPage();
    // "/projects" is a tab whose page is not kept. Compare "/home" and "/library" in the next
    // test, which survive leaving them.
    bed.router().go("/settings");
    flushDeletions();
    EXPECT_TRUE(projects.isNull()) << "going to a location makes its page anew";
}

TEST_F(Navigation, TheTabPagesThatKeepTheirStateComeBackAsTheyWere)
{
    const QPointer<QWidget> home = bed.shownPage();
    bed.router().go("/home");
    EXPECT_EQ(bed.shownPage(), home.data()) << "going where it is shown keeps it";
    bed.router().go("/library");
    const QPointer<QWidget> library = bed.shownPage();
    // Leaves both kept tabs, so that their pages have to survive without being shown.
    bed.router().go("/projects");
    flushDeletions();
    ASSERT_FALSE(home.isNull());
    ASSERT_FALSE(library.isNull());
    EXPECT_FALSE(home->isVisible());

    bed.router().go("/home");
    // The same widget and not an equal new one: the pointers are compared.
    EXPECT_EQ(bed.shownPage(), home.data());
    bed.router().go("/library");
    EXPECT_EQ(bed.shownPage(), library.data());

    // Signing out takes the shell, and the kept pages with it.
    bed.users->updateUser(std::nullopt);
    bed.settle();
    flushDeletions();
    EXPECT_TRUE(home.isNull());
    EXPECT_TRUE(library.isNull());
}

TEST_F(Navigation, SwitchingTabsKeepsTheShellAndShowsTheNewTabAtOnce)
{
    // The bed has to be on screen, since `isVisible` is false for widgets in a window that is not
    // shown.
    ASSERT_TRUE(bed.show());
    const QPointer<Navigator> shellBefore = shell();
    const QPointer<Navigator> tabs = Navigator::of(bed.shownPage());
    // Starts and ends on "/home", and each step goes to a tab other than the current one.
    for (const char* tab : {"/projects", "/library", "/settings", "/chat", "/home"}) {
        bed.router().go(tab);
        EXPECT_EQ(bed.shownPath(), tab);
        EXPECT_EQ(shell(), shellBefore.data());
        EXPECT_EQ(Navigator::of(bed.shownPage()), tabs.data());
        // None of the three nested navigators may animate, so each is asked in turn.
        EXPECT_EQ(tabs->runningTransition(), nullptr);
        EXPECT_EQ(shell()->runningTransition(), nullptr);
        EXPECT_EQ(root()->runningTransition(), nullptr);
        EXPECT_TRUE(bed.shownPage()->isVisible());
    }
}

TEST_F(Navigation, GoingBackAndForthTwoHundredTimesLeavesNoPageBehind)
{
    ASSERT_TRUE(bed.show());
    // Counted with the start page already up. The loop ends elsewhere, so the test returns to
    // "/home" before comparing.
    const int atStart = placeholderPagesAlive();
    for (int i = 0; i < 200; ++i) {
        // Odd rounds use "/notifications" and even ones "/chat-room", with `is_bot` true in each
        // third round. Round 3, for example, pushes "/notifications" with true and then goes to
        // "/projects".
        auto pushed = bed.router().push(i % 2 ? "/notifications" : "/chat-room", ArgumentMap{{"is_bot", i % 3 == 0}});
        bed.router().pop();
        bed.router().go(i % 2 ? "/projects" : "/home");
        bed.router().push("/complete-profile");
        bed.router().pop();
    }
    bed.router().go("/home");
    EXPECT_EQ(placeholderPagesAlive(), atStart);
    EXPECT_EQ(bed.router().locations(), QStringList{"/home"});
}

TEST_F(Navigation, SignedInPagesCarryTheirViewStateKeys)
{
    EXPECT_EQ(viewStateKeyOf(bed.shownPage()), "home");
    bed.router().push("/order-details");
    // The key is a name of its own and not the path: "/order-details" has the key "order-detail".
    EXPECT_EQ(viewStateKeyOf(bed.shownPage()), "order-detail");
    bed.router().push("/chat-room");
    EXPECT_EQ(viewStateKeyOf(bed.shownPage()), "") << "the conversation keeps no view state";
    bed.router().push("/complete-profile");
    EXPECT_EQ(viewStateKeyOf(bed.shownPage()), "") << "public pages keep none";

    const ProjectMilestone milestone{.id = 4, .name = QStringLiteral("Fieldwork")};
    bed.router().push("/tasks", ArgumentMap{{"current_index", 1}, {"milestone", milestone}});
    const QString first = viewStateKeyOf(bed.shownPage());
    // The milestone is the same as before and only `current_index` differs, which is enough to
    // need a separate key.
    bed.router().push("/tasks", ArgumentMap{{"current_index", 2}, {"milestone", milestone}});
    const QString second = viewStateKeyOf(bed.shownPage());
    EXPECT_TRUE(first.startsWith("tasks"));
    EXPECT_NE(first, second) << "each task board has a key of its own";
}

TEST_F(Navigation, ViewStateOutlivesThePageWhileTheRouteLives)
{
    // The value is stored with the router under the page's key, not in the widget. Insertion works
    // on the router's own entry, so a later call with the same key reads 420 back.
    bed.router().viewState(viewStateKeyOf(bed.shownPage())).insert("scroll", 420);
    bed.router().go("/projects");
    bed.router().go("/home");
    EXPECT_EQ(bed.router().viewState(viewStateKeyOf(bed.shownPage())).value("scroll").toInt(), 420);
}

TEST_F(Navigation, ALocationWithoutARouteShowsThePageNotFound)
{
    bed.router().push("/no-such-page?x=1");
    const auto* page = qobject_cast<PlaceholderPage*>(bed.shownPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->problem(), PlaceholderPage::Problem::notFound);
    // The path is reported without its query, so "?x=1" is gone.
    EXPECT_EQ(page->path(), "/no-such-page");
    bed.router().pop();
    EXPECT_EQ(bed.shownPath(), "/home");
}

TEST_F(Navigation, ACallerMistakeShowsThePageThatCannotBeOpenedInsteadOfFailing)
{
    // "/payment" reads an amount as a real number: an integer is the caller's mistake.
    bed.router().push("/payment", ArgumentMap{{"order_id", 9}, {"invoice", Invoice{.id = 2}}, {"amount", 25}});
    const auto* page = qobject_cast<PlaceholderPage*>(bed.shownPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->problem(), PlaceholderPage::Problem::notShown);
    // The location stays the one asked for. Only the page shown for it differs.
    EXPECT_EQ(bed.router().state().path, "/payment");

    // The arguments are the same but for 25.0 in place of 25, so the type of the amount alone
    // decides whether the page can be opened.
    bed.router().replace("/payment", ArgumentMap{{"order_id", 9}, {"invoice", Invoice{.id = 2}}, {"amount", 25.0}});
    page = qobject_cast<PlaceholderPage*>(bed.shownPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->problem(), std::nullopt);
}

TEST_F(Navigation, EachLocationSelectsTheRailItemItsRouteNamesAndHomeOtherwise)
{
    // A query does not change the item, and "/chat-room" selects 5 just as "/chat" does. A path
    // that merely begins like a route does not count: "/settings/more" gives 0 and not 8.
    const std::vector<std::pair<const char*, int>> cases{
        {"/home", 0},           {"/home?x=1", 0},         {"/projects", 1}, {"/library", 3},
        {"/chat", 5},           {"/chat-room?uuid=9", 5}, {"/chat-usage", 5}, {"/settings", 8},
        {"/change-password", 8}, {"/payment", 0},         {"/", 0},         {"/homework", 0},
        {"/settings/more", 0},
    };
    for (const auto& [location, index] : cases) {
        EXPECT_EQ(bed.router().tabOf(QString::fromLatin1(location)), index) << location;
    }
}

TEST_F(Navigation, TheRouterIsFoundFromAnyPage)
{
    bed.router().push("/chat-usage");
    EXPECT_EQ(AppRouter::of(bed.shownPage()), &bed.router());
    EXPECT_EQ(AppRouter::of(root()), &bed.router());
    // A widget without a parent stands in no navigator, so the lookup gives null and callers
    // outside the router's pages must expect that.
    QWidget stranger;
    EXPECT_EQ(AppRouter::of(&stranger), nullptr);
}

} // namespace
} // namespace velmora::test
