#pragma once

#include "core/common/entity/project_milestone.h"

#include "core/theme/theme_color.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace velmora {

class VElevatedButton;
class VLabel;
class VTapArea;
class VTextButton;

// One milestone in the stepper: its marker (a tick once reached, an alert while overdue, else its
// number), its name with the end date while it is open, its status, and while it is the expanded
// step its dates, task counts and links. A line joins its marker to the next step's.
class MilestoneStep final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMarkerSize = 24;

    struct Actions {
        std::function<void()> expand;
        std::function<void(int tab)> openTasks; // the task board's tab: 0 every task, 1 the ongoing ones
        std::function<void()> markComplete;
    };

    MilestoneStep(const ProjectMilestone& milestone, int index, bool last, qint64 nowMillis, Actions actions,
                  QWidget* parent = nullptr);

    void setExpanded(bool expanded);
    // Off while the project is being read again: a second completion waits for the new list.
    void setCompletionAllowed(bool allowed);

    const ProjectMilestone& milestone() const { return milestone_; }
    VTapArea* header() const { return header_; }
    VLabel* status() const { return status_; }
    QWidget* content() const { return content_; }
    // Null when the step does not offer it.
    VElevatedButton* seeOngoingButton() const { return seeOngoing_; }
    VTextButton* seeAllButton() const { return seeAll_; }
    VTextButton* markCompleteButton() const { return markComplete_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Marker;
    void addDetail(const QString& label, const QString& value, ThemeColor color);

    ProjectMilestone milestone_;
    int index_;
    bool last_;
    bool expanded_ = false;
    Actions actions_;
    VTapArea* header_;
    Marker* marker_;
    VLabel* status_;
    QWidget* content_;
    QVBoxLayout* details_;
    VElevatedButton* seeOngoing_ = nullptr;
    VTextButton* seeAll_;
    VTextButton* markComplete_ = nullptr;
};

} // namespace velmora
