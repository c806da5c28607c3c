#pragma once

// The task board and the add-task form as the milestones open them, over the stand-in: the demo
// person signed in, the project feature's real remote source, box, repository, use cases and
// ProjectBloc, a quiet connectivity holder and a clock the test sets. A router of its own shows the
// board at "/tasks" with the route's own arguments; the board pushes the form over it.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/entity/project.h"
#include "core/data/box_store.h"
#include "core/route/app_router.h"
#include "dependency_injection/service_locator.h"
#include "features/project/presentation/bloc/project_bloc.h"
#include "features/project/presentation/pages/project_add_task_page.h"
#include "features/project/presentation/pages/project_task_page.h"

#include "async.h"
#include "fakes/manual_clock.h"
#include "records/record_types.h"
#include "research_testbed.h"

#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace velmora::test {

class ProjectTasksBed : public ResearchTestbed {
public:
    ProjectTasksBed();
    ~ProjectTasksBed();

    // A sub-task of the test's own: its name and state.
    struct SubTaskSeed {
        std::string name;
        std::string state = "01_in_progress";
    };
    // A task of the test's own; an empty deadline is none, an empty state is stored as none.
    struct TaskSeed {
        std::string name;
        std::string state = "01_in_progress";
        std::string priority = "0";
        std::string deadline;
        std::vector<SubTaskSeed> subTasks;
    };
    // The milestone's tasks become these, in this order; their records' ids, sub-tasks after their task.
    std::vector<standin::RecordId> seedTasks(qint64 milestoneId, const std::vector<TaskSeed>& tasks);
    // The id of the stand-in's task or sub-task of that name.
    standin::RecordId taskId(const std::string& name);
    // The stand-in's record of the task of that name; null when there is none.
    standin::Json serverTask(const std::string& name);

    // The demo project as the server holds it, and one of its milestones by name.
    Project project();
    ProjectMilestone milestone(const QString& name);
    // A milestone the stand-in has, open unless it is reached, with no task.
    ProjectMilestone addMilestone(const std::string& name, bool reached);

    // Shows the board of the milestone on a tab at "/tasks" in the window's column, over a first page,
    // once its transition is over.
    ProjectTaskPage* openBoard(QWidget& window, const ProjectMilestone& milestone, int currentIndex = 0);
    // Pushes a second board over the first (the person went back to the milestones and opened another).
    ProjectTaskPage* openAnotherBoard(const ProjectMilestone& milestone, int currentIndex = 0);
    void back();

    // The board's first answer shown.
    bool waitForBoard(ProjectTaskPage* board) { return waitUntil([board] { return !board->isLoading(); }); }

    // The page on top once its transition is over; null when another is shown.
    template <class T>
    T* settledOn()
    {
        waitUntil([this] { return shown<T>() != nullptr && router_->rootNavigator()->runningTransition() == nullptr; });
        return router_->rootNavigator()->runningTransition() == nullptr ? shown<T>() : nullptr;
    }
    template <class T>
    T* shown()
    {
        return router_ ? qobject_cast<T*>(router_->rootNavigator()->topPage()) : nullptr;
    }

    // How many reads of the person's project reached the stand-in.
    int projectReads() const { return projectReads_->load(); }
    // The data of each task creation that reached the stand-in.
    std::vector<standin::Json> createdTasks;
    // The params of each task update that reached the stand-in.
    std::vector<standin::Json> taskUpdates;

    AppRouter* router() const { return router_.get(); }

    qint64 partnerId = 0;
    QTemporaryDir boxesDir;
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(boxesDir.path());
    std::shared_ptr<AppUserCubit> users = std::make_shared<AppUserCubit>(boxes);
    std::shared_ptr<AppInternetConnectionCubit> connectivity;
    // 2026-01-01 at noon in the tests' time zone's day.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1'767'268'800'000);
    std::shared_ptr<ProjectBloc> projects;

private:
    standin::RecordId projectId();

    std::shared_ptr<std::atomic<int>> projectReads_ = std::make_shared<std::atomic<int>>(0);
    ServiceLocator locator_;
    std::unique_ptr<AppRouter> router_;
};

} // namespace velmora::test
