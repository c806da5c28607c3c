// The task board over the stand-in with the real ProjectBloc: its tabs, where each task lands and how
// its card looks, sub-task ticks confirmed or undone by the server, and reads that answer late.

#include "features/project/presentation/widgets/project_tasks/p_tasks.h"

#include "core/common/snackbars/flushbar_view.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/v_html_widget.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_tab_bar.h"
#include "core/common/widgets/v_try_again.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/error/failure_text.h"
#include "features/project/l10n/project_texts.h"
#include "l10n/l10n_helper.h"

#include "http/reply_gate.h"
#include "project_tasks_bed.h"
#include "state_recorder.h"
#include "themed_window.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ProjectTasksBed;
using test::waitUntil;
using Seed = ProjectTasksBed::TaskSeed;

class TaskBoard : public ::testing::Test {
protected:
    TaskBoard() : window(Brightness::light) { window.column->setContentsMargins(0, 0, 0, 0); }

    // Opens the first board of a test and waits until it has settled. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value, so callers must test the
    // result for null themselves.
    ProjectTaskPage* open(const ProjectMilestone& milestone, int currentIndex = 0)
    {
        ProjectTaskPage* page = bed.openBoard(window, milestone, currentIndex);
        EXPECT_TRUE(window.showReady());
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(bed.waitForBoard(page));
        }
        return page;
    }

    // A milestone of the test's own, open, holding these tasks.
    ProjectMilestone openMilestone(const std::vector<Seed>& tasks, const std::string& name = "Fieldwork")
    {
        const ProjectMilestone milestone = bed.addMilestone(name, false);
        bed.seedTasks(milestone.id, tasks);
        return milestone;
    }

    // Task names in card order, so comparing the list checks order as well as membership unless
    // the caller sorts it.
    static QStringList names(const PTasks* tab)
    {
        QStringList names;
        for (const PTaskCard* card : tab->cards()) {
            names << card->task().name;
        }
        return names;
    }

    // Finds a sub-task's box by its server id within one tab. A task can have a card under All and
    // another under Ongoing or Completed, so the tab decides which of the boxes is meant. Gives
    // nullptr when no card there holds the sub-task.
    QCheckBox* box(ProjectTaskPage* page, const std::string& subTask, ProjectTaskPage::Tab tab = ProjectTaskPage::allTab)
    {
        const qint64 id = bed.taskId(subTask);
        for (PTaskCard* card : page->tab(tab)->cards()) {
            if (QCheckBox* found = card->subTaskBox(id)) {
                return found;
            }
        }
        return nullptr;
    }

    // Reads the toasts on show at this moment. One that appears a little later has to be waited
    // for with waitUntil.
    QStringList toastTexts()
    {
        QStringList texts;
        for (FlushbarView* view : ToastStack::of(&window)->shown()) {
            texts << view->messageLabel()->text();
        }
        return texts;
    }


    // Declared before the window, so it is destroyed after it: the widgets go while the bed and
    // its bloc still exist.
    ProjectTasksBed bed;
    test::ThemedWindow window;
};

TEST_F(TaskBoard, OpensOnTheTabItIsGivenWithTheAddButtonOnlyWhileTheMilestoneIsOpen)
{
    const ProjectMilestone open = openMilestone({{.name = "Map the villages", .subTasks = {{.name = "Buy a map"}}}});
    // The local milestone named open hides the fixture's method, hence this->.
    ProjectTaskPage* page = this->open(open, ProjectTaskPage::ongoingTab);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->tabBar()->count(), 3);
    EXPECT_EQ(page->tabBar()->currentIndex(), int(ProjectTaskPage::ongoingTab));
    EXPECT_EQ(page->tabBar()->tabText(1), QStringLiteral("Ongoing"));
    ASSERT_NE(page->addButton(), nullptr);
    EXPECT_TRUE(page->addButton()->isVisible());
    EXPECT_TRUE(box(page, "Buy a map")->isEnabled());

    // The first board is left before the second opens, since openAnotherBoard reuses the window
    // that is already showing.
    bed.back();
    const ProjectMilestone reached = bed.milestone(QStringLiteral("Literature review"));
    bed.seedTasks(reached.id, {{.name = "Read the classics", .state = "1_done", .subTasks = {{.name = "Borrow the books", .state = "1_done"}}}});
    // Ongoing is asked for on a reached milestone, which has no such tab. The board still opens,
    // with All as its single tab, and tab() gives nullptr for the missing one.
    ProjectTaskPage* closed = bed.openAnotherBoard(reached, ProjectTaskPage::ongoingTab);
    ASSERT_NE(closed, nullptr);
    ASSERT_TRUE(bed.waitForBoard(closed));
    EXPECT_EQ(closed->tabBar()->count(), 1);
    EXPECT_EQ(closed->tabBar()->tabText(0), QStringLiteral("All"));
    EXPECT_EQ(closed->tab(ProjectTaskPage::ongoingTab), nullptr);
    EXPECT_EQ(closed->addButton(), nullptr);
    QCheckBox* done = box(closed, "Borrow the books");
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(done->isEnabled());
    // A disabled box ignores the click, so it stays ticked and no update becomes pending.
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_TRUE(done->isChecked());
    EXPECT_TRUE(closed->pendingSubTaskIds().empty());
}

TEST_F(TaskBoard, EachTaskLandsInItsTabsWithTheStripeOfItsState)
{
    // One task for each state of interest. The last sets an empty state explicitly, because a seed
    // that leaves the state out is stored as "01_in_progress".
    const ProjectMilestone milestone = openMilestone({
        {.name = "In progress", .state = "01_in_progress"},
        {.name = "Changes requested", .state = "02_changes_requested"},
        {.name = "Approved", .state = "03_approved"},
        {.name = "Done", .state = "1_done"},
        {.name = "Canceled", .state = "1_canceled"},
        {.name = "Stateless", .state = ""},
    });
    ProjectTaskPage* page = open(milestone);
    ASSERT_NE(page, nullptr);
    const PTasks* all = page->tab(ProjectTaskPage::allTab);
    // Every task under All, in the server's order.
    QStringList listed = names(all);
    // Sorting makes this a comparison of which tasks are listed, whatever order their cards came
    // in.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"Approved", "Canceled", "Changes requested", "Done", "In progress", "Stateless"}));
    // Ongoing takes "01_in_progress" and Completed takes "1_done". The other four tasks, the
    // canceled one among them, appear under All alone.
    EXPECT_EQ(names(page->tab(ProjectTaskPage::ongoingTab)), QStringList{"In progress"});
    EXPECT_EQ(names(page->tab(ProjectTaskPage::completedTab)), QStringList{"Done"});

    const AppTheme& theme = appTheme(page);
    const struct {
        const char* task;
        // nullopt means that the card has no stripe, which is the case for a task without a state.
        std::optional<QColor> stripe;
    } cases[] = {
        {"In progress", theme.custom.warning}, {"Changes requested", theme.custom.info}, {"Approved", theme.custom.info},
        {"Done", theme.custom.success},        {"Canceled", theme.colors.error},        {"Stateless", std::nullopt},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.task);
        const PTaskCard* card = all->cardOf(bed.taskId(entry.task));
        ASSERT_NE(card, nullptr);
        const auto stripe = PTaskCard::stateColor(card->task().state);
        // Must stop the test on a mismatch: the block below dereferences the expected colour
        // whenever the card has one, and that is undefined behaviour on an empty optional.
        ASSERT_EQ(stripe.has_value(), entry.stripe.has_value());
        if (stripe) {
            // stateColor gives a colour still to be resolved, so the same state can look different
            // under another theme.
            EXPECT_EQ(stripe->resolve(theme), *entry.stripe);
        }
    }
    // A state the board does not know falls back to the warning colour used for work in progress,
    // unlike an empty state, which gets no colour.
    EXPECT_EQ(PTaskCard::stateColor(QStringLiteral("04_on_hold"))->resolve(theme), theme.custom.warning);
}

TEST_F(TaskBoard, ACardShowsItsPriorityDeadlineAndSubTasks)
{
    // The three priorities cover both labels: "1" reads High, while "0" and the unexpected "2"
    // both read Low.
    const ProjectMilestone milestone = openMilestone({
        {.name = "Urgent", .priority = "1", .deadline = "2026-03-05",
         .subTasks = {{.name = "Call the chief", .state = "1_done"}, {.name = "Book the hall"}}},
        {.name = "Someday", .priority = "0"},
        {.name = "Odd priority", .priority = "2"},
    });
    ProjectTaskPage* page = open(milestone);
    ASSERT_NE(page, nullptr);
    const PTasks* all = page->tab(ProjectTaskPage::allTab);
    const PTaskCard* urgent = all->cardOf(bed.taskId("Urgent"));
    ASSERT_NE(urgent, nullptr);
    EXPECT_EQ(urgent->priorityLabel()->text(), QStringLiteral("High"));
    EXPECT_EQ(urgent->deadlineLabel()->text(), QStringLiteral("Deadline: "));
    // The seeded "2026-03-05" is written with the full month name first and no leading zero on the
    // day.
    EXPECT_EQ(urgent->deadlineValue()->text(), QStringLiteral("March, 5 2026"));
    EXPECT_EQ(urgent->descriptionView()->description(), QStringLiteral("<p>About Urgent.</p>"));
    EXPECT_EQ(urgent->subTasksHeading()->text(), QStringLiteral("Sub-Tasks"));
    const qint64 called = bed.taskId("Call the chief");
    EXPECT_TRUE(urgent->subTaskBox(called)->isChecked());
    // The strike-through follows the sub-task's own state, so one card can show a struck name
    // beside a plain one.
    EXPECT_TRUE(urgent->subTaskName(called)->font().strikeOut());
    // The box's accessible name is the sub-task's name, so a screen reader can tell the boxes of a
    // card apart.
    EXPECT_EQ(test::accessibleName(urgent->subTaskBox(called)), QStringLiteral("Call the chief"));
    const qint64 hall = bed.taskId("Book the hall");
    EXPECT_FALSE(urgent->subTaskBox(hall)->isChecked());
    EXPECT_FALSE(urgent->subTaskName(hall)->font().strikeOut());

    for (const char* name : {"Someday", "Odd priority"}) {
        SCOPED_TRACE(name);
        const PTaskCard* card = all->cardOf(bed.taskId(name));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->priorityLabel()->text(), QStringLiteral("Low"));
        // Without a deadline the value is a dash and not an empty label.
        EXPECT_EQ(card->deadlineValue()->text(), QStringLiteral("-"));
        // The heading stands over a task without sub-tasks too.
        EXPECT_TRUE(card->subTasksHeading()->isVisibleTo(card));
    }
}

TEST_F(TaskBoard, AnEmptyTabShowsTheNoTasksView)
{
    // The seed gives no state, so the task counts as in progress and Completed, the tab opened
    // here, has nothing to list. All still holds the card and must not show the empty view.
    ProjectTaskPage* page = open(openMilestone({{.name = "Still going"}}), ProjectTaskPage::completedTab);
    ASSERT_NE(page, nullptr);
    const PTasks* completed = page->tab(ProjectTaskPage::completedTab);
    EXPECT_TRUE(completed->showsEmptyView());
    EXPECT_TRUE(completed->emptyView()->isVisible());
    EXPECT_EQ(completed->emptyView()->titleLabel()->text(), QStringLiteral("No Tasks Available"));
    EXPECT_FALSE(page->tab(ProjectTaskPage::allTab)->showsEmptyView());
}

TEST_F(TaskBoard, TickingTheLastOpenSubTaskCompletesTheTaskAndReloadsTheProject)
{
    // Draft is already done, so Pilot is the last open sub-task and ticking it is what completes
    // the parent.
    ProjectTaskPage* page = open(openMilestone({{.name = "Prepare the survey",
                                                 .subTasks = {{.name = "Draft", .state = "1_done"}, {.name = "Pilot"}}}}),
                                 ProjectTaskPage::ongoingTab);
    ASSERT_NE(page, nullptr);
    auto gate = std::make_shared<standin::ReplyGate>();
    // Holds back the answer to the next update. It is set before the click, or the reply could
    // arrive before the waiting state has been looked at.
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/project/task-update"), standin::Delivery::heldBy(gate));
    // Counted before the click, so that the reload at the end can be told from reads made while
    // opening the board.
    const int readsBefore = bed.projectReads();
    const qint64 pilot = bed.taskId("Pilot");

    QCheckBox* tick = box(page, "Pilot", ProjectTaskPage::ongoingTab);
    ASSERT_NE(tick, nullptr);
    QTest::mouseClick(tick, Qt::LeftButton);
    // The tick shows at once, without waiting for the server. Until the answer comes the box is
    // disabled, which prevents a second update for the same sub-task, a spinner stands on the
    // card, and the task stays under Ongoing.
    EXPECT_TRUE(tick->isChecked());
    EXPECT_FALSE(tick->isEnabled());
    EXPECT_TRUE(page->pendingSubTaskIds().contains(pilot));
    EXPECT_NE(page->tab(ProjectTaskPage::ongoingTab)->cards().front()->subTaskSpinner(pilot), nullptr);
    EXPECT_TRUE(page->tab(ProjectTaskPage::completedTab)->showsEmptyView());

    // Opening the gate only after the request has reached it proves that the checks above ran
    // while the update was unanswered.
    ASSERT_TRUE(waitUntil([&] { return gate->waiting() == 1; }));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return page->pendingSubTaskIds().empty(); }));
    // The update names the sub-task, not its parent, and carries nothing but the new state.
    EXPECT_EQ(bed.taskUpdates.back(), (standin::Json{{"id", pilot}, {"data", {{"state", "1_done"}}}}));
    EXPECT_EQ(bed.serverTask("Pilot").at("state"), "1_done");
    EXPECT_EQ(names(page->tab(ProjectTaskPage::completedTab)), QStringList{"Prepare the survey"});
    EXPECT_TRUE(page->tab(ProjectTaskPage::ongoingTab)->showsEmptyView());
    // The card is looked up again under Completed, as the task has left the tab where it was
    // clicked.
    const PTaskCard* card = page->tab(ProjectTaskPage::completedTab)->cards().front();
    EXPECT_EQ(PTaskCard::stateColor(card->task().state)->resolve(appTheme(page)), appTheme(page).custom.success);
    EXPECT_EQ(card->subTaskSpinner(pilot), nullptr);
    EXPECT_TRUE(card->subTaskBox(pilot)->isEnabled());
    // The toast names the parent task, although the sub-task was what changed.
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Prepare the survey updated successfully!")));
    // The project is read again as a separate request that may start after the update has settled,
    // so the count is waited for.
    EXPECT_TRUE(waitUntil([&] { return bed.projectReads() > readsBefore; }));
}

TEST_F(TaskBoard, UntickingASubTaskOfADoneTaskSendsItBackInProgress)
{
    // Parent and sub-task both start as done, so unticking the one sub-task must also take the
    // parent out of Completed.
    ProjectTaskPage* page = open(openMilestone({{.name = "Write the report", .state = "1_done",
                                                 .subTasks = {{.name = "Outline", .state = "1_done"}}}}),
                                 ProjectTaskPage::completedTab);
    ASSERT_NE(page, nullptr);
    QCheckBox* tick = box(page, "Outline", ProjectTaskPage::completedTab);
    ASSERT_NE(tick, nullptr);
    QTest::mouseClick(tick, Qt::LeftButton);
    EXPECT_FALSE(tick->isChecked());
    ASSERT_TRUE(waitUntil([&] { return page->pendingSubTaskIds().empty(); }));
    // Unticking sends "01_in_progress" for the sub-task. The parent's return to Ongoing and its
    // warning stripe are then checked on the board.
    EXPECT_EQ(bed.taskUpdates.back().at("data"), (standin::Json{{"state", "01_in_progress"}}));
    EXPECT_EQ(names(page->tab(ProjectTaskPage::ongoingTab)), QStringList{"Write the report"});
    const PTaskCard* card = page->tab(ProjectTaskPage::ongoingTab)->cards().front();
    EXPECT_EQ(PTaskCard::stateColor(card->task().state)->resolve(appTheme(page)), appTheme(page).custom.warning);
}

TEST_F(TaskBoard, ARefusedTickIsUndoneAndTheToastQuotesTheTaskAndTheReason)
{
    // Two ways to be refused that must look the same to the user: the request fails, or it
    // succeeds with an answer that says no.
    const struct {
        const char* refusal;
        std::function<void(ProjectTasksBed&)> refuse;
    } cases[] = {
        {"a server error", [](ProjectTasksBed& bed) { bed.standin.server().routes().failNext("project/task-update", 1); }},
        {"an answer of false",
         [](ProjectTasksBed& bed) {
             // The response code is 200 and just the data is false, so the refusal can be seen
             // only by reading the body.
             bed.recordRoute(QStringLiteral("project/task-update"),
                             {{"jsonrpc", "2.0"}, {"result", {{"responseCode", 200}, {"data", false}}}});
         }},
    };
    // Both refusals run on the same board and sub-task. The second pass can tick the box again
    // because the first was undone.
    const ProjectMilestone milestone = openMilestone({{.name = "Hire drivers", .subTasks = {{.name = "Post the ad"}}}});
    ProjectTaskPage* page = open(milestone);
    ASSERT_NE(page, nullptr);
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.refusal);
        entry.refuse(bed);
        // A fresh recorder for each pass, created before the click, so the failure found below
        // belongs to this refusal and not to the one before.
        test::StateRecorder<ProjectState> states(*bed.projects);
        // This pointer is read again after the answer, so the test relies on the card keeping the
        // same box through a refused update.
        QCheckBox* tick = box(page, "Post the ad");
        QTest::mouseClick(tick, Qt::LeftButton);
        EXPECT_TRUE(tick->isChecked());
        ASSERT_TRUE(waitUntil([&] { return page->pendingSubTaskIds().empty(); }));
        EXPECT_FALSE(tick->isChecked());
        EXPECT_TRUE(tick->isEnabled());
        // States are recorded through their base type, so the failure is picked out by a dynamic
        // cast. Its position is asserted before it is dereferenced.
        const auto failed = std::find_if(states.states.begin(), states.states.end(), [](const auto& state) {
            return dynamic_cast<const ProjectTaskUpdateFailure*>(state.get()) != nullptr;
        });
        ASSERT_NE(failed, states.states.end());
        // The expected reason is worked out from the recorded failure with failureText, so the
        // check follows the message texts and needs no copy of them.
        const QString reason = failureText(dynamic_cast<const ProjectTaskUpdateFailure&>(**failed).failure, l10n(&window));
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_TRUE(toastTexts().contains(QStringLiteral("Failed to process \"Hire drivers\": ") + reason)) << toastTexts().join('|').toStdString();
        // The server still has the old state, which is what the undone box now shows.
        EXPECT_EQ(bed.serverTask("Post the ad").at("state"), "01_in_progress");
    }
}

TEST_F(TaskBoard, TwoTicksInFlightAreAnsweredEachOnItsOwn)
{
    ProjectTaskPage* page = open(openMilestone({{.name = "Survey", .subTasks = {{.name = "Print forms"}}},
                                                {.name = "Transport", .subTasks = {{.name = "Rent a car"}}}}));
    ASSERT_NE(page, nullptr);
    auto gate = std::make_shared<standin::ReplyGate>();
    // Applies to the next update alone: the first tick is held, and the second is answered freely.
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/project/task-update"), standin::Delivery::heldBy(gate));
    const qint64 forms = bed.taskId("Print forms");
    const qint64 car = bed.taskId("Rent a car");

    QTest::mouseClick(box(page, "Print forms"), Qt::LeftButton);
    // The first request must be at the gate before the failure is armed, otherwise the refusal
    // meant for the second tick could fall on the first.
    ASSERT_TRUE(waitUntil([&] { return gate->waiting() == 1; }));
    bed.standin.server().routes().failNext("project/task-update", 1);
    QTest::mouseClick(box(page, "Rent a car"), Qt::LeftButton);
    // Ids are kept as a set, so a wait in one task neither blocks nor replaces a wait in another.
    EXPECT_EQ(page->pendingSubTaskIds(), (std::set<qint64>{forms, car}));

    // The second is refused while the first still waits.
    ASSERT_TRUE(waitUntil([&] { return !page->pendingSubTaskIds().contains(car); }));
    EXPECT_FALSE(box(page, "Rent a car")->isChecked());
    EXPECT_TRUE(page->pendingSubTaskIds().contains(forms));
    EXPECT_TRUE(box(page, "Print forms")->isChecked());
    // Refusing one update must leave the other's tick and spinner alone; undoing whatever is
    // pending would fail here.
    EXPECT_NE(page->tab(ProjectTaskPage::allTab)->cardOf(bed.taskId("Survey"))->subTaskSpinner(forms), nullptr);

    gate->open();
    ASSERT_TRUE(waitUntil([&] { return page->pendingSubTaskIds().empty(); }));
    EXPECT_TRUE(box(page, "Print forms")->isChecked());
    // Survey's one sub-task was taken, so Survey is done. Transport's was refused, so it stays in
    // progress.
    EXPECT_EQ(page->tab(ProjectTaskPage::allTab)->cardOf(bed.taskId("Survey"))->task().state, QStringLiteral("1_done"));
    EXPECT_EQ(page->tab(ProjectTaskPage::allTab)->cardOf(bed.taskId("Transport"))->task().state, QStringLiteral("01_in_progress"));
}

TEST_F(TaskBoard, AnAnswerForASubTaskTheBoardNoLongerHoldsOnlyEndsItsWait)
{
    // The two passes share one bed, and ids are looked up by name, so tasks, sub-tasks and
    // milestones are named differently in each.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "taken");
        const ProjectMilestone milestone =
            openMilestone({{.name = refused ? "Old task" : "Former task", .subTasks = {{.name = refused ? "Old step" : "Former step"}}}},
                          refused ? "Refused" : "Taken");
        // The first pass uses the fixture's open, which also shows the window; the second adds a
        // board to the window already on show.
        ProjectTaskPage* page = refused ? bed.openAnotherBoard(milestone) : open(milestone);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(bed.waitForBoard(page));
        auto gate = std::make_shared<standin::ReplyGate>();
        auto& routes = bed.standin.server().routes();
        if (refused) {
            // Both settings meet on the same request: this one decides that it fails, and the
            // delivery below decides when that answer arrives.
            routes.failNext("project/task-update", 1);
        }
        routes.deliverNext(QStringLiteral("/api/project/task-update"), standin::Delivery::heldBy(gate));
        QTest::mouseClick(box(page, refused ? "Old step" : "Former step"), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return gate->waiting() == 1; }));

        // The tasks were read again meanwhile, and the sub-task is no longer among them.
        bed.seedTasks(milestone.id, {{.name = "New task"}});
        // Reads the tasks again while the update is held. Waiting for "New task" to stand alone
        // makes sure that the old sub-task is gone before its answer is let through.
        page->fetchAllTasks(true);
        ASSERT_TRUE(waitUntil([&] { return names(page->tab(ProjectTaskPage::allTab)) == QStringList{"New task"}; }));
        // Counted after the tasks were read again and before the gate opens, so an increase comes
        // from the answer to the update.
        const int readsBefore = bed.projectReads();
        gate->open();
        ASSERT_TRUE(waitUntil([&] { return page->pendingSubTaskIds().empty(); }));
        const QString notFound = QStringLiteral("Failed to process subtask: Subtask not found.");
        // The wait ends in both cases. A refusal has no box to undo and no task to quote, so a
        // general message is shown; an accepted update shows no such message and still reloads the
        // project.
        if (refused) {
            EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(notFound); }));
        } else {
            EXPECT_FALSE(toastTexts().contains(notFound));
            EXPECT_TRUE(waitUntil([&] { return bed.projectReads() > readsBefore; }));
        }
        EXPECT_EQ(names(page->tab(ProjectTaskPage::allTab)), QStringList{"New task"});
        bed.back();
        // The page must be gone before the next pass, which looks for a new one in the same
        // window.
        ASSERT_TRUE(waitUntil([&] { return bed.shown<ProjectTaskPage>() == nullptr; }));
    }
}

TEST_F(TaskBoard, AFailedReadOffersARetryThatShowsTheBoardAgain)
{
    const ProjectMilestone milestone = openMilestone({{.name = "Count households"}});
    // Armed after the seeding and just before the board opens, so that the board's own read of its
    // tasks is the one that fails.
    bed.standin.server().routes().failNext("dataset/call_kw", 1);
    ProjectTaskPage* page = open(milestone);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->failureView(), nullptr);
    EXPECT_TRUE(page->failureView()->isVisible());
    QTest::mouseClick(page->failureView()->retryButton(), Qt::LeftButton);
    // The failure view goes as soon as the retry is clicked, before the new answer is there.
    EXPECT_EQ(page->failureView(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return names(page->tab(ProjectTaskPage::allTab)) == QStringList{"Count households"}; }));
}

TEST_F(TaskBoard, ALateReadOfAnotherMilestoneOrAnOlderReadNeverReplacesWhatIsShown)
{
    const ProjectMilestone first = openMilestone({{.name = "First milestone's task"}});
    const ProjectMilestone second = bed.addMilestone("Writing", false);
    bed.seedTasks(second.id, {{.name = "Second milestone's task"}});
    auto gate = std::make_shared<standin::ReplyGate>();
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/dataset/call_kw"), standin::Delivery::heldBy(gate));
    // Opened through the bed and not the fixture's open, which would wait for tasks that the gate
    // is holding back.
    ProjectTaskPage* held = bed.openBoard(window, first);
    ASSERT_TRUE(window.showReady());
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(waitUntil([&] { return gate->waiting() == 1; }));

    bed.back();
    ProjectTaskPage* page = bed.openAnotherBoard(second);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(bed.waitForBoard(page));
    // Recording starts once the second board has its tasks, so the first success counted is the
    // late answer for the first milestone.
    test::StateRecorder<ProjectState> states(*bed.projects);
    gate->open();
    // The bloc still announces the late answer, and the page has to ignore it. Waiting for that
    // state shows that the answer did arrive, without which the next check would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return states.count<ProjectGetTasksSuccess>() == 1; }));
    EXPECT_EQ(names(page->tab(ProjectTaskPage::allTab)), QStringList{"Second milestone's task"});

    // Two reads of the same milestone: the older answers last and is not taken.
    auto older = std::make_shared<standin::ReplyGate>();
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/dataset/call_kw"), standin::Delivery::heldBy(older));
    page->fetchAllTasks(true);
    // The older read must have taken the held delivery before the newer one is sent, or the two
    // could change places.
    ASSERT_TRUE(waitUntil([&] { return older->waiting() == 1; }));
    bed.seedTasks(second.id, {{.name = "Newer task"}});
    page->fetchAllTasks(true);
    ASSERT_TRUE(waitUntil([&] { return names(page->tab(ProjectTaskPage::allTab)) == QStringList{"Newer task"}; }));
    older->open();
    // Three successes in all: the first milestone's late answer, the newer read and then the older
    // one. With the third counted, the older answer has arrived and has not replaced "Newer task".
    ASSERT_TRUE(waitUntil([&] { return states.count<ProjectGetTasksSuccess>() == 3; }));
    EXPECT_EQ(names(page->tab(ProjectTaskPage::allTab)), QStringList{"Newer task"});
}

} // namespace
} // namespace velmora

namespace velmora {
namespace {

// Sets up its own bed and window because the fixture's window is fixed to the light theme.
TEST(TaskBoardDark, ACardsDescriptionIsWrittenInTheDarkThemesTextColour)
{
    test::ProjectTasksBed bed;
    test::ThemedWindow window(Brightness::dark);
    const ProjectMilestone milestone = bed.addMilestone("Night shift", false);
    bed.seedTasks(milestone.id, {{.name = "Count the lamps"}});
    ProjectTaskPage* page = bed.openBoard(window, milestone);
    ASSERT_TRUE(window.showReady());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(bed.waitForBoard(page));
    const VHtmlWidget* description = page->tab(ProjectTaskPage::allTab)->cards().front()->descriptionView();
    // The rich text is drawn with the palette's Text role, so that role must hold the theme's
    // onSurface colour for the description to match the rest of the card.
    EXPECT_EQ(description->palette().color(QPalette::Text), appTheme(page).colors.onSurface);
}

} // namespace
} // namespace velmora
