// The projects tab over the stand-in with the real ProjectBloc: the loader before anyone is signed in,
// the invitation of a person without a project, the refresh and its failure, the update toasts, and a
// change of person.

#include "features/project/presentation/pages/project_articles_page.h"
#include "features/project/presentation/widgets/project_general_info/p_general_info.h"
#include "features/project/presentation/widgets/project_milestone/milestone_step.h"
#include "features/project/presentation/widgets/project_milestone/p_milestones.h"

#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_fullscreen_loader.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_tab_bar.h"
#include "core/common/widgets/v_try_again.h"

#include "accounts/demo_accounts.h"
#include "project_screen_bed.h"
#include "themed_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// The project reads that reached the stand-in, with their params.
std::shared_ptr<std::vector<standin::Json>> recordProjectReads(ProjectScreenBed& bed)
{
    // Shared between the observer and the test: the lambda keeps its own pointer, so the list
    // stays valid for whichever of them lasts longer.
    auto reads = std::make_shared<std::vector<standin::Json>>();
    // Calls made before this point aren't recorded. A test that wants the reads of one action
    // therefore registers after the page has settled, and one that expects no reads at all
    // registers before opening.
    bed.standin.server().routes().observe("dataset/call_kw", [reads](const standin::Json& params) {
        if (params.value("model", std::string()) == "project.project") {
            reads->push_back(params);
        }
    });
    return reads;
}

// Members are destroyed in reverse order, so `window` goes before `bed` and its widgets are gone
// while the blocs they listen to still exist.
class ProjectScreen : public ::testing::Test {
protected:
    ProjectScreen() { window.column->setContentsMargins(0, 0, 0, 0); }

    // A failed EXPECT doesn't stop the test and the page may come back null, so callers assert the
    // pointer before using it. Who is signed in is decided before this call.
    ProjectPage* open()
    {
        EXPECT_TRUE(window.showReady());
        bed.open(window, QStringLiteral("/projects"));
        return bed.settledOn<ProjectPage>();
    }

    static bool showsTabs(ProjectPage* page) { return page->shownView() == page->tabsView(); }

    ProjectScreenBed bed;
    ThemedWindow window;
};

TEST_F(ProjectScreen, BeforeAnyoneIsSignedInItShowsTheLoaderAndAsksNothing)
{
    const auto reads = recordProjectReads(bed);
    ProjectPage* page = open();
    ASSERT_NE(page, nullptr);
    // Gives queued work a chance to run, so a read that was merely postponed would show in the
    // checks below.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->shownView(), page->loader());
    EXPECT_EQ(page->loader()->messageLabel()->text(), QStringLiteral("Loading your project details."));
    EXPECT_TRUE(reads->empty());
    // The view alone could also be the loader of a running load; the initial state shows that no
    // load was started.
    EXPECT_NE(dynamic_cast<const ProjectInitial*>(bed.projects->state().get()), nullptr);
}

TEST_F(ProjectScreen, APersonWithoutAProjectIsInvitedByNameAndStartReachesTheWizard)
{
    bed.signIn(standin::newcomerDemoAccount());
    ProjectPage* page = open();
    ASSERT_NE(page, nullptr);
    // The answer arrives through the event loop, so the view has to be waited for rather than
    // checked straight after opening.
    ASSERT_TRUE(waitUntil([&] { return page->shownView() == page->noProject(); }));
    EXPECT_EQ(page->noProject()->titleLabel()->text(), QStringLiteral("No Project at the moment"));
    EXPECT_EQ(page->noProject()->subtitleLabel()->text(),
              QStringLiteral("Hi Noor Diallo, we will love to help you get started with your research"));

    QTest::mouseClick(page->startButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return bed.projectCreations == 1; }));
}

TEST_F(ProjectScreen, APersonWithoutANameIsGreetedWithNothingBeforeTheComma)
{
    bed.signIn(standin::newcomerDemoAccount());
    // A copy of the signed-in user is changed and handed back before the page opens, so the first
    // greeting is already built without a name.
    User nameless = bed.users->stateAs<AppUserSignedIn>()->user;
    nameless.name.clear();
    bed.users->updateUser(nameless);
    ProjectPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->shownView() == page->noProject(); }));
    // The name goes between "Hi " and the comma, so an empty one leaves the space and the comma
    // standing together.
    EXPECT_EQ(page->noProject()->subtitleLabel()->text(),
              QStringLiteral("Hi , we will love to help you get started with your research"));
}

TEST_F(ProjectScreen, TheStartButtonAnswersTheKeyboard)
{
    bed.signIn(standin::newcomerDemoAccount());
    ProjectPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->shownView() == page->noProject(); }));
    // The key is sent straight to the button, and Space presses a focused Qt button, so this
    // reaches the same action as the mouse click without a pointer.
    page->startButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->startButton(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return bed.projectCreations == 1; }));
}

TEST_F(ProjectScreen, TheProjectShowsInThreeTabsThatFollowTheBar)
{
    bed.signIn(standin::verifiedDemoAccount());
    ProjectPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return showsTabs(page); }));
    EXPECT_EQ(page->project()->name.toStdString(), bed.serverProject().at("name").get<std::string>());
    ASSERT_EQ(page->tabBar()->count(), 3);
    EXPECT_EQ(page->tabBar()->tabText(0), QStringLiteral("Papers"));
    EXPECT_EQ(page->tabBar()->tabText(1), QStringLiteral("Milestones"));
    EXPECT_EQ(page->tabBar()->tabText(2), QStringLiteral("Settings"));
    EXPECT_TRUE(page->papers()->isVisible());

    // The tabs are areas drawn by the bar and not widgets of their own, so the click goes to the
    // bar at the centre of the second tab's rectangle.
    QTest::mouseClick(page->tabBar(), Qt::LeftButton, {}, page->tabBar()->tabRect(1).center());
    EXPECT_TRUE(page->milestones()->isVisible());
    EXPECT_EQ(page->milestones()->stepCount(), 3);
    page->tabBar()->setFocus(Qt::TabFocusReason);
    // From tab 1, Milestones, the Right key moves to tab 2, Settings, which shows that the page
    // follows the bar's current tab however it was changed.
    QTest::keyClick(page->tabBar(), Qt::Key_Right);
    EXPECT_TRUE(page->settings()->isVisible());
}

TEST_F(ProjectScreen, ARefreshSpinsTheDisabledButtonWhileTheTabsStay)
{
    bed.signIn(standin::verifiedDemoAccount());
    ProjectPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return showsTabs(page); }));
    const auto reads = recordProjectReads(bed);

    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    // Nothing is waited for between the click and these checks, so the page must enter its
    // refreshing look during the click itself, before an answer can arrive.
    EXPECT_TRUE(showsTabs(page));
    EXPECT_FALSE(page->refreshButton()->isEnabled());
    EXPECT_TRUE(page->refreshSpinner()->isVisible());

    ASSERT_TRUE(waitUntil([&] { return !page->isRefreshing(); }));
    EXPECT_TRUE(showsTabs(page));
    EXPECT_TRUE(page->refreshButton()->isEnabled());
    EXPECT_FALSE(page->refreshSpinner()->isVisible());
    // The recorder was attached after the first load, so the count covers the refresh alone. Zero
    // would mean that the cached project had answered.
    EXPECT_EQ(reads->size(), 1u) << "a refresh reads the server, never the box";
}

TEST_F(ProjectScreen, AFailedRefreshShowsTheErrorAndItsRetryComesBackWithoutTheLoader)
{
    bed.signIn(standin::verifiedDemoAccount());
    ProjectPage* page = open();
    ASSERT_NE(page, nullptr);
    // The papers are waited for too, so that none of their requests is still under way to use up
    // the single failure planned next; it has to meet the refresh.
    ASSERT_TRUE(waitUntil([&] { return showsTabs(page) && !page->papers()->isLoading(); }));

    // One call fails and the following ones are answered normally, which is why the retry below
    // can succeed.
    bed.standin.server().routes().failNext("dataset/call_kw", 1);
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->shownView() == page->tryAgain(); }));
    EXPECT_EQ(page->tryAgain()->title()->text(), QStringLiteral("Something went wrong. Please try again."));

    // The retry reads again without the full-screen loader: a project is still held.
    std::vector<QWidget*> seen;
    // Notes the view at state changes, so a loader that appeared for a moment would be found even
    // though the tabs are back by the end.
    QObject::connect(bed.projects.get(), &StateNotifier::stateChanged, page, [&] { seen.push_back(page->shownView()); });
    QTest::mouseClick(page->tryAgain()->retryButton(), Qt::LeftButton);
    EXPECT_TRUE(showsTabs(page));
    EXPECT_TRUE(page->refreshSpinner()->isVisible()) << "the failed refresh is still under way for the page";
    ASSERT_TRUE(waitUntil([&] { return !page->isRefreshing(); }));
    EXPECT_TRUE(showsTabs(page));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), page->loader()), 0);
}

TEST_F(ProjectScreen, ALoadAskedElsewhereShowsTheLoaderUntilItsAnswer)
{
    bed.signIn(standin::verifiedDemoAccount());
    ProjectPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return showsTabs(page); }));
    const qint64 partner = bed.users->stateAs<AppUserSignedIn>()->user.partner->id;
    // The event goes straight to the bloc and not through the page's refresh button, so the page
    // doesn't take it for its own refresh and covers the tabs with the loader.
    bed.projects->add(std::make_shared<const ProjectGet>(partner, true));
    EXPECT_EQ(page->shownView(), page->loader());
    ASSERT_TRUE(waitUntil([&] { return showsTabs(page); }));
}

TEST_F(ProjectScreen, AnUpdateIsToldAndTheProjectIsReadAgainFromTheServer)
{
    bed.signIn(standin::verifiedDemoAccount());
    ProjectPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return showsTabs(page); }));
    const auto reads = recordProjectReads(bed);

    bed.projects->add(std::make_shared<const ProjectUpdate>(page->project()->id, Json{{"name", "Savings in motion"}}));
    // Success is told before the new read has finished, so the page's name is waited for
    // separately below.
    ASSERT_TRUE(waitUntil([&] { return toastMessages(window).contains(QStringLiteral("Project updated successfully!")); }));
    EXPECT_TRUE(toastMessages(window).contains(QStringLiteral("Updating project...")));
    ASSERT_TRUE(waitUntil([&] { return !page->isRefreshing() && page->project()->name == QStringLiteral("Savings in motion"); }));
    // The update travels by a route of its own and isn't recorded, so this one read is the one
    // that follows it.
    EXPECT_EQ(reads->size(), 1u);
}

TEST_F(ProjectScreen, ARefusedUpdateIsAnErrorToastAndTheProjectStays)
{
    bed.signIn(standin::verifiedDemoAccount());
    ProjectPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return showsTabs(page); }));
    const QString name = page->project()->name;

    // Fails the update's route alone; the route that reads projects still works, so a changed page
    // couldn't be blamed on a failed read.
    bed.standin.server().routes().failNext("project/project-update", 1);
    bed.projects->add(std::make_shared<const ProjectUpdate>(page->project()->id, Json{{"name", "Never saved"}}));
    ASSERT_TRUE(waitUntil([&] {
        return toastMessages(window).contains(QStringLiteral("Failed to update the project. Please try again"));
    }));
    EXPECT_TRUE(showsTabs(page));
    // A refused update starts no new read, and the page keeps the name it had before.
    EXPECT_FALSE(page->isRefreshing());
    EXPECT_EQ(page->project()->name, name);
}

TEST_F(ProjectScreen, AnotherPersonSigningInNeverSeesThePreviousProject)
{
    bed.signIn(standin::verifiedDemoAccount());
    ProjectPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return showsTabs(page); }));

    // What the page shows once each state has been handled, before anything is drawn.
    std::vector<QWidget*> seen;
    const auto note = [&] { seen.push_back(page->shownView()); };
    // Queued, so the note runs after the page's own handler for the same change and sees the view
    // that handler chose. A direct call could run first and record the old one.
    QObject::connect(bed.users.get(), &StateNotifier::stateChanged, page, note, Qt::QueuedConnection);
    QObject::connect(bed.projects.get(), &StateNotifier::stateChanged, page, note, Qt::QueuedConnection);
    bed.signOut();
    // Delivers the queued notes of the sign-out before the next person signs in, so that step is
    // recorded by itself.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->shownView(), page->loader());
    EXPECT_FALSE(page->project().has_value());
    bed.signIn(standin::newcomerDemoAccount());
    ASSERT_TRUE(waitUntil([&] { return page->shownView() == page->noProject(); }));
    // The tabs were showing before the recording began, so finding them here would mean they
    // stayed or came back during the change of person.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), page->tabsView()), 0);
    // The papers view is gone and not just hidden, so nothing of the previous person's list stays
    // behind the invitation.
    EXPECT_EQ(page->papers(), nullptr);
}

} // namespace
} // namespace velmora::test
