#pragma once

#include "core/state/state_holder.h"
#include "features/settings/domain/entities/user_profile.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedWidget;

namespace velmora {

class AcademicProfileLink;
class AppLocalizations;
class AppInternetConnectionCubit;
class AppUserCubit;
class FilePicker;
class ImageLoader;
class ProfileAvatar;
class SettingsBloc;
class SettingsState;
class VCollapsibleSection;
class VForm;
class VLabel;
class VLayout;
class VOutlinedButton;
class VPhoneField;
class VTextButton;
class VTextFormField;
class VTryAgain;
struct User;

// The signed-in person's profile: picture, full and preferred name and phone to change, e-mail and
// academic data to read (with the way to the wizard's academic step). The profile is read when the
// page opens; Save sends the changed profile through SettingsBloc and the page stays open.
//
// The page is busy until the first answer to the read, while a picture is chosen and prepared, and
// from Save to the answer: Save and "Edit photo" are then disabled and a veil takes every press on
// the form. Save needs a profile read first; a failed read offers to try again.
class EditProfilePage : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<SettingsBloc> settings;
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<FilePicker> filePicker;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        // Loads the person's picture.
        std::shared_ptr<ImageLoader> images;
    };

    explicit EditProfilePage(Dependencies dependencies, QWidget* parent = nullptr);
    ~EditProfilePage() override;

    bool isBusy() const { return busy_; }
    // The picture chosen on this page, compressed; none until one is chosen.
    const std::optional<QString>& pickedPhoto() const { return pickedPhoto_; }

    VLayout* frame() const { return frame_; }
    VTextButton* saveButton() const { return save_; }
    VOutlinedButton* editPhotoButton() const { return editPhoto_; }
    ProfileAvatar* avatar() const { return avatar_; }
    VTextFormField* fullName() const { return fullName_; }
    VTextFormField* preferredName() const { return preferredName_; }
    VTextFormField* email() const { return email_; }
    VTextFormField* fieldOfStudy() const { return fieldOfStudy_; }
    VTextFormField* academicLevel() const { return academicLevel_; }
    VPhoneField* phone() const { return phone_; }
    AcademicProfileLink* academicLink() const { return academicLink_; }
    QWidget* veil() const { return veil_; }
    VTryAgain* tryAgain() const { return tryAgain_; }

    // Opens the photo sheet (what "Edit photo" does).
    void showImagePickerModal();
    // Validates the phone and sends the profile (what Save does).
    void saveProfile();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildForm();
    void getProfile();
    void profileAnswered(const SettingsState& state);
    void saveAnswered(const SettingsState& state);
    void loadUserData(const UserProfile& profile);
    void loadUser(const User& user);
    void setBusy(bool busy);
    void updateAvatar();
    void retranslate(const AppLocalizations& texts);
    void removePhoto();
    QCoro::Task<> pickImage();
    QCoro::Task<> sendProfile();

    Dependencies dependencies_;
    std::optional<UserProfile> profile_;
    std::optional<QString> pickedPhoto_;
    // The person chose "Remove photo" and has not picked another since.
    bool removePhoto_ = false;
    bool busy_ = true;
    // The answers to this page's latest profile read and latest Save: other senders' are not its own.
    OwnAnswers profileAnswers_;
    OwnAnswers saveAnswers_;
    std::optional<QString> countryCode_;

    VLayout* frame_ = nullptr;
    VTextButton* save_ = nullptr;
    QWidget* saveSpinner_ = nullptr;
    QStackedWidget* body_ = nullptr;
    VForm* form_ = nullptr;
    ProfileAvatar* avatar_ = nullptr;
    VOutlinedButton* editPhoto_ = nullptr;
    VCollapsibleSection* primary_ = nullptr;
    VCollapsibleSection* contact_ = nullptr;
    VTextFormField* fullName_ = nullptr;
    VTextFormField* preferredName_ = nullptr;
    VTextFormField* fieldOfStudy_ = nullptr;
    VTextFormField* academicLevel_ = nullptr;
    VTextFormField* email_ = nullptr;
    VPhoneField* phone_ = nullptr;
    AcademicProfileLink* academicLink_ = nullptr;
    QWidget* veil_ = nullptr;
    VTryAgain* tryAgain_ = nullptr;
};

} // namespace velmora
