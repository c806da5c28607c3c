#pragma once

#include "core/common/entity/project.h"
#include "core/utils/json.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace velmora {

class AppAskAiCubit;
class PEditButton;
class ProjectBloc;
class VHtmlWidget;
class VLabel;

// The project screen's settings tab: the summary (name and description), the specific objectives
// and the research questions, each read-only here and edited on its own page with the creation
// wizard's step. A save closes that page and sends what changed of the section, or says nothing
// changed. The edited values start from the project the tab is made with and are kept while the tab
// lives, so an editor opened again shows what was typed; the bodies always show the latest project.
class PGeneralInfo final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<ProjectBloc> projects;
        std::shared_ptr<AppAskAiCubit> askAi; // the objectives' and questions' suggestions
    };

    PGeneralInfo(Dependencies dependencies, Project project, QWidget* parent = nullptr);

    // The reloaded project: the bodies follow it, the edited values stay.
    void setProject(Project project);

    PEditButton* summaryEdit() const { return summaryEdit_; }
    PEditButton* objectivesEdit() const { return objectivesEdit_; }
    PEditButton* questionsEdit() const { return questionsEdit_; }
    VHtmlWidget* description() const { return description_; }

private:
    QWidget* sectionHeader(VLabel*& title, PEditButton* edit);
    void showBodies();
    // Closes the edit page, then sends the changes or says there are none.
    void updateProject(Json changes);

    Dependencies dependencies_;
    Project project_;
    QString name_;
    QString descriptionText_;
    QStringList objectives_;
    QStringList questions_;
    VLabel* summaryTitle_ = nullptr;
    VLabel* objectivesTitle_ = nullptr;
    VLabel* questionsTitle_ = nullptr;
    PEditButton* summaryEdit_;
    PEditButton* objectivesEdit_;
    PEditButton* questionsEdit_;
    VLabel* nameLabel_ = nullptr;
    VHtmlWidget* description_;
    QVBoxLayout* objectiveRows_;
    QVBoxLayout* questionRows_;
};

} // namespace velmora
