#pragma once

#include "core/common/entity/project_milestone.h"
#include "core/state/state_holder.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QVBoxLayout;

namespace velmora {

class Clock;
class MilestoneStep;
class PresenterOverlay;
class ProjectBloc;

// The project screen's milestones tab: a vertical stepper of the milestones it is given, one
// expanded at a time (the first open one at the start; a tap on a step's header expands it). The
// expanded step links to its task board and offers to mark an open milestone complete, after a
// confirmation, while the project is not being read again. A completion moves to the step after the
// first open one, has the project read again and says so; the expanded step is kept over a new list.
class PMilestones final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<ProjectBloc> projects;
        std::shared_ptr<const Clock> clock; // "Due in N days" counts from its now
    };

    PMilestones(Dependencies dependencies, std::vector<ProjectMilestone> milestones, std::function<void()> onRefresh,
                QWidget* parent = nullptr);
    ~PMilestones() override;

    // The reloaded list, drawn with the step that was expanded.
    void setMilestones(std::vector<ProjectMilestone> milestones);
    void expand(int step);
    // The confirmation's answer: the wait dialog, then the request.
    void markAsComplete(int step);

    int currentStep() const { return currentStep_; }
    int stepCount() const { return int(steps_.size()); }
    MilestoneStep* step(int index) const { return steps_.at(std::size_t(index)); }

private:
    void rebuild();
    void openTasks(int step, int tab);
    void confirmCompletion(int step);
    QWidget* buildCompleteTaskModal(int step);

    Dependencies dependencies_;
    std::vector<ProjectMilestone> milestones_;
    std::function<void()> onRefresh_;
    int currentStep_;
    bool projectLoading_ = false;
    QWidget* column_;
    QVBoxLayout* stepsLayout_;
    std::vector<MilestoneStep*> steps_;
    QPointer<PresenterOverlay> waitDialog_;
    OwnAnswers completion_;
};

} // namespace velmora
