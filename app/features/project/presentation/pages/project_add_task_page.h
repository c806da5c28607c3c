#pragma once

#include "core/common/entity/project_milestone.h"
#include "core/state/state_holder.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QRadioButton;
class QVBoxLayout;

namespace velmora {

class AppInternetConnectionCubit;
class Clock;
class DeadlineField;
class PresenterOverlay;
class ProjectBloc;
class ProjectState;
class VElevatedButton;
class VIconButton;
class VTextButton;
class VTextFormField;

// The form that adds a task with its sub-tasks to a milestone: title, description, an optional
// deadline from today to a year ahead, the priority and one or more sub-tasks. Saving waits in a
// dialog; a created task empties the form for the next one and tells the board, a refused one keeps
// everything typed. The page has no route: the board pushes it as it is.
class ProjectAddTaskPage final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<ProjectBloc> projects;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        std::shared_ptr<const Clock> clock;
    };
    // Told after each creation, with whether the board should ask the server rather than its cache.
    using TaskAdded = std::function<void(bool forceRemote)>;

    static constexpr int kDescriptionLines = 6;
    static constexpr int kDeadlineDays = 365;

    ProjectAddTaskPage(Dependencies dependencies, ProjectMilestone milestone, TaskAdded onTaskAdded,
                       QWidget* parent = nullptr);
    ~ProjectAddTaskPage() override;

    // Whether the form may be sent: a title and a description (blanks count), and every sub-task
    // with something besides blanks.
    static bool canSave(const QString& title, const QString& description, const QStringList& subTasks);

    void addSubTask();
    // Removes the last row (the only one with a remove button).
    void removeSubTask(int row);
    void openDeadlinePicker();
    void saveTask();

    const std::optional<QDate>& deadline() const { return deadline_; }
    QString priority() const;
    const QStringList& subTaskTexts() const { return subTaskTexts_; }
    bool isCreating() const { return creating_; }
    bool isPicking() const { return picking_; }

    VTextFormField* titleField() const { return title_; }
    VTextFormField* descriptionField() const { return description_; }
    DeadlineField* deadlineField() const { return deadlineField_; }
    QRadioButton* highOption() const { return high_; }
    QRadioButton* lowOption() const { return low_; }
    VTextFormField* subTaskField(int row) const;
    // The remove button of a row; null for a row without one.
    VIconButton* removeButton(int row) const;
    VTextButton* addSubTaskButton() const { return addSubTask_; }
    VElevatedButton* saveButton() const { return save_; }

private:
    struct SubTaskRow {
        QWidget* row;
        VTextFormField* field;
        VIconButton* remove;
    };

    void rebuildSubTaskRows();
    void showDeadline();
    void updateSave();
    void resetForm();
    void onCreateAnswer(const ProjectState& state);
    QDate today() const;

    Dependencies dependencies_;
    ProjectMilestone milestone_;
    TaskAdded onTaskAdded_;
    std::optional<QDate> deadline_;
    QStringList subTaskTexts_;
    bool creating_ = false;
    bool picking_ = false;
    VTextFormField* title_;
    VTextFormField* description_;
    DeadlineField* deadlineField_;
    QRadioButton* high_;
    QRadioButton* low_;
    QVBoxLayout* rowsLayout_;
    std::vector<SubTaskRow> rows_;
    VTextButton* addSubTask_;
    VElevatedButton* save_;
    QPointer<PresenterOverlay> waitDialog_;
    OwnAnswers createAnswers_;
};

} // namespace velmora
