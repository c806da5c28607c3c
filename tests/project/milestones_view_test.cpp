// The milestones tab over the stand-in with the real ProjectBloc: which step opens, what each step
// says, where its links go, and the completion with its confirmation, wait dialog and answers.

#include "features/project/presentation/widgets/project_milestone/milestone_rules.h"
#include "features/project/presentation/widgets/project_milestone/milestone_step.h"
#include "features/project/presentation/widgets/project_milestone/p_milestones.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_text_button.h"
#include "core/theme/theme_controller.h"

#include "accounts/demo_accounts.h"
#include "in_time_zone.h"
#include "project_screen_bed.h"
#include "themed_window.h"

#include <QDateTime>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Every milestone gets the same two dates and no exceeded deadline; tests that are about dates or
// deadlines overwrite those fields on the result.
ProjectMilestone milestone(qint64 id, const char* name, bool reached, qint64 ongoing = 0)
{
    return {.id = id,
            .name = QString::fromUtf8(name),
            .startDate = QStringLiteral("2025-11-03"),
            .endDate = QStringLiteral("2026-02-27"),
            .isReached = reached,
            .ongoingTaskCount = ongoing};
}

// Holds the pinned time zone, the screen bed and the window that the tests share, with helpers to
// open the tab, find dialogs and answer the confirmation. Each test gets a new set.
class MilestonesView : public ::testing::Test {
protected:
    MilestonesView() { window.column->setContentsMargins(0, 0, 0, 0); }

    // Shows the window first and then puts the tab into it. It can be called again within one
    // test, as the confirmation test does for each of its cases. The result may be null, so tests
    // assert on it before use.
    PMilestones* open(std::vector<ProjectMilestone> milestones)
    {
        EXPECT_TRUE(window.showReady());
        return bed.openMilestones(window, std::move(milestones));
    }

    // The overlay whose content has that name; null when none is open.
    QWidget* presented(const QString& objectName)
    {
        for (PresenterOverlay* overlay : PresenterOverlay::openOver(&window)) {
            // Each overlay is settled before it is searched, so the content handed back can be
            // clicked straight away.
            overlay->settle();
            if (auto* content = overlay->findChild<QWidget*>(objectName)) {
                return content;
            }
        }
        return nullptr;
    }

    // Mark as Complete on the expanded step, then the confirmation's answer.
    void confirmCompletion(PMilestones* view)
    {
        // The expanded step must still be open: a reached step has no such button, and the click
        // would be given a null widget.
        QTest::mouseClick(view->step(view->currentStep())->markCompleteButton(), Qt::LeftButton);
        // A failed ASSERT leaves this helper but not the test that called it. The caller then goes
        // on and fails at its own wait for the outcome.
        ASSERT_TRUE(waitUntil([&] { return presented(QStringLiteral("completeMilestoneConfirmation")) != nullptr; }));
        QTest::mouseClick(presented(QStringLiteral("confirmCompletion")), Qt::LeftButton);
    }

    std::vector<ProjectMilestone> serverList()
    {
        std::vector<ProjectMilestone> list;
        for (const standin::Json& record : bed.serverMilestones()) {
            list.push_back(milestone(record.at("id").get<qint64>(), record.at("name").get<std::string>().c_str(),
                                     record.at("is_reached").get<bool>()));
        }
        return list;
    }

    // Declared first, so the zone is set before the bed and the window are built and is given back
    // after both are gone. The window is declared last and so is destroyed before the bed its
    // widgets work with.
    InTimeZone zone{"UTC"};
    ProjectScreenBed bed;
    ThemedWindow window;
};

TEST(MilestoneStepRule, OpensOnTheFirstOpenStepOrMovesPastItAfterACompletion)
{
    const auto reached = [](bool r) { return ProjectMilestone{.isReached = r}; };
    struct Case {
        std::vector<ProjectMilestone> list;
        bool afterCompletion;
        int step;
    };
    // After a completion the list is still the one from before it. The rule takes the first open
    // step and moves one on: three open steps give 0 + 1 = 1. Where that runs past the end, as
    // with an open step 1 in a list of two, the answer is 0. Without a completion it is the first
    // open step itself, or 0 when there is none.
    const Case cases[] = {
        {{reached(true), reached(false), reached(false)}, false, 1},
        {{reached(true), reached(true)}, false, 0},
        {{}, false, 0},
        {{reached(true), reached(false)}, true, 0}, // the last open one completed: back to the first
        {{reached(false), reached(false), reached(false)}, true, 1},
        {{reached(true), reached(true)}, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(milestoneStep(c.list, c.afterCompletion), c.step) << c.list.size() << " " << c.afterCompletion;
    }
}

TEST(MilestoneDays, CountWholeDaysTowardZero)
{
    // Both the midnight below and the texts made from it are in local time, so the zone is pinned
    // to keep the results the same on any machine.
    InTimeZone zone("UTC");
    const qint64 now = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
    // Writes the moment so many hours from `now` as text, the form in which `daysUntil` gets its
    // dates.
    const auto at = [&](qint64 hours) {
        return QDateTime::fromMSecsSinceEpoch(now + hours * 3600 * 1000).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    EXPECT_EQ(daysUntil(at(12), now), 0);
    EXPECT_EQ(daysUntil(at(25), now), 1);
    // Thirty hours back is -1.25 days. Cutting toward zero gives -1, where rounding down would
    // give -2.
    EXPECT_EQ(daysUntil(at(-30), now), -1);
    EXPECT_EQ(daysUntil(QStringLiteral("2026-01-03"), now), 2) << "a plain date is its midnight";
    // An empty text and one that is no date give no value rather than 0, so a caller can tell
    // "unknown" from "due today".
    EXPECT_EQ(daysUntil(QString(), now), std::nullopt);
    EXPECT_EQ(daysUntil(QStringLiteral("false"), now), std::nullopt);
    EXPECT_EQ(milestoneDateText(QStringLiteral("2025-03-05"), QLocale(QLocale::English)), QStringLiteral("05 Mar 2025"));
    EXPECT_EQ(milestoneDateText(QString(), QLocale(QLocale::English)), QStringLiteral("-"));
}

TEST_F(MilestonesView, ReachedThenOpenStepsExpandTheFirstOpenOne)
{
    // The first open milestone is at index 1, between a reached one and another open one, so
    // opening on the first or the last step would be noticed.
    PMilestones* view = open({milestone(1, "Review", true), milestone(2, "Fieldwork", false, 2), milestone(3, "Writing", false)});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->currentStep(), 1);
    EXPECT_FALSE(view->step(0)->content()->isVisible());
    EXPECT_TRUE(view->step(1)->content()->isVisible());
    EXPECT_FALSE(view->step(2)->content()->isVisible());
    EXPECT_EQ(view->step(0)->status()->text(), QStringLiteral("Completed"));
    EXPECT_NE(view->step(1)->seeOngoingButton(), nullptr);
    EXPECT_NE(view->step(1)->markCompleteButton(), nullptr);

    // Opening one step closes the one that was open; the checks below look at both.
    QTest::mouseClick(view->step(2)->header(), Qt::LeftButton);
    EXPECT_EQ(view->currentStep(), 2);
    EXPECT_TRUE(view->step(2)->content()->isVisible());
    EXPECT_FALSE(view->step(1)->content()->isVisible());
    view->step(0)->header()->setFocus(Qt::TabFocusReason);
    // The header also has to answer to the keyboard, and a reached step can be opened like an open
    // one.
    QTest::keyClick(view->step(0)->header(), Qt::Key_Return);
    EXPECT_EQ(view->currentStep(), 0);
}

TEST_F(MilestonesView, WhenEveryStepIsReachedTheFirstOpensWithNothingToComplete)
{
    // Both milestones still carry ongoing tasks, which shows that being reached is enough to
    // remove the two buttons, whatever the count says.
    PMilestones* view = open({milestone(1, "Review", true, 3), milestone(2, "Fieldwork", true, 1)});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->currentStep(), 0);
    for (int index = 0; index < view->stepCount(); ++index) {
        EXPECT_EQ(view->step(index)->status()->text(), QStringLiteral("Completed"));
        EXPECT_EQ(view->step(index)->markCompleteButton(), nullptr);
        EXPECT_EQ(view->step(index)->seeOngoingButton(), nullptr);
    }
    EXPECT_TRUE(view->step(0)->seeAllButton()->isVisible());
}

TEST_F(MilestonesView, AnEmptyListShowsNoStep)
{
    PMilestones* view = open({});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->stepCount(), 0);
    // `currentStep()` is 0 here too, so it is a usable index only when `stepCount()` is above
    // zero.
    EXPECT_EQ(view->currentStep(), 0);
}

TEST_F(MilestonesView, StatusesCountDaysFromTheClockAndOverdueIsInTheErrorColour)
{
    // Dates are counted from the bed's clock and not the machine's, so the days in the statuses do
    // not depend on when the test runs.
    const auto in = [&](qint64 hours) {
        return QDateTime::fromMSecsSinceEpoch(bed.clock->currentMillis() + hours * 3600 * 1000)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    ProjectMilestone soon = milestone(1, "Soon", false);
    soon.endDate = in(12);
    ProjectMilestone tomorrow = milestone(2, "Tomorrow", false);
    tomorrow.endDate = in(25);
    ProjectMilestone late = milestone(3, "Late", false);
    // Thirty hours past its end, but without the exceeded flag. It reads "Due in -1 days" in the
    // normal colour, because "Overdue" follows the flag and not the date.
    late.endDate = in(-30);
    ProjectMilestone overdue = milestone(4, "Overdue", false);
    overdue.isDeadlineExceeded = true;
    ProjectMilestone reachedLate = milestone(5, "Reached late", true);
    // Reached and past its deadline at once: the text says "Completed", but the error colour
    // stays.
    reachedLate.isDeadlineExceeded = true;
    ProjectMilestone undated = milestone(6, "Undated", false);
    undated.startDate.clear();
    undated.endDate.clear();
    PMilestones* view = open({soon, tomorrow, late, overdue, reachedLate, undated});
    ASSERT_NE(view, nullptr);

    const QColor error = appTheme(view).components.errorText;
    struct Row {
        int step;
        QString status;
        bool inError;
    };
    const Row rows[] = {
        {0, QStringLiteral("Due in 0 days"), false}, {1, QStringLiteral("Due in 1 days"), false},
        {2, QStringLiteral("Due in -1 days"), false}, {3, QStringLiteral("Overdue"), true},
        {4, QStringLiteral("Completed"), true},      {5, QString(), false},
    };
    for (const Row& row : rows) {
        VLabel* status = view->step(row.step)->status();
        EXPECT_EQ(status->text(), row.status) << row.step;
        // The comparison itself is compared with the expected flag, so a row fails both when the
        // error colour is missing and when it is there without cause.
        EXPECT_EQ(status->palette().color(QPalette::WindowText) == error, row.inError) << row.step;
    }
    EXPECT_FALSE(view->step(5)->status()->isVisible()) << "no date, no due status";
    view->expand(5);
    QStringList dates;
    for (VLabel* label : view->step(5)->content()->findChildren<VLabel*>()) {
        dates << label->text();
    }
    // Start and end date each fall back to a dash, hence two of them.
    EXPECT_EQ(dates.count(QStringLiteral("-")), 2) << dates.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(MilestonesView, TheConfirmationAsksByTheOngoingCount)
{
    struct Case {
        qint64 ongoing;
        QString question;
        bool offersOngoing;
    };
    // The ongoing count decides two things together: with 0 there is a plain question and no link
    // to ongoing tasks, with 3 the question warns that those tasks will be completed too and the
    // link is there.
    const Case cases[] = {
        {0, QStringLiteral("Are you sure you want to mark this milestone as complete?"), false},
        {3, QStringLiteral("This will mark all ongoing tasks as complete. Are you sure?"), true},
    };
    for (const Case& c : cases) {
        PMilestones* view = open({milestone(1, "Fieldwork", false, c.ongoing)});
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->step(0)->seeOngoingButton() != nullptr, c.offersOngoing);
        QTest::mouseClick(view->step(0)->markCompleteButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return presented(QStringLiteral("confirmationMessage")) != nullptr; }));
        EXPECT_EQ(static_cast<VLabel*>(presented(QStringLiteral("confirmationMessage")))->text(), c.question);
        QTest::mouseClick(presented(QStringLiteral("cancelCompletion")), Qt::LeftButton);
        // Waits for the dialog to go before the next case opens its list in the same window;
        // otherwise the old confirmation could be found in place of the new one.
        ASSERT_TRUE(waitUntil([&] { return PresenterOverlay::openOver(&window).isEmpty(); }));
        // The bloc is still in its first state, so cancelling has not set off any completion.
        EXPECT_NE(dynamic_cast<const ProjectInitial*>(bed.projects->state().get()), nullptr) << "Cancel sends nothing";
    }
}

TEST_F(MilestonesView, BothLinksOpenTheBoardOfTheMilestoneOnTheirTab)
{
    // Two ongoing tasks are needed here, since a milestone without any has no link to them.
    PMilestones* view = open({milestone(7, "Fieldwork", false, 2)});
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->step(0)->seeOngoingButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return bed.tasksPushed.size() == 1; }));
    // The first board is taken off again, and the tab must be back on the screen before its second
    // link can be clicked.
    bed.router()->pop();
    ASSERT_NE(bed.settledOn<PMilestones>(), nullptr);
    QTest::mouseClick(view->step(0)->seeAllButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return bed.tasksPushed.size() == 2; }));
    // The ongoing link opens the board on tab 1, the link to all tasks on tab 0; both hand over
    // the milestone they were clicked on.
    EXPECT_EQ(bed.tasksPushed[0].currentIndex, 1);
    EXPECT_EQ(bed.tasksPushed[1].currentIndex, 0);
    for (const TasksArguments& pushed : bed.tasksPushed) {
        EXPECT_EQ(pushed.milestone.id, 7);
        EXPECT_EQ(pushed.milestone.name, QStringLiteral("Fieldwork"));
    }
}

TEST_F(MilestonesView, ACompletionAtTheServerMovesOnRefreshesAndSaysSo)
{
    bed.signIn(standin::verifiedDemoAccount());
    std::vector<ProjectMilestone> list = serverList();
    // The checks below index into this list and the server's, so a different number of demo
    // milestones stops the test here.
    ASSERT_EQ(list.size(), 3u);
    PMilestones* view = open(list);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->currentStep(), 1);

    bool waitedInTheDialog = false;
    // The loading state passes quickly, so the dialog is looked for at the moment the state
    // arrives and not afterwards. Qt calls slots in the order they were connected, and this one is
    // connected after the view was opened. With `view` as context the connection ends with it.
    QObject::connect(bed.projects.get(), &StateNotifier::stateChanged, view, [&](const AnyStatePtr& state) {
        if (dynamic_cast<const ProjectMilestoneCompleteLoading*>(state.get())) {
            waitedInTheDialog = presented(QStringLiteral("loadingDialog")) != nullptr;
        }
    });
    confirmCompletion(view);
    // The refresh is the signal that the completion has been handled; the dialog, step, toast and
    // server record are read after it.
    ASSERT_TRUE(waitUntil([&] { return bed.refreshes == 1; }));
    EXPECT_TRUE(waitedInTheDialog);
    EXPECT_TRUE(PresenterOverlay::openOver(&window).isEmpty());
    EXPECT_EQ(view->currentStep(), 2);
    ASSERT_EQ(bed.notices->shown.size(), 1);
    EXPECT_EQ(bed.notices->shown[0].toast.message, QStringLiteral("Milestone marked as complete!"));
    EXPECT_EQ(bed.notices->shown[0].toast.type, FlushBarType::success);
    EXPECT_TRUE(bed.serverMilestones()[1].at("is_reached").get<bool>());
}

TEST_F(MilestonesView, CompletingTheLastOfThreeOpenStepsExpandsTheSecond)
{
    bed.signIn(standin::verifiedDemoAccount());
    // Three open steps on the screen; the third stands for the server's first open milestone,
    // which the server completes.
    const qint64 completable = serverList()[1].id;
    PMilestones* view = open({milestone(91, "A", false), milestone(92, "B", false), milestone(completable, "C", false)});
    ASSERT_NE(view, nullptr);
    // Expands the third step by hand, since the tab opens on the first one and `confirmCompletion`
    // acts on whichever step is expanded.
    view->expand(2);
    confirmCompletion(view);
    ASSERT_TRUE(waitUntil([&] { return bed.refreshes == 1; }));
    // The next step is counted from the first open one in the list, 0 + 1 = 1, and not from the
    // completed step at index 2.
    EXPECT_EQ(view->currentStep(), 1);
}

TEST_F(MilestonesView, ARefusedCompletionClosesTheWaitWithAnErrorToastAndNoReload)
{
    bed.signIn(standin::verifiedDemoAccount());
    std::vector<ProjectMilestone> list = serverList();
    PMilestones* view = open(list);
    ASSERT_NE(view, nullptr);
    // The last milestone cannot be completed while the one before it is open: the server says false.
    view->expand(2);
    confirmCompletion(view);
    // The error toast is read from the window, while the success notice of a completion is
    // recorded in the bed's notices, which must stay empty here.
    ASSERT_TRUE(waitUntil([&] { return toastMessages(window).contains(QStringLiteral("Could not mark the milestone as complete.")); }));
    EXPECT_TRUE(waitUntil([&] { return PresenterOverlay::openOver(&window).isEmpty(); }));
    EXPECT_EQ(view->currentStep(), 2);
    // A refusal leaves the project as it was: no refresh, the same step expanded and the server's
    // record still open.
    EXPECT_EQ(bed.refreshes, 0);
    EXPECT_TRUE(bed.notices->shown.isEmpty());
    EXPECT_FALSE(bed.serverMilestones()[2].at("is_reached").get<bool>());
}

TEST_F(MilestonesView, MarkAsCompleteWaitsWhileTheProjectIsReadAgain)
{
    bed.signIn(standin::verifiedDemoAccount());
    PMilestones* view = open(serverList());
    ASSERT_NE(view, nullptr);
    VTextButton* mark = view->step(1)->markCompleteButton();
    ASSERT_TRUE(mark->isEnabled());
    const qint64 partner = bed.users->stateAs<AppUserSignedIn>()->user.partner->id;
    bed.projects->add(std::make_shared<const ProjectGet>(partner, true));
    // Checked right after the event is added, with no wait between, so the button has to be
    // disabled at once and not on a later turn of the event loop.
    EXPECT_FALSE(mark->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return dynamic_cast<const ProjectGetSuccess*>(bed.projects->state().get()) != nullptr; }));
    // The same pointer is used before, during and after the reading, so the view must keep this
    // button and not build a new one when the project arrives.
    EXPECT_TRUE(mark->isEnabled());
}

TEST_F(MilestonesView, AReloadedListKeepsTheExpandedStep)
{
    PMilestones* view = open({milestone(1, "Review", true), milestone(2, "Fieldwork", false), milestone(3, "Writing", false)});
    ASSERT_NE(view, nullptr);
    view->expand(2);
    // In the new list the first milestone is open again, so choosing a step afresh would give 0.
    // Staying on 2 shows that a reload keeps the reader's choice.
    view->setMilestones({milestone(1, "Review", false), milestone(2, "Fieldwork", false), milestone(3, "Writing", false)});
    EXPECT_EQ(view->currentStep(), 2);
    EXPECT_TRUE(view->step(2)->content()->isVisible());
}

} // namespace
} // namespace velmora::test
