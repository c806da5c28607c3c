// A milestone's task board over an in-process stand-in: tasks in every state with a tick waiting for
// the server, an empty tab; and the add-task form, filled in, then with its deadline calendar open.

#include "page_shots.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_date_picker_dialog.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "features/project/presentation/widgets/project_tasks/deadline_field.h"
#include "features/project/presentation/widgets/project_tasks/p_tasks.h"

#include "async.h"
#include "http/reply_gate.h"
#include "project_create_bed.h"
#include "project_tasks_bed.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include <stdexcept>

namespace velmora::gallery {
namespace {

// Registers shots of a milestone's task board and its add-task form, one for each constant at the
// end, while static objects are set up. tasksShot wraps a drive function into a stage that makes a
// TasksBed, lets the drive seed tasks and work the widgets by clicks and typing, and hands the bed
// back so that the server behind the page outlives the drive. The board shot goes through
// openBoard, and the two form shots reach it through openForm; the empty-tab shot seeds its own
// milestone. A step that is not reached throws here, so a stage ends at once instead of leaving a
// half-built page.
void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("project tasks shot: ") + what);
    }
}

// The bed and the board; a tick held back is let go before the stand-in stops, and the bed lets its
// answer arrive.
struct TasksBed {
    test::ProjectTasksBed bed;
    // Null unless a shot holds an answer back; the board shot is the one that does.
    std::shared_ptr<standin::ReplyGate> held;
    // Points to the board opened in the window. The bed does not delete it, and it is null until a
    // shot has opened a board.
    ProjectTaskPage* board = nullptr;

    ~TasksBed()
    {
        if (held) {
            held->open();
        }
    }
};

using Seed = test::ProjectTasksBed::TaskSeed;

// Built on the first call and shared by later ones; it is const, so each stage seeds the same
// tasks. The board shot looks up "Prepare the village survey" and "Pilot with twelve households"
// by name, so a rename here must be made there too.
const std::vector<Seed>& fieldworkTasks()
{
    // The server lists the newest first: the survey, with its tick, at the top.
    static const std::vector<Seed> tasks{
        {.name = "Obtain ethics approval", .state = "03_approved", .priority = "1", .deadline = "2026-01-20",
         .subTasks = {{.name = "Submit the consent form", .state = "1_done"}}},
        {.name = "Train the enumerators", .state = "02_changes_requested", .deadline = "2026-02-24"},
        {.name = "Collect key papers", .state = "1_done", .deadline = "2025-12-12",
         .subTasks = {{.name = "Search the journals", .state = "1_done"}}},
        {.name = "Rent a survey vehicle", .state = "1_canceled"},
        {.name = "Prepare the village survey", .state = "01_in_progress", .priority = "1", .deadline = "2026-02-10",
         .subTasks = {{.name = "Draft the questionnaire", .state = "1_done"},
                      {.name = "Pilot with twelve households"},
                      {.name = "Translate the questionnaire into Swahili"}}},
    };
    return tasks;
}

// Fills in the bed it is given and returns the same one. The order matters: the tasks need the
// milestone's id, and they are seeded before the board opens so that its load finds them.
TasksBed& openBoard(TasksBed& bed, QWidget& window, int tab)
{
    const ProjectMilestone milestone = bed.bed.addMilestone("Fieldwork", false);
    bed.bed.seedTasks(milestone.id, fieldworkTasks());
    bed.board = bed.bed.openBoard(window, milestone, tab);
    // Checked before the wait, which is handed this pointer.
    require(bed.board != nullptr, "no board");
    require(bed.bed.waitForBoard(bed.board), "the tasks never came");
    return bed;
}

// The drive is copied into the stage, and each run of the stage makes a bed of its own, so a tick
// or a form filled in one theme does not carry over into the next. If the drive throws, the shared
// pointer destroys the bed, which also opens a held gate.
PageShot tasksShot(std::function<void(TasksBed&, QWidget&)> drive)
{
    return {.stage =
                [drive](QWidget& window) {
                    auto bed = std::make_shared<TasksBed>();
                    drive(*bed, window);
                    return bed;
                },
            .themes = {Brightness::light, Brightness::dark}};
}

// Gets to the form as a person does, through the board's add button, then fills in everything but
// the deadline. It returns the form so that the deadline shot can go on from the same state.
ProjectAddTaskPage* openForm(TasksBed& bed, QWidget& window)
{
    openBoard(bed, window, ProjectTaskPage::allTab);
    QTest::mouseClick(bed.board->addButton(), Qt::LeftButton);
    auto* form = bed.bed.settledOn<ProjectAddTaskPage>();
    require(form != nullptr, "no form");
    test::retype(form->titleField()->editor(), QStringLiteral("Map the sampled villages"));
    test::retype(form->descriptionField()->editor(),
                 QStringLiteral("Mark every sampled village on the county map, with the nearest mobile money agent."));
    test::retype(form->subTaskField(0)->editor(), QStringLiteral("Get the county map"));
    // Field 0 is there from the start, while field 1 is asked for only after this click, so the
    // click has to stay between the two.
    QTest::mouseClick(form->addSubTaskButton(), Qt::LeftButton);
    test::retype(form->subTaskField(1)->editor(), QStringLiteral("Mark the agents"));
    QTest::mouseClick(form->highOption(), Qt::LeftButton);
    // Takes the focus from the control used last, so that no field is pictured with a caret or a
    // focus ring.
    form->setFocus();
    return form;
}

const bool board = addPageShot(QStringLiteral("project_tasks"), QStringLiteral("board"),
                               tasksShot([](TasksBed& bed, QWidget& window) {
                                   openBoard(bed, window, ProjectTaskPage::allTab);
                                   // The gate is set up after the board has loaded and before the
                                   // click, so the tick is the request it catches.
                                   bed.held = std::make_shared<standin::ReplyGate>();
                                   bed.bed.standin.server().routes().deliverNext(QStringLiteral("/api/project/task-update"),
                                                                                 standin::Delivery::heldBy(bed.held));
                                   const qint64 pilot = bed.bed.taskId("Pilot with twelve households");
                                   PTaskCard* card = bed.board->tab(ProjectTaskPage::allTab)->cardOf(bed.bed.taskId("Prepare the village survey"));
                                   require(card != nullptr, "no survey card");
                                   QTest::mouseClick(card->subTaskBox(pilot), Qt::LeftButton);
                                   require(test::waitUntil([&] { return bed.held->waiting() == 1; }), "the tick never left");
                                   // The pointer ticked it: no focus ring on the box the disabled one handed the focus to.
                                   if (QWidget* focused = QApplication::focusWidget()) {
                                       focused->clearFocus();
                                   }
                                   VLoader* spinner = card->subTaskSpinner(pilot);
                                   require(spinner != nullptr, "no spinner");
                                   // Puts the spinner a third of the way through its cycle and
                                   // stops it there, so that each run draws the same arc. No
                                   // events are handled between the two calls, so the animation
                                   // cannot move on before it is paused.
                                   spinner->cycle().setCurrentTime(VLoader::kCycleMs / 3);
                                   spinner->cycle().pause();
                               }));

const bool emptyTab = addPageShot(QStringLiteral("project_tasks"), QStringLiteral("empty_tab"),
                                  tasksShot([](TasksBed& bed, QWidget& window) {
                                      const ProjectMilestone milestone = bed.bed.addMilestone("Writing", false);
                                      // The task names no state, so it keeps the seed's default,
                                      // which the completed tab must not list for this shot to
                                      // work.
                                      bed.bed.seedTasks(milestone.id, {{.name = "Outline the chapters", .deadline = "2026-03-05"}});
                                      bed.board = bed.bed.openBoard(window, milestone, ProjectTaskPage::completedTab);
                                      require(bed.board != nullptr, "no board");
                                      require(bed.bed.waitForBoard(bed.board), "the tasks never came");
                                      // Asked only once the tasks have come: an empty tab before
                                      // that would not show that the task had been left out.
                                      require(bed.board->tab(ProjectTaskPage::completedTab)->showsEmptyView(), "no empty view");
                                  }));

const bool form = addPageShot(QStringLiteral("project_tasks"), QStringLiteral("form"),
                              tasksShot([](TasksBed& bed, QWidget& window) { openForm(bed, window); }));

const bool deadline = addPageShot(QStringLiteral("project_tasks"), QStringLiteral("deadline_dialog"),
                                  tasksShot([](TasksBed& bed, QWidget& window) {
                                      ProjectAddTaskPage* page = openForm(bed, window);
                                      QTest::mouseClick(page->deadlineField(), Qt::LeftButton);
                                      VDatePickerDialog* dialog = nullptr;
                                      // Each poll looks again at the last overlay open over the
                                      // window and sets `dialog` through the captured reference.
                                      // The pointer is therefore filled in by the time the wait
                                      // succeeds, and stays null while no overlay holds a
                                      // calendar.
                                      require(test::waitUntil([&] {
                                                  const auto open = PresenterOverlay::openOver(&window);
                                                  dialog = open.isEmpty() ? nullptr : open.back()->findChild<VDatePickerDialog*>();
                                                  if (dialog) {
                                                      open.back()->settle();
                                                  }
                                                  return dialog != nullptr;
                                              }),
                                              "no calendar");
                                      // A fixed date, so that the day marked as selected does not
                                      // depend on when the shot is taken.
                                      dialog->calendar()->setSelectedDate(QDate(2026, 1, 15));
                                  }));

} // namespace
} // namespace velmora::gallery
