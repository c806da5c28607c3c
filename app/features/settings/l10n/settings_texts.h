#pragma once

// The texts of the settings tab and its pages: settings, change password, downloads and edit profile.
// Adding a text: l10n/app_localizations.h.

#include "l10n/text_table.h"

#include <QString>

#include <memory>

namespace velmora {

class SettingsTexts : public TextTable {
public:
    // Settings tab (SettingsPage, its language and theme sheets).
    virtual QString settingsTitle() const = 0;
    virtual QString settingsAccountSection() const = 0;
    virtual QString settingsEditProfile() const = 0;
    virtual QString settingsEditProfileSubtitle() const = 0;
    virtual QString settingsChangePassword() const = 0;
    virtual QString settingsChangePasswordSubtitle() const = 0;
    virtual QString settingsDashboardSection() const = 0;
    virtual QString settingsUsageCredits() const = 0;
    virtual QString settingsUsageCreditsSubtitle() const = 0;
    virtual QString settingsLanguage() const = 0;
    virtual QString settingsLooksSection() const = 0;
    virtual QString settingsDarkMode() const = 0;
    virtual QString settingsThemeSystem() const = 0;
    virtual QString settingsThemeOff() const = 0;
    virtual QString settingsThemeOn() const = 0;
    virtual QString settingsSupportSection() const = 0;
    virtual QString settingsHelpCenter() const = 0;
    virtual QString settingsHelpCenterSubtitle() const = 0;
    virtual QString settingsAboutSection() const = 0;
    virtual QString settingsPrivacyPolicy() const = 0;
    virtual QString settingsPrivacyPolicySubtitle() const = 0;
    virtual QString settingsTermsOfService() const = 0;
    virtual QString settingsTermsOfServiceSubtitle() const = 0;
    virtual QString settingsSignOut() const = 0;
    virtual QString settingsSignOutSubtitle() const = 0;
    virtual QString settingsSelectLanguage() const = 0;

    // Change password page (ChangePasswordPage).
    virtual QString changePasswordTitle() const = 0;
    virtual QString changePasswordSave() const = 0;
    virtual QString changePasswordOld() const = 0;
    virtual QString changePasswordNew() const = 0;
    virtual QString changePasswordConfirm() const = 0;
    virtual QString changePasswordSuccess() const = 0;

    // Downloads page: title, empty state, day labels, a day's count (`number` is the count in the
    // language's compact style), a file's size (`kilobytes` already written with its decimal), the
    // open button's tooltip and the delete confirmation.
    virtual QString downloadsTitle() const = 0;
    virtual QString downloadsEmptyTitle() const = 0;
    virtual QString downloadsEmptySubtitle() const = 0;
    virtual QString downloadsToday() const = 0;
    virtual QString downloadsYesterday() const = 0;
    virtual QString downloadsCount(int count, const QString& number) const = 0;
    virtual QString downloadsSize(const QString& kilobytes) const = 0;
    virtual QString downloadsOpenFile() const = 0;
    virtual QString downloadsDeleteTitle() const = 0;
    virtual QString downloadsDeleteMessage() const = 0;
    virtual QString downloadsDeleteCancel() const = 0;
    virtual QString downloadsDeleteConfirm() const = 0;

    // Edit profile page: title and Save, the photo block and its sheet (the file dialog's filter
    // name included), the form's sections and fields ("Read-only" is the lock's accessible name),
    // the academic link, and the page's messages.
    virtual QString editProfileTitle() const = 0;
    virtual QString editProfileSave() const = 0;
    virtual QString editProfileEditPhoto() const = 0;
    virtual QString editProfilePrimaryDetails() const = 0;
    virtual QString editProfileFullName() const = 0;
    virtual QString editProfilePreferredName() const = 0;
    virtual QString editProfileFieldOfStudy() const = 0;
    virtual QString editProfileAcademicLevel() const = 0;
    virtual QString editProfileAcademicLink() const = 0;
    virtual QString editProfileAcademicLinkSubtitle() const = 0;
    virtual QString editProfileContactInformation() const = 0;
    virtual QString editProfileEmail() const = 0;
    virtual QString editProfilePhone() const = 0;
    virtual QString editProfilePhoneRequired() const = 0;
    virtual QString editProfileReadOnly() const = 0;
    virtual QString editProfilePhotoSheetTitle() const = 0;
    virtual QString editProfilePhotoLibrary() const = 0;
    virtual QString editProfileRemovePhoto() const = 0;
    virtual QString editProfileImagesFilter() const = 0;
    virtual QString editProfileInvalidPicture() const = 0;
    virtual QString editProfilePictureError() const = 0;
    virtual QString editProfileSaved() const = 0;

protected:
    using TextTable::TextTable;
};

// The table in each language (settings_texts_en.cpp, settings_texts_fr.cpp).
std::unique_ptr<const SettingsTexts> englishSettingsTexts();
std::unique_ptr<const SettingsTexts> frenchSettingsTexts();

} // namespace velmora
