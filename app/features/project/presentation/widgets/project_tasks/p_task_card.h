#pragma once

#include "core/common/entity/project_task.h"
#include "core/theme/theme_color.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <set>

class QCheckBox;
class QVBoxLayout;

namespace velmora {

class AppLocalizations;
class VHtmlWidget;
class VLabel;
class VLoader;

// One task of the board: a stripe in the colour of its state, its name, its description (sanitised
// HTML), its priority and deadline, and its sub-tasks, each with a check box that reports a change
// unless the milestone is read-only or the sub-task waits for the server (it then shows a spinner).
class PTaskCard final : public QWidget {
    Q_OBJECT
public:
    using SubTaskChanged = std::function<void(qint64 subTaskId, bool closed)>;

    static constexpr qreal kStripeWidth = 4;
    static constexpr qreal kStripeInset = 4;
    static constexpr int kPadding = 10;
    static constexpr qreal kSpinnerSize = 16;

    PTaskCard(bool readOnly, SubTaskChanged onSubTaskChanged, QWidget* parent = nullptr);

    // Shows the task as it is now; its sub-task rows are kept while they are the same sub-tasks.
    void show(const ProjectTask& task, const std::set<qint64>& pendingSubTaskIds);

    const ProjectTask& task() const { return task_; }
    // The stripe's colour by the task's state; none for a task without state.
    static std::optional<ThemeColor> stateColor(const QString& state);

    VLabel* nameLabel() const { return name_; }
    VHtmlWidget* descriptionView() const { return description_; }
    VLabel* priorityLabel() const { return priority_; }
    VLabel* deadlineLabel() const { return deadlineLabel_; }
    VLabel* deadlineValue() const { return deadline_; }
    VLabel* subTasksHeading() const { return subTasksHeading_; }
    QCheckBox* subTaskBox(qint64 subTaskId) const;
    VLabel* subTaskName(qint64 subTaskId) const;
    // The spinner of a sub-task waiting for the server; null otherwise.
    VLoader* subTaskSpinner(qint64 subTaskId) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct SubTaskRow {
        QPointer<QCheckBox> box;
        QPointer<VLabel> name;
        QPointer<VLoader> spinner;
    };

    void rebuildRows();
    void showTexts(const AppLocalizations& texts);

    bool readOnly_;
    SubTaskChanged onSubTaskChanged_;
    ProjectTask task_;
    std::set<qint64> pending_;
    VLabel* name_;
    VHtmlWidget* description_;
    QWidget* priorityDot_;
    VLabel* priority_;
    VLabel* deadlineLabel_;
    VLabel* deadline_;
    VLabel* subTasksHeading_;
    QVBoxLayout* rowsLayout_;
    QWidget* rowsBox_;
    std::map<qint64, SubTaskRow> rows_;
};

} // namespace velmora
