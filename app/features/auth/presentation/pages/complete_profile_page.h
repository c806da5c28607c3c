#pragma once

#include "core/common/entity/academic_program.h"
#include "core/common/entity/country.h"
#include "core/common/widgets/v_process_indicator.h"
#include "core/route/route_arguments.h"
#include "features/auth/presentation/bloc/auth_state.h"
#include "features/auth/presentation/pages/profile_form.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <set>
#include <vector>

namespace velmora {

class AppLocalizations;

class AcademicBackground;
class AppInternetConnectionCubit;
class AppUserCubit;
class AuthBloc;
class NameProfile;
class PathSelection;
class PushNotificationService;
class SettingsBloc;
class SlidingPager;
class VElevatedButton;
class VProcessIndicator;
class VProgressLayout;
class VTextButton;

// The profile completion wizard at "/complete-profile": a newly verified person gives a name, a
// researcher path, a country and, for a student, a field of study and a level; entering the finish
// step sends it all in one update through AuthBloc and welcomes the person once it succeeded. In
// update mode (from edit profile) it shows the academic step alone with a Save button, and stays.
class CompleteProfilePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTotalSteps = 4;
    static constexpr int kAcademicStep = 2;

    struct Dependencies {
        std::shared_ptr<AuthBloc> auth;
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<PushNotificationService> push;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        // Sends a device token on its own, as soon as it is known.
        std::shared_ptr<SettingsBloc> settings;
        // How long the finish step's progress run takes once the update succeeded.
        std::chrono::milliseconds progressRun{2000};
    };

    CompleteProfilePage(CompleteProfileArguments arguments, Dependencies dependencies, QWidget* parent = nullptr);

    // The step shown: 0 to 3, then 4 and 5 once the finish step was left (its page stays).
    int currentStep() const { return currentStep_; }
    bool isUpdateMode() const { return updateMode_; }
    const ProfileForm& form() const { return form_; }
    bool isSubscribing() const { return isSubscribing_; }

    VProgressLayout* progressLayout() const { return progress_; }
    // Null in update mode, which shows the academic step alone.
    SlidingPager* pager() const { return pager_; }
    NameProfile* nameProfile() const { return name_; }
    PathSelection* pathSelection() const { return path_; }
    AcademicBackground* academicBackground() const { return academic_; }
    // Made once the page is first shown (it reads the texts of its window); null in update mode.
    VProcessIndicator* finish() const { return finish_; }
    // The finish step's footer buttons; null until that step is reached.
    VElevatedButton* allowNotificationsButton() const;
    VTextButton* notNowButton() const;
    // Update mode's footer.
    VElevatedButton* saveButton() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void retranslate(const AppLocalizations& texts);
    void buildFinish();
    void updateUserData(const User& user);
    void updateField(ProfileField field, const ProfileValue& value);
    void updateProgress(int step, bool animated = true);
    void nextPage();
    void prevPage();
    void updateProfile();
    void allowNotifications();

    void render(const std::shared_ptr<const AuthState>& state);
    void react(const std::shared_ptr<const AuthState>& state);
    void refresh();
    QWidget* notificationButtons();
    QWidget* scrolled(QWidget* step);

    Dependencies dependencies_;
    const bool updateMode_;
    int currentStep_;
    ProfileForm form_;
    // The answers given on this page and not yet saved: a new user record leaves them as they are.
    std::set<ProfileField> edited_;
    std::vector<AcademicProgram> programs_;
    std::vector<Country> countries_;
    bool programsLoading_ = false;
    bool isSubscribing_ = false;

    VProgressLayout* progress_ = nullptr;
    SlidingPager* pager_ = nullptr;
    NameProfile* name_ = nullptr;
    PathSelection* path_ = nullptr;
    AcademicBackground* academic_ = nullptr;
    QWidget* finishSlot_ = nullptr;
    VProcessIndicator* finish_ = nullptr;
    ProcessState finishState_ = ProcessState::initial;
    QString finishError_;
    QPointer<VElevatedButton> start_;
    // The frame keeps a footer it no longer shows until it is rebuilt: made again when needed.
    QPointer<QWidget> notificationButtons_;
    QPointer<VElevatedButton> allow_;
    QPointer<VTextButton> notNow_;
    QPointer<VElevatedButton> save_;
};

} // namespace velmora
