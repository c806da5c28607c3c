// The projects tab over an in-process stand-in: the invitation of a person without a project, the
// demo project's three tabs, the confirmation of a milestone's completion and a section's edit page.

#include "page_shots.h"

#include "features/project/presentation/pages/project_articles_page.h"
#include "features/project/presentation/pages/project_edit_page.h"
#include "features/project/presentation/widgets/project_articles/paper_row.h"
#include "features/project/presentation/widgets/project_general_info/p_edit_button.h"
#include "features/project/presentation/widgets/project_general_info/p_general_info.h"
#include "features/project/presentation/widgets/project_milestone/milestone_step.h"
#include "features/project/presentation/widgets/project_milestone/p_milestones.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_articles_card.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_tab_bar.h"
#include "core/common/widgets/v_text_button.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "project_screen_bed.h"

#include <QTest>

#include <stdexcept>

namespace velmora::gallery {
namespace {

// Registers shots of the projects page as reached through sign-in and the /projects route, with
// this check ending a stage whose step was missed. screenShot supplies a new ScreenBed; most shots
// then go through openTab, which signs in, waits for the papers to be listed and clicks the wanted
// tab. Shots that need a dialog or another page click on from there. The account has to be signed
// in before the route is opened, and bed.page is usable only after settledOn has returned it.
void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("project screen shot: ") + what);
    }
}

struct ScreenBed {
    test::ProjectScreenBed bed;
    // Not owned here; null until settledOn finds the page. It goes on pointing to the projects
    // page when a shot moves to the edit page.
    ProjectPage* page = nullptr;
};

PageShot screenShot(std::function<void(ScreenBed&, QWidget&)> drive)
{
    return {.stage =
                [drive](QWidget& window) {
                    auto bed = std::make_shared<ScreenBed>();
                    drive(*bed, window);
                    return bed;
                },
            .themes = {Brightness::light, Brightness::dark}};
}

// The demo project's tabs on `tab`, once its papers are listed.
void openTab(ScreenBed& bed, QWidget& window, ProjectPage::Tab tab)
{
    bed.bed.signIn(standin::verifiedDemoAccount());
    bed.bed.open(window, QStringLiteral("/projects"));
    // Gives null when the page isn't reached, so it is checked before its first use.
    bed.page = bed.bed.settledOn<ProjectPage>();
    require(bed.page != nullptr, "no page");
    // papers() can be null while the project is still on its way, so it is tested before
    // isLoading() on each poll.
    require(test::waitUntil([&] { return bed.page->papers() && !bed.page->papers()->isLoading(); }), "no project");
    VInfiniteScrolling* list = bed.page->papers()->list();
    require(test::waitUntil([&] { return list->placeholder() == nullptr && !list->listView()->graphicsEffect(); }),
            "the papers never faded in");
    // A row can exist before its card does, so a list that has faded in is not enough. One visible
    // row with a card ends the wait.
    require(test::waitUntil([&] {
                for (PaperRow* row : list->listView()->findChildren<PaperRow*>()) {
                    if (row->isVisible() && row->card()) {
                        return true;
                    }
                }
                return false;
            }),
            "no paper card was ever made");
    // repaint() draws at once instead of queuing a paint event, so the papers are drawn while
    // their tab is still in front, before the click below may hide it.
    list->listView()->viewport()->repaint();
    // The tab's enum value serves as its index in the bar, so the order of ProjectPage::Tab must
    // match the order of the tabs. The click goes to the centre of that tab's rectangle, for the
    // papers tab too.
    QTest::mouseClick(bed.page->tabBar(), Qt::LeftButton, {}, bed.page->tabBar()->tabRect(tab).center());
}

const bool noProject = addPageShot(QStringLiteral("project_screen"), QStringLiteral("no_project"),
                                   screenShot([](ScreenBed& bed, QWidget& window) {
                                       // openTab can't be used for this account: it waits for a
                                       // project's papers, and a person without a project has
                                       // none.
                                       bed.bed.signIn(standin::newcomerDemoAccount());
                                       bed.bed.open(window, QStringLiteral("/projects"));
                                       bed.page = bed.bed.settledOn<ProjectPage>();
                                       require(bed.page != nullptr, "no page");
                                       // The page is there before its content is decided, so the
                                       // shot waits until the invitation is the view shown.
                                       require(test::waitUntil([&] { return bed.page->shownView() == bed.page->noProject(); }),
                                               "the invitation never showed");
                                   }));

const bool papers = addPageShot(QStringLiteral("project_screen"), QStringLiteral("papers"),
                                screenShot([](ScreenBed& bed, QWidget& window) { openTab(bed, window, ProjectPage::papersTab); }));

const bool milestones = addPageShot(QStringLiteral("project_screen"), QStringLiteral("milestones"),
                                    screenShot([](ScreenBed& bed, QWidget& window) {
                                        openTab(bed, window, ProjectPage::milestonesTab);
                                    }));

const bool settings = addPageShot(QStringLiteral("project_screen"), QStringLiteral("settings"),
                                  screenShot([](ScreenBed& bed, QWidget& window) {
                                      openTab(bed, window, ProjectPage::settingsTab);
                                  }));

const bool confirmation = addPageShot(
    QStringLiteral("project_screen"), QStringLiteral("confirmation"), screenShot([](ScreenBed& bed, QWidget& window) {
        openTab(bed, window, ProjectPage::milestonesTab);
        PMilestones* view = bed.page->milestones();
        // The button is taken from the current step, whichever that is in the demo project, so no
        // index is fixed here.
        QTest::mouseClick(view->step(view->currentStep())->markCompleteButton(), Qt::LeftButton);
        require(test::waitUntil([&] { return !PresenterOverlay::openOver(&window).isEmpty(); }), "no confirmation");
        // Asked for again after the wait, which has just proved the list isn't empty. The dialog
        // is left unanswered, so the shot shows the question itself.
        PresenterOverlay::openOver(&window).first()->settle();
    }));

const bool editPage = addPageShot(QStringLiteral("project_screen"), QStringLiteral("edit_objectives"),
                                  screenShot([](ScreenBed& bed, QWidget& window) {
                                      openTab(bed, window, ProjectPage::settingsTab);
                                      QTest::mouseClick(bed.page->settings()->objectivesEdit(), Qt::LeftButton);
                                      // The click leads to another page; settledOn both waits for
                                      // it and tells by null that it never came.
                                      require(bed.bed.settledOn<ProjectEditPage>() != nullptr, "no edit page");
                                  }));

} // namespace
} // namespace velmora::gallery
