#pragma once

#include "core/common/widgets/v_process_indicator.h"
#include "core/state/state_holder.h"
#include "features/project/presentation/pages/project_create_form.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>

namespace velmora {

class AppAskAiCubit;
class AppInternetConnectionCubit;
class AppUserCubit;
class Clock;
class PGeneralInfoSetup;
class PQuestionsSetup;
class PSpecificInfoSetup;
class PTimelineSetup;
class PTypeSetup;
class ProjectBloc;
class ProjectState;
class SlidingPager;
class VElevatedButton;
class VLabel;
class VProgressLayout;
class VTextButton;

// The creation of the person's research project at "/create-project": the type, the title and general
// objective, the research questions, the specific objectives and the timeline, each left forward only
// once valid, then the progress page, which sends the project as soon as it is reached and shows the
// progress, the success with "View Project" and "Go to Home", or the failure and a retry of the same
// map. Before the progress page the back inputs close the wizard (Back and the arrow go one page back);
// on it, leaving asks first and goes home.
class ProjectCreatePage : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<ProjectBloc> projects;
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<AppAskAiCubit> askAi;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        // "Now" of the opening and of the timeline's today; the system clock when null.
        std::shared_ptr<const Clock> clock;
        // How long the progress run takes once the project was created.
        std::chrono::milliseconds progressRun{2000};
    };

    static constexpr int kPageMs = 300;

    explicit ProjectCreatePage(Dependencies dependencies, QWidget* parent = nullptr);

    int currentPage() const { return currentPage_; }
    const ProjectCreateForm& form() const { return form_; }
    // Whether the current page allows Continue.
    bool isValid() const;

    void updateField(const QString& key, const ProjectFieldValue& value);
    void nextPage();
    void prevPage();
    void updateProgress(int page);
    // Sends a copy of the map; the failure view's retry too.
    void createProject();
    void viewProject();
    void goHome();

    VProgressLayout* progressLayout() const { return progress_; }
    SlidingPager* pager() const { return pager_; }
    PTypeSetup* typeStep() const { return type_; }
    PGeneralInfoSetup* generalInfoStep() const { return general_; }
    PQuestionsSetup* questionsStep() const { return questions_; }
    PSpecificInfoSetup* objectivesStep() const { return objectives_; }
    PTimelineSetup* timelineStep() const { return timeline_; }
    // Made once the page is first shown (it reads the texts of its window).
    VProcessIndicator* submission() const { return submission_; }
    VElevatedButton* viewProjectButton() const { return viewProject_; }
    VTextButton* goHomeButton() const { return goHome_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showCreation(const std::shared_ptr<const ProjectState>& state);
    QString runningText() const;
    void buildSubmission();
    void refresh();
    void retranslate();

    Dependencies dependencies_;
    ProjectCreateForm form_;
    int currentPage_ = 0;
    ProcessState createState_ = ProcessState::initial;
    QString createError_;
    OwnAnswers creation_;

    VProgressLayout* progress_ = nullptr;
    SlidingPager* pager_ = nullptr;
    PTypeSetup* type_ = nullptr;
    PGeneralInfoSetup* general_ = nullptr;
    PQuestionsSetup* questions_ = nullptr;
    PSpecificInfoSetup* objectives_ = nullptr;
    PTimelineSetup* timeline_ = nullptr;
    QWidget* submissionSlot_ = nullptr;
    VProcessIndicator* submission_ = nullptr;
    VElevatedButton* viewProject_ = nullptr;
    VTextButton* goHome_ = nullptr;
    VLabel* proceed_ = nullptr;
};

} // namespace velmora
