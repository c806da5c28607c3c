#pragma once

#include "core/common/entity/project_milestone.h"
#include "core/common/entity/project_task.h"
#include "core/error/failure.h"
#include "core/state/operation_id.h"
#include "core/state/state_holder.h"

#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QStackedWidget;

namespace velmora {

class AppInternetConnectionCubit;
class AppUserCubit;
class Clock;
class ProjectBloc;
class ProjectState;
class PTasks;
class VFullscreenLoader;
class VTabBar;
class VTryAgain;

// A milestone's task board: its top-level tasks under All, and for an open milestone under Ongoing
// and Completed too, with their sub-tasks ticked in place. A tick shows at once and waits for the
// server, which confirms it (the task's state then follows its sub-tasks, and the project is read
// again for the milestones' counts) or refuses it (the tick is undone). While the milestone is open,
// the add button opens the add-task form, after which the board reads its tasks again.
class ProjectTaskPage final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<ProjectBloc> projects;
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        // Today, for the add-task form's deadline.
        std::shared_ptr<const Clock> clock;
    };

    enum Tab { allTab = 0, ongoingTab = 1, completedTab = 2 };
    static constexpr qreal kAddButtonSize = 56;

    ProjectTaskPage(Dependencies dependencies, ProjectMilestone milestone, int currentIndex, QWidget* parent = nullptr);
    ~ProjectTaskPage() override;

    // Asks for the milestone's tasks; the board keeps what it shows until the answer.
    void fetchAllTasks(bool forceRemote = false);
    // A sub-task ticked (closed) or unticked on a card.
    void updateSubTaskState(qint64 subTaskId, bool closed);
    // Opens the add-task form over the board.
    void openAddTask();

    bool isLoading() const { return isLoading_; }
    const std::vector<ProjectTask>& tasks() const { return tasks_; }
    const std::set<qint64>& pendingSubTaskIds() const { return pending_; }
    VTabBar* tabBar() const { return tabBar_; }
    // The list of a tab; null for a tab the board does not have.
    PTasks* tab(Tab tab) const;
    VFullscreenLoader* loader() const { return loader_; }
    // The failure view while it shows; null otherwise.
    VTryAgain* failureView() const;
    // The add button; null on a reached milestone.
    QWidget* addButton() const { return addButton_; }

private:
    void onTasksAnswer(const ProjectState& state);
    void onUpdateAnswer(OperationId request, qint64 subTaskId, const ProjectState& state);
    void processTaskSuccess(qint64 subTaskId);
    void processTaskFailure(qint64 subTaskId, const Failure& failure);
    void refetchProject();
    void retry();
    void render();
    QWidget* buildAddButton();

    Dependencies dependencies_;
    ProjectMilestone milestone_;
    bool isLoading_ = true;
    std::optional<Failure> failure_;
    std::vector<ProjectTask> tasks_;
    std::set<qint64> pending_;
    QStackedWidget* modes_;
    VFullscreenLoader* loader_;
    VTryAgain* tryAgain_;
    VTabBar* tabBar_;
    std::vector<PTasks*> tabs_;
    QWidget* addButton_ = nullptr;
    OwnAnswers tasksAnswers_;
    std::map<OperationId, OwnAnswers> updateAnswers_;
};

} // namespace velmora
