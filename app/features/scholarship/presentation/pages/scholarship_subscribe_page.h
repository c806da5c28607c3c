#pragma once

#include "core/common/entity/country.h"
#include "core/common/widgets/v_process_indicator.h"
#include "core/state/state_holder.h"
#include "features/scholarship/domain/scholarship_params.h"
#include "features/scholarship/presentation/pages/scholarship_wizard_form.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <vector>

namespace velmora {

class AppInternetConnectionCubit;
class ScholAcademicInfo;
class ScholCountryPreference;
class ScholDetails;
class ScholStudyPreference;
class ScholarshipBloc;
class ScholarshipState;
class SingleShotTimer;
class SlidingPager;
class VElevatedButton;
class VProgressLayout;

// The scholarship subscription at "/scholarship-subscribe": four steps of answers (GPA and English
// test, the field of interest, study level and scholarship type, the countries), each left forward
// only once its answers are valid, then the submission step, which sends the answers as they stand
// and shows the progress, the success and "Go to Home", or the failure and a retry of the same
// answers. The countries and the study fields are asked for as the page opens. Leaving the submission
// step asks first and goes home; the answers live only as long as the page.
class ScholarshipSubscribePage : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<ScholarshipBloc> scholarships;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        // How long the submission's progress run takes once the subscription succeeded.
        std::chrono::milliseconds progressRun{2000};
        // Times the country step's wait before its chips (taken); a real one when null.
        SingleShotTimer* countryWait = nullptr;
    };

    explicit ScholarshipSubscribePage(Dependencies dependencies, QWidget* parent = nullptr);

    int currentStep() const { return currentStep_; }
    const ScholarshipSubscriptionForm& form() const { return form_; }
    const std::vector<Country>& countries() const { return countries_; }

    VProgressLayout* progressLayout() const { return progress_; }
    SlidingPager* pager() const { return pager_; }
    ScholAcademicInfo* academicInfo() const { return academic_; }
    ScholStudyPreference* studyPreference() const { return study_; }
    ScholDetails* details() const { return details_; }
    ScholCountryPreference* countryPreference() const { return countryStep_; }
    // Made once the page is first shown (it reads the texts of its window).
    VProcessIndicator* submission() const { return submission_; }
    VElevatedButton* goHomeButton() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateField(ScholarshipField field, const ScholarshipValue& value);
    void updateProgress(int step);
    void subscribe();
    void showStep(int step);
    void follow(const std::shared_ptr<const ScholarshipState>& state);
    void showSubmission(const std::shared_ptr<const ScholarshipState>& state);
    void buildSubmission();
    void goHome();
    void refresh();

    Dependencies dependencies_;
    int currentStep_ = 0;
    ScholarshipSubscriptionForm form_;
    std::vector<Country> countries_;
    bool countriesLoading_ = false;
    ProcessState submitState_ = ProcessState::initial;
    QString submitError_;
    OwnAnswers subscription_;

    VProgressLayout* progress_ = nullptr;
    SlidingPager* pager_ = nullptr;
    ScholAcademicInfo* academic_ = nullptr;
    ScholStudyPreference* study_ = nullptr;
    ScholDetails* details_ = nullptr;
    ScholCountryPreference* countryStep_ = nullptr;
    QWidget* submissionSlot_ = nullptr;
    VProcessIndicator* submission_ = nullptr;
    QPointer<VElevatedButton> goHome_;
};

} // namespace velmora
