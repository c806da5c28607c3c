/*
 * Keeps one milestone's tasks in tasks_ and shows them in a stack of three views: loader, failure
 * and board. Requests leave as events on the shared project bloc, and their answers come back
 * through bindings keyed by the event's operation id. The handlers change tasks_, pending_,
 * failure_ and isLoading_, then call render(), which derives the visible view and the lists from
 * those four, so a change to any of them needs a render() after it. A tick on a sub-task alters
 * tasks_ first and is settled later by its own answer.
 */
#include "features/project/presentation/pages/project_task_page.h"

#include "features/project/domain/task_board.h"
#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/bloc/project_bloc.h"
#include "features/project/presentation/pages/project_add_task_page.h"
#include "features/project/presentation/widgets/project_tasks/p_tasks.h"

#include "core/common/builders/v_builders.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/layout/v_layout.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_fullscreen_loader.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_tab_bar.h"
#include "core/common/widgets/v_try_again.h"
#include "core/error/failure_text.h"
#include "core/responsive/responsive_constraint.h"
#include "core/route/app_router.h"
#include "core/route/router_provider.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include "core/common/widgets/v_label.h"

#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// Less than half of kAddButtonSize (56 / 2 = 28), so the face is a rounded square and not a
// circle.
constexpr qreal kAddFaceRadius = 20;
constexpr qreal kAddIconSize = 22;

// Only the milestone's own top-level tasks; each comes with its sub-tasks.
Json boardDomain(qint64 milestoneId)
{
    // For milestone 7 this gives [["parent_id","=",false],["milestone_id","=",7]], where false
    // stands for having no parent.
    return Json::array({Json::array({"parent_id", "=", false}), Json::array({"milestone_id", "=", milestoneId})});
}

} // namespace

// Members are initialised in the order the header declares them, so dependencies_ is already
// filled when tryAgain_ takes the connectivity cubit from it. The two parameters are moved from
// here; the body has to read dependencies_ and milestone_ instead.
ProjectTaskPage::ProjectTaskPage(Dependencies dependencies, ProjectMilestone milestone, int currentIndex, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies)), milestone_(std::move(milestone)), modes_(new QStackedWidget),
      loader_(new VFullscreenLoader({.message = l10n(this).project().projectTasksLoading()})), tryAgain_(new VTryAgain({.onRetry = [this] { retry(); }}, *dependencies_.connectivity)),
      tabBar_(new VTabBar)
{
    const bool open = !milestone_.isReached;
    const auto onSubTaskChanged = [this](qint64 subTaskId, bool closed) { updateSubTaskState(subTaskId, closed); };
    auto* views = new QStackedWidget;
    // An open milestone runs through 0, 1 and 2; a reached one stops after 0 and gets the All tab
    // alone. The tab bar, tabs_ and views are filled in step, so one index means the same tab in
    // all three.
    for (int tab = allTab; tab <= (open ? completedTab : allTab); ++tab) {
        tabBar_->addTab(QString());
        tabs_.push_back(new PTasks(!open, onSubTaskChanged));
        views->addWidget(tabs_.back());
    }
    connect(tabBar_, &QTabBar::currentChanged, views, &QStackedWidget::setCurrentIndex);
    // Set after the connection above so that the views follow the bar. The clamp covers a caller
    // asking for a tab that is not there: 2 on a reached milestone becomes 0, and -1 becomes 0 as
    // well.
    tabBar_->setCurrentIndex(std::clamp(currentIndex, 0, tabBar_->count() - 1));

    auto* board = new QWidget;
    auto* column = new QVBoxLayout(board);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new ResponsiveConstraint(tabBar_, tokens::contentWide, board);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(bar, 0, Qt::AlignHCenter);
    column->addWidget(views, 1);

    // The order counts: render() reaches the board by its index, 2, so a view added before it
    // would shift that number.
    modes_->addWidget(loader_);
    modes_->addWidget(tryAgain_);
    modes_->addWidget(board);

    VLayoutOptions options;
    options.title = &ProjectTexts::projectTasksTitle;
    options.connectivity = dependencies_.connectivity;
    options.bodyPaddingOff = true;
    options.alignment = {};
    if (open) {
        addButton_ = buildAddButton();
        options.floatingActionButton = addButton_;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VLayout(modes_, std::move(options)));

    // The tabs were added with empty texts and get their labels here. The labels stand in the
    // order of the Tab enum, and a reached milestone uses just the first of them.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        const ProjectTexts& project = texts.project();
        const QString labels[] = {project.projectTasksAll(), project.projectTasksOngoing(), project.projectTasksCompleted()};
        for (int tab = 0; tab < tabBar_->count(); ++tab) {
            tabBar_->setTabText(tab, labels[tab]);
        }
        tabBar_->setAccessibleName(project.projectTasksTitle());
        loader_->messageLabel()->setText(project.projectTasksLoading());
        if (addButton_) {
            addButton_->setAccessibleName(project.projectAddTaskTitle());
            addButton_->setToolTip(project.projectAddTaskTitle());
        }
        // The failure itself is kept, not only its text, so the message can be worded again in the
        // new language.
        if (failure_) {
            tryAgain_->setMessage(failureText(*failure_, texts));
        }
    });
    // isLoading_ starts true, so this puts the loader up before the read is asked for.
    render();
    fetchAllTasks();
}

ProjectTaskPage::~ProjectTaskPage() = default;

QWidget* ProjectTaskPage::buildAddButton()
{
    // The floating button draws the shadow around the face.
    auto* face = new VSurface({.fill = ThemeColor(&ColorScheme::primary), .radius = kAddFaceRadius});
    face->setFixedSize(int(kAddButtonSize), int(kAddButtonSize));
    auto* faceLayout = new QVBoxLayout(face);
    faceLayout->setContentsMargins(int(tokens::spaceSm), int(tokens::spaceSm), int(tokens::spaceSm), int(tokens::spaceSm));
    faceLayout->addWidget(new VIcon(QStringLiteral("add"), kAddIconSize, ThemeColor(&ColorScheme::onPrimary)), 0, Qt::AlignCenter);
    auto* button = buildFloatingButton(face, [this] { openAddTask(); }, kAddButtonSize, this);
    button->setObjectName(QStringLiteral("addTaskButton"));
    return button;
}

// The cast to an unsigned type lets one comparison cover both ends. On a reached milestone tabs_
// has one entry, so ongoingTab gives null because 1 < 1 is false.
PTasks* ProjectTaskPage::tab(Tab tab) const
{
    return std::size_t(tab) < tabs_.size() ? tabs_[std::size_t(tab)] : nullptr;
}

VTryAgain* ProjectTaskPage::failureView() const
{
    return modes_->currentWidget() == tryAgain_ ? tryAgain_ : nullptr;
}

// Leaves isLoading_ alone: the loader belongs to the first read, and later ones run behind
// whatever is on show.
void ProjectTaskPage::fetchAllTasks(bool forceRemote)
{
    const auto event = std::make_shared<const ProjectGetTasks>(milestone_.id, boardDomain(milestone_.id), 0, 0, forceRemote);
    // Only the latest read is heard: an older one answered later never replaces it.
    tasksAnswers_ = dependencies_.projects->bindOwn(
        this, event->operationId(), [this](const std::shared_ptr<const ProjectState>& state) { onTasksAnswer(*state); });
    // Added only once the answer is bound, so that even an immediate answer finds its listener.
    dependencies_.projects->add(event);
}

// Takes the two outcomes of a task read, and only for this milestone; any other state changes
// nothing.
void ProjectTaskPage::onTasksAnswer(const ProjectState& state)
{
    if (const auto* loaded = dynamic_cast<const ProjectGetTasksSuccess*>(&state)) {
        if (loaded->milestoneId != milestone_.id) {
            return;
        }
        isLoading_ = false;
        failure_.reset();
        // Replaces the whole list, including ticks still waiting for their answer. pending_ is not
        // cleared, so those answers have to look their sub-task up again in the new list.
        tasks_ = loaded->tasks;
        render();
    } else if (const auto* failed = dynamic_cast<const ProjectGetTasksFailure*>(&state)) {
        if (failed->milestoneId != milestone_.id) {
            return;
        }
        isLoading_ = false;
        // tasks_ keeps its old content here, which is what retry() puts back on show.
        failure_ = failed->failure;
        tryAgain_->setMessage(failureText(failed->failure, l10n(this)));
        render();
    }
}

void ProjectTaskPage::retry()
{
    // The board with the tasks as they were stands while the read runs again.
    failure_.reset();
    // After a failed first read this board is empty, as tasks_ has never been filled.
    render();
    fetchAllTasks();
}

void ProjectTaskPage::updateSubTaskState(qint64 subTaskId, bool closed)
{
    // The order of the tests matters: setSubTaskClosed changes tasks_, so it may run only when the
    // milestone is open and no earlier change of the same sub-task is waiting. When it returns
    // false, nothing is sent.
    if (milestone_.isReached || pending_.contains(subTaskId) || !task_board::setSubTaskClosed(tasks_, subTaskId, closed)) {
        return;
    }
    pending_.insert(subTaskId);
    const auto event = std::make_shared<const ProjectTaskUpdate>(subTaskId, task_board::subTaskChange(closed));
    const OperationId request = event->operationId();
    // One binding per request, so ticks on different sub-tasks can wait side by side; a single
    // member like tasksAnswers_ would hold only the latest.
    updateAnswers_[request] = dependencies_.projects->bindOwn(
        this, request, [this, request, subTaskId](const std::shared_ptr<const ProjectState>& state) {
            onUpdateAnswer(request, subTaskId, *state);
        });
    // Shows the tick, and the sub-task as pending, before the server is asked.
    render();
    dependencies_.projects->add(event);
}

void ProjectTaskPage::onUpdateAnswer(OperationId request, qint64 subTaskId, const ProjectState& state)
{
    if (dynamic_cast<const ProjectTaskUpdateSuccess*>(&state)) {
        updateAnswers_.erase(request);
        processTaskSuccess(subTaskId);
    } else if (const auto* failed = dynamic_cast<const ProjectTaskUpdateFailure*>(&state)) {
        // Copied before the erase, which drops the binding this answer came through. Both ids
        // arrive by value, so nothing after the erase depends on the state or on the callback's
        // captures.
        const Failure failure = failed->failure;
        updateAnswers_.erase(request);
        processTaskFailure(subTaskId, failure);
    }
}

void ProjectTaskPage::processTaskSuccess(qint64 subTaskId)
{
    pending_.erase(subTaskId);
    ProjectTask* parent = task_board::taskHolding(tasks_, subTaskId);
    if (!parent) {
        // The tasks were read again meanwhile: they hold the server's word already.
        render();
        refetchProject();
        return;
    }
    // The new state decides where the task is listed next, since render() filters Ongoing and
    // Completed by state. parent points into tasks_ and holds only until that vector is replaced.
    parent->state = task_board::stateAfterSubTaskChange(*parent);
    const QString name = parent->name;
    render();
    vFlushbar(this, l10n(this).project().projectTasksUpdated(name), {.flushbarPosition = FlushbarPosition::bottom});
    refetchProject();
}

// No project read follows a refusal, unlike a success.
void ProjectTaskPage::processTaskFailure(qint64 subTaskId, const Failure& failure)
{
    pending_.erase(subTaskId);
    const ProjectTexts& texts = l10n(this).project();
    // An empty result means that the list holds no such sub-task, as after a reload that came back
    // without it. There is then nothing to undo and no task to name, so a general message is
    // shown.
    const auto closed = task_board::subTaskClosed(tasks_, subTaskId);
    if (!closed) {
        render();
        vFlushbar(this, texts.projectTasksSubTaskNotFound(),
                  {.type = FlushBarType::error, .flushbarPosition = FlushbarPosition::bottom});
        return;
    }
    task_board::setSubTaskClosed(tasks_, subTaskId, !*closed);
    const QString name = task_board::taskHolding(tasks_, subTaskId)->name;
    render();
    vFlushbar(this, texts.projectTasksFailed(name, failureText(failure, l10n(this))),
              {.type = FlushBarType::error, .flushbarPosition = FlushbarPosition::bottom});
}

// Binds no answer: this board does not use the result, which is for others listening to the shared
// bloc. The id stays 0 when nobody is signed in or the user has no partner, and the event is sent
// all the same.
void ProjectTaskPage::refetchProject()
{
    qint64 partnerId = 0;
    if (const auto* signedIn = dependencies_.users->stateAs<AppUserSignedIn>(); signedIn && signedIn->user.partner) {
        partnerId = signedIn->user.partner->id;
    }
    dependencies_.projects->add(std::make_shared<const ProjectGet>(partnerId, true));
}

void ProjectTaskPage::openAddTask()
{
    // Null when the page has no router to push on; the form is created only after this test, so
    // none is left without an owner.
    AppRouter* router = AppRouter::of(this);
    if (!router || milestone_.isReached) {
        return;
    }
    auto* form = new ProjectAddTaskPage({.projects = dependencies_.projects,
                                         .connectivity = dependencies_.connectivity,
                                         .clock = dependencies_.clock},
                                        milestone_, [board = QPointer(this)](bool forceRemote) {
                                            // The board can be destroyed while the form is still
                                            // open; the QPointer is then null and the call is
                                            // dropped.
                                            if (board) {
                                                board->fetchAllTasks(forceRemote);
                                            }
                                        });
    // The push result is not needed, because the form reports back through the callback above.
    [[maybe_unused]] auto opened = router->pushPage(RouterProvider::buildPage(form, TransitionType::slide, {}));
}

void ProjectTaskPage::render()
{
    // Loading outranks a failure, and a failure outranks the board.
    if (isLoading_) {
        modes_->setCurrentWidget(loader_);
        return;
    }
    if (failure_) {
        modes_->setCurrentWidget(tryAgain_);
        return;
    }
    modes_->setCurrentIndex(2);
    // All lists are filled, not just the one on show, so switching tabs needs no render(). A task
    // in neither of the two states filtered below appears only here.
    tabs_[allTab]->show(tasks_, pending_);
    // tabs_ holds either one entry or three, so finding the second proves the third.
    if (tabs_.size() > ongoingTab) {
        tabs_[ongoingTab]->show(task_board::withState(tasks_, task_board::kInProgress), pending_);
        tabs_[completedTab]->show(task_board::withState(tasks_, task_board::kDone), pending_);
    }
}

} // namespace velmora
