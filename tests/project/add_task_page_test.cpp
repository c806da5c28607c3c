// The add-task form as the board opens it, over the stand-in with the real ProjectBloc: when it may
// be sent, its sub-task rows, the deadline calendar, and what a creation sends, resets and keeps.

#include "core/common/modals/presenter_overlay.h"
#include "core/common/snackbars/flushbar_view.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/v_date_picker_dialog.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "features/project/presentation/widgets/project_tasks/deadline_field.h"
#include "features/project/presentation/widgets/project_tasks/p_tasks.h"

#include "in_time_zone.h"
#include "project_create_bed.h"
#include "project_tasks_bed.h"
#include "themed_window.h"

#include <QCalendarWidget>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ProjectTasksBed;
using test::waitUntil;

TEST(AddTaskRules, TheFormMaySendATitleADescriptionAndSubTasksThatSaySomething)
{
    // Title and description only have to be non-empty, so "   " passes, while a sub-task needs
    // something other than white space: " \t " blocks the form even beside a good row. Blanks
    // around real text do no harm.
    const struct {
        const char* what;
        QString title;
        QString description;
        QStringList subTasks;
        bool canSave;
    } cases[] = {
        {"all given", "Survey", "Ask households", {"Print forms"}, true},
        {"a title of blanks only", "   ", "Ask households", {"Print forms"}, true},
        {"a description of blanks only", "Survey", "  ", {"Print forms"}, true},
        {"no title", "", "Ask households", {"Print forms"}, false},
        {"no description", "Survey", "", {"Print forms"}, false},
        {"a sub-task of blanks only", "Survey", "Ask households", {"Print forms", " \t "}, false},
        {"an empty sub-task", "Survey", "Ask households", {""}, false},
        {"a sub-task with blanks around it", "Survey", "Ask households", {"  Print forms  "}, true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        EXPECT_EQ(ProjectAddTaskPage::canSave(entry.title, entry.description, entry.subTasks), entry.canSave);
    }
}

class AddTaskPage : public ::testing::Test {
protected:
    AddTaskPage()
    {
        window.column->setContentsMargins(0, 0, 0, 0);
        milestone = bed.addMilestone("Fieldwork", false);
        // Seeded before the board opens, so that the board has a known task which later checks can
        // tell from created ones.
        bed.seedTasks(milestone.id, {{.name = "Existing task"}});
    }

    // The board of the milestone, then the form its add button opens.
    void SetUp() override
    {
        // The order matters: the window is shown so that clicks can land, and the board is waited
        // for before its add button is used to reach the form. This is kept out of the constructor
        // because the ASSERT macros cannot be used there.
        board = bed.openBoard(window, milestone);
        ASSERT_TRUE(window.showReady());
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(bed.waitForBoard(board));
        QTest::mouseClick(board->addButton(), Qt::LeftButton);
        form = bed.settledOn<ProjectAddTaskPage>();
        ASSERT_NE(form, nullptr);
    }

    VDatePickerDialog* openPicker()
    {
        QTest::mouseClick(form->deadlineField(), Qt::LeftButton);
        VDatePickerDialog* dialog = nullptr;
        // Each round looks afresh at the overlay on top, as the dialog may not be there right
        // after the click. It is settled before it is handed to the caller, who clicks in it next.
        // The result is null when the wait runs out.
        waitUntil([&] {
            const auto open = PresenterOverlay::openOver(&window);
            dialog = open.isEmpty() ? nullptr : open.back()->findChild<VDatePickerDialog*>();
            if (dialog) {
                open.back()->settle();
            }
            return dialog != nullptr;
        });
        return dialog;
    }

    bool pickerClosed()
    {
        // Both ends are awaited, the overlay gone from the window and the form no longer picking,
        // so that the deadline is read after the choice is over.
        return waitUntil([&] { return PresenterOverlay::openOver(&window).isEmpty() && !form->isPicking(); });
    }

    void fill(const QString& title, const QString& description, const QStringList& subTasks)
    {
        test::retype(form->titleField()->editor(), title);
        test::retype(form->descriptionField()->editor(), description);
        // The form must have exactly one sub-task row when this is called: row 0 is typed into as
        // it stands, and the button is clicked for each further one. Two texts mean one click.
        for (int row = 0; row < subTasks.size(); ++row) {
            if (row > 0) {
                QTest::mouseClick(form->addSubTaskButton(), Qt::LeftButton);
            }
            test::retype(form->subTaskField(row)->editor(), subTasks[row]);
        }
    }

    QStringList toastTexts()
    {
        QStringList texts;
        for (FlushbarView* view : ToastStack::of(&window)->shown()) {
            texts << view->messageLabel()->text();
        }
        return texts;
    }

    QStringList boardNames()
    {
        QStringList names;
        for (const PTaskCard* card : board->tab(ProjectTaskPage::allTab)->cards()) {
            names << card->task().name;
        }
        // Sorted so that comparisons do not hang on the order of the cards.
        names.sort();
        return names;
    }

    // Declared first, so that the zone is set before the bed and the window are built and outlives
    // them both.
    test::InTimeZone zone{"Europe/Paris"};
    ProjectTasksBed bed;
    test::ThemedWindow window;
    ProjectMilestone milestone;
    // SetUp fills both pointers; the fixture does not delete what they point at.
    ProjectTaskPage* board = nullptr;
    ProjectAddTaskPage* form = nullptr;
};

TEST_F(AddTaskPage, SubTaskRowsCarryARemoveButtonOnTheLastAndRenumberAfterARemoval)
{
    EXPECT_EQ(test::accessibleName(form->subTaskField(0)->editor()), QStringLiteral("Sub-Task #1"));
    // A lone row offers no removal, so the form cannot fall to zero sub-tasks.
    EXPECT_EQ(form->removeButton(0), nullptr);
    QTest::mouseClick(form->addSubTaskButton(), Qt::LeftButton);
    QTest::mouseClick(form->addSubTaskButton(), Qt::LeftButton);
    ASSERT_EQ(form->subTaskTexts().size(), 3);
    EXPECT_EQ(form->removeButton(0), nullptr);
    EXPECT_EQ(form->removeButton(1), nullptr);
    ASSERT_NE(form->removeButton(2), nullptr);
    test::retype(form->subTaskField(0)->editor(), QStringLiteral("Print forms"));
    test::retype(form->subTaskField(1)->editor(), QStringLiteral("Hire drivers"));

    // Removes the blank third row. The two typed texts must survive, the numbering must stay 1 and
    // 2, and the button must move to row 1, now the last.
    QTest::mouseClick(form->removeButton(2), Qt::LeftButton);
    ASSERT_EQ(form->subTaskTexts(), (QStringList{"Print forms", "Hire drivers"}));
    EXPECT_EQ(test::accessibleName(form->subTaskField(0)->editor()), QStringLiteral("Sub-Task #1"));
    EXPECT_EQ(test::accessibleName(form->subTaskField(1)->editor()), QStringLiteral("Sub-Task #2"));
    EXPECT_EQ(form->subTaskField(1)->text(), QStringLiteral("Hire drivers"));
    // Asking for a row past the end gives null.
    EXPECT_EQ(form->subTaskField(2), nullptr);
    ASSERT_NE(form->removeButton(1), nullptr);
    EXPECT_EQ(form->removeButton(0), nullptr);
}

TEST_F(AddTaskPage, TheSaveButtonWaitsForATitleADescriptionAndEverySubTask)
{
    EXPECT_FALSE(form->saveButton()->isEnabled());
    // A title of blanks is enough here, as in canSave().
    fill(QStringLiteral("   "), QStringLiteral("Ask households"), {QStringLiteral("Print forms")});
    EXPECT_TRUE(form->saveButton()->isEnabled());
    // A new row makes the form unfit to send until it holds more than blanks.
    QTest::mouseClick(form->addSubTaskButton(), Qt::LeftButton);
    QTest::keyClicks(form->subTaskField(1)->editor(), QStringLiteral("   "));
    EXPECT_FALSE(form->saveButton()->isEnabled());
}

TEST_F(AddTaskPage, TheDeadlineCalendarRunsAYearFromTodayAndCancelKeepsTheDeadline)
{
    EXPECT_EQ(form->deadlineField()->label()->text(), QStringLiteral("Select Deadline"));
    VDatePickerDialog* dialog = openPicker();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->helpLabel()->text(), QStringLiteral("Select Task Deadline"));
    // Today is 1 January 2026 in this test, and the range ends on the same day a year later, 365
    // days on.
    EXPECT_EQ(dialog->calendar()->minimumDate(), QDate(2026, 1, 1));
    EXPECT_EQ(dialog->calendar()->maximumDate(), QDate(2027, 1, 1));
    // Cancelling before a first choice leaves the deadline unset, not set to a day the calendar
    // happens to show.
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(pickerClosed());
    EXPECT_FALSE(form->deadline().has_value());
    EXPECT_EQ(form->deadlineField()->label()->text(), QStringLiteral("Select Deadline"));

    dialog = openPicker();
    ASSERT_NE(dialog, nullptr);
    dialog->calendar()->setSelectedDate(QDate(2026, 3, 5));
    QTest::mouseClick(dialog->selectButton(), Qt::LeftButton);
    ASSERT_TRUE(pickerClosed());
    EXPECT_EQ(form->deadline(), QDate(2026, 3, 5));
    EXPECT_EQ(form->deadlineField()->label()->text(), QStringLiteral("March 5, 2026"));

    dialog = openPicker();
    ASSERT_NE(dialog, nullptr);
    // Reopening starts from the deadline already chosen. Moving to 1 April and cancelling must
    // leave 5 March.
    EXPECT_EQ(dialog->selectedDate(), QDate(2026, 3, 5));
    dialog->calendar()->setSelectedDate(QDate(2026, 4, 1));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(pickerClosed());
    EXPECT_EQ(form->deadline(), QDate(2026, 3, 5));
}

TEST_F(AddTaskPage, ACreationReachesTheServerResetsTheFormAndTheBoardListsTheTask)
{
    fill(QStringLiteral("Survey"), QStringLiteral("Ask households"), {QStringLiteral("  Print forms  "), QStringLiteral("Hire drivers")});
    QTest::mouseClick(form->highOption(), Qt::LeftButton);
    VDatePickerDialog* dialog = openPicker();
    ASSERT_NE(dialog, nullptr);
    dialog->calendar()->setSelectedDate(QDate(2026, 3, 5));
    QTest::mouseClick(dialog->selectButton(), Qt::LeftButton);
    ASSERT_TRUE(pickerClosed());

    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    // Checked straight after the click, with no wait: the form must lock before the answer
    // arrives, so that a second click cannot send the task twice.
    EXPECT_TRUE(form->isCreating());
    EXPECT_FALSE(form->saveButton()->isEnabled());
    EXPECT_FALSE(PresenterOverlay::openOver(&window).isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !form->isCreating() && PresenterOverlay::openOver(&window).isEmpty(); }));
    ASSERT_EQ(bed.createdTasks.size(), 1u);
    // Compared as a whole object, so a missing or extra field fails too. The title goes out as
    // both title and name, the high option as "1", the date as year-month-day, and the sub-tasks
    // with their blanks untrimmed.
    EXPECT_EQ(bed.createdTasks[0], (standin::Json{{"title", "Survey"},
                                                  {"description", "Ask households"},
                                                  {"date_deadline", "2026-03-05"},
                                                  {"priority", "1"},
                                                  {"sub_tasks", {"  Print forms  ", "Hire drivers"}},
                                                  {"milestone_id", milestone.id},
                                                  {"name", "Survey"}}));
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Task created successfully!")));
    EXPECT_EQ(form->titleField()->text(), QString());
    EXPECT_EQ(form->descriptionField()->text(), QString());
    EXPECT_EQ(form->deadlineField()->label()->text(), QStringLiteral("Select Deadline"));
    EXPECT_TRUE(form->lowOption()->isChecked());
    // One empty row is left, which is also what the next fill() has to start from.
    EXPECT_EQ(form->subTaskTexts(), QStringList{QString()});
    EXPECT_FALSE(form->saveButton()->isEnabled());
    EXPECT_EQ(bed.shown<ProjectAddTaskPage>(), form);
    // The board behind the form takes the new task up in its own time, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return boardNames() == (QStringList{"Existing task", "Survey"}); }));

    // Without a deadline the task goes without one.
    fill(QStringLiteral("Transport"), QStringLiteral("Find a car"), {QStringLiteral("Call the garage")});
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return bed.createdTasks.size() == 2 && !form->isCreating(); }));
    // The field is left out altogether, not sent as null, and the untouched priority goes out as
    // "0".
    EXPECT_FALSE(bed.createdTasks[1].contains("date_deadline"));
    EXPECT_EQ(bed.createdTasks[1].at("priority"), "0");
    EXPECT_TRUE(waitUntil([&] { return boardNames() == (QStringList{"Existing task", "Survey", "Transport"}); }));
    const PTaskCard* card = board->tab(ProjectTaskPage::allTab)->cardOf(bed.taskId("Transport"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->deadlineValue()->text(), QStringLiteral("-"));
}

TEST_F(AddTaskPage, ARefusedCreationKeepsEverythingTyped)
{
    // Two ways to be refused: the request fails, or it comes back with response code 200 and data
    // false. The second would pass for a success if the code alone were looked at.
    const struct {
        const char* refusal;
        std::function<void(ProjectTasksBed&)> refuse;
    } cases[] = {
        {"a server error", [](ProjectTasksBed& bed) { bed.standin.server().routes().failNext("project/task-create", 1); }},
        {"an answer of false",
         [](ProjectTasksBed& bed) {
             bed.recordRoute(QStringLiteral("project/task-create"),
                             {{"jsonrpc", "2.0"}, {"result", {{"responseCode", 200}, {"data", false}}}});
         }},
    };
    // Filled once, outside the loop: the second round sends what the first refusal left in the
    // form, so it depends on nothing being lost.
    fill(QStringLiteral("Survey"), QStringLiteral("Ask households"), {QStringLiteral("Print forms")});
    QTest::mouseClick(form->highOption(), Qt::LeftButton);
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.refusal);
        entry.refuse(bed);
        // Counted beforehand, since the first refusal's message may still be shown in the second
        // round; a higher count shows that a new one came.
        const auto toastsBefore = toastTexts().size();
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        ASSERT_TRUE(form->isCreating());
        ASSERT_TRUE(waitUntil([&] { return !form->isCreating() && PresenterOverlay::openOver(&window).isEmpty(); }));
        EXPECT_GT(toastTexts().size(), toastsBefore);
        EXPECT_FALSE(toastTexts().contains(QStringLiteral("Task created successfully!")));
        EXPECT_EQ(form->titleField()->text(), QStringLiteral("Survey"));
        EXPECT_EQ(form->descriptionField()->text(), QStringLiteral("Ask households"));
        EXPECT_TRUE(form->highOption()->isChecked());
        EXPECT_EQ(form->subTaskTexts(), QStringList{"Print forms"});
        EXPECT_TRUE(form->saveButton()->isEnabled());
    }
    // Neither refused task may appear on the board.
    EXPECT_EQ(boardNames(), QStringList{"Existing task"});
}

} // namespace
} // namespace velmora
