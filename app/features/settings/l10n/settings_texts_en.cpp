// The English texts of the settings tab and its pages: settings, change password, downloads and edit
// profile.

#include "features/settings/l10n/settings_texts.h"

#include <type_traits>

namespace velmora {

namespace {

// Supplies the English wording for each entry that SettingsTexts declares. Nearly all entries
// return a fixed literal; the download count and the file size are put together from values the
// caller has already formatted. The class is hidden in this file and reached through
// englishSettingsTexts(), so callers see the interface alone. The object holds no data of its own
// beyond what it passes to its base. A new entry in the interface needs an override here and in
// the French table, otherwise the assertion below the class stops the build.
class SettingsTextsEn final : public SettingsTexts {
public:
    // The language code goes to the base class; the entries below do not read it themselves.
    SettingsTextsEn() : SettingsTexts(QStringLiteral("en")) {}

    // Settings tab (SettingsPage, its language and theme sheets).
    QString settingsTitle() const override { return QStringLiteral("Settings"); }
    QString settingsAccountSection() const override { return QStringLiteral("Account Settings"); }
    // A separate entry from editProfileTitle, which reads "Edit profile" with a small p, so the
    // row in the tab and the title of the page can be worded independently.
    QString settingsEditProfile() const override { return QStringLiteral("Edit Profile"); }
    QString settingsEditProfileSubtitle() const override
    {
        return QStringLiteral("Update your profile information and preferences");
    }
    // The same words as changePasswordTitle, but kept apart: changing the row's label here does
    // not change the page's title.
    QString settingsChangePassword() const override { return QStringLiteral("Change Password"); }
    QString settingsChangePasswordSubtitle() const override
    {
        return QStringLiteral("Update your password for better security");
    }
    QString settingsDashboardSection() const override { return QStringLiteral("Dashboard"); }
    QString settingsUsageCredits() const override { return QStringLiteral("Usage & Credits"); }
    QString settingsUsageCreditsSubtitle() const override
    {
        return QStringLiteral("View your points, usage, and transaction history");
    }
    QString settingsLanguage() const override { return QStringLiteral("Language"); }
    QString settingsLooksSection() const override { return QStringLiteral("Looks and Feel"); }
    QString settingsDarkMode() const override { return QStringLiteral("Dark Mode"); }
    // This text and the next two name the three choices under "Dark Mode": follow the system, off
    // and on. They read as answers to that heading, so rewording the heading may call for
    // rewording them too.
    QString settingsThemeSystem() const override { return QStringLiteral("System default"); }
    QString settingsThemeOff() const override { return QStringLiteral("Off"); }
    QString settingsThemeOn() const override { return QStringLiteral("On"); }
    QString settingsSupportSection() const override { return QStringLiteral("Support"); }
    QString settingsHelpCenter() const override { return QStringLiteral("Help Center"); }
    QString settingsHelpCenterSubtitle() const override
    {
        return QStringLiteral("Get help and find answers to your questions");
    }
    // The app's name is written into the sentence and not passed in, so a change of name has to be
    // made here and in the French table.
    QString settingsAboutSection() const override { return QStringLiteral("About Velmora"); }
    QString settingsPrivacyPolicy() const override { return QStringLiteral("Privacy Policy"); }
    QString settingsPrivacyPolicySubtitle() const override
    {
        return QStringLiteral("Read about how we handle your data");
    }
    QString settingsTermsOfService() const override { return QStringLiteral("Terms of Service"); }
    QString settingsTermsOfServiceSubtitle() const override { return QStringLiteral("View our terms and conditions"); }
    QString settingsSignOut() const override { return QStringLiteral("Sign Out"); }
    QString settingsSignOutSubtitle() const override { return QStringLiteral("Log out of your account"); }
    QString settingsSelectLanguage() const override { return QStringLiteral("Select Language"); }

    // Change password page (ChangePasswordPage).
    QString changePasswordTitle() const override { return QStringLiteral("Change Password"); }
    // Equal to editProfileSave, but each page has its own entry, so one button can be renamed
    // without touching the other.
    QString changePasswordSave() const override { return QStringLiteral("Save"); }
    QString changePasswordOld() const override { return QStringLiteral("Old Password"); }
    QString changePasswordNew() const override { return QStringLiteral("New Password"); }
    QString changePasswordConfirm() const override { return QStringLiteral("Confirm Password"); }
    // Takes no arguments, like the other messages of this page, so it can be shown as it is.
    QString changePasswordSuccess() const override { return QStringLiteral("Password changed successfully"); }

    // Downloads page.
    QString downloadsTitle() const override { return QStringLiteral("Downloads"); }
    QString downloadsEmptyTitle() const override { return QStringLiteral("No Downloads available"); }
    QString downloadsEmptySubtitle() const override { return QStringLiteral("Your downloaded files will appear here"); }
    // Words exist for today and yesterday only; the table has no label for an older day.
    QString downloadsToday() const override { return QStringLiteral("Today"); }
    QString downloadsYesterday() const override { return QStringLiteral("Yesterday"); }
    // The count selects the word and the string is what gets shown. They are separate because a
    // compact number cannot be counted reliably from its text: count 1200 with number "1.2K"
    // should give "1.2K Downloads", and count 1 with "1" should give "1 Download".
    QString downloadsCount(int count, const QString& number) const override
    {
        // Both forms begin with a space, since the number is joined directly in front of them.
        // Dropping it would give "3Downloads".
        return number + plural(count, QStringLiteral(" Download"), QStringLiteral(" Downloads"));
    }
    QString downloadsSize(const QString& kilobytes) const override
    {
        // The argument is text, so arg() inserts it without reformatting: "12.5" gives "Size: 12.5
        // KB". The caller is responsible for rounding and for the decimal sign.
        return QStringLiteral("Size: %1 KB").arg(kilobytes);
    }
    QString downloadsOpenFile() const override { return QStringLiteral("Open file"); }
    QString downloadsDeleteTitle() const override { return QStringLiteral("Delete File"); }
    QString downloadsDeleteMessage() const override
    {
        // The question does not name the file, so it fits whichever entry is being deleted.
        return QStringLiteral("Are you sure you want to delete this file?");
    }
    QString downloadsDeleteCancel() const override { return QStringLiteral("Cancel"); }
    // The button repeats the verb of the title "Delete File" instead of a plain OK, so the two
    // should be reworded together.
    QString downloadsDeleteConfirm() const override { return QStringLiteral("Delete"); }

    // Edit profile page.
    QString editProfileTitle() const override { return QStringLiteral("Edit profile"); }
    QString editProfileSave() const override { return QStringLiteral("Save"); }
    QString editProfileEditPhoto() const override { return QStringLiteral("Edit photo"); }
    QString editProfilePrimaryDetails() const override { return QStringLiteral("Primary details"); }
    QString editProfileFullName() const override { return QStringLiteral("Full name"); }
    QString editProfilePreferredName() const override { return QStringLiteral("Preferred name"); }
    QString editProfileFieldOfStudy() const override { return QStringLiteral("Field of Study"); }
    QString editProfileAcademicLevel() const override { return QStringLiteral("Academic Level"); }
    QString editProfileAcademicLink() const override { return QStringLiteral("Academic & Research Profile"); }
    QString editProfileAcademicLinkSubtitle() const override
    {
        return QStringLiteral("Update your academic level, field of study, and location");
    }
    QString editProfileContactInformation() const override { return QStringLiteral("Contact information"); }
    QString editProfileEmail() const override { return QStringLiteral("Email"); }
    QString editProfilePhone() const override { return QStringLiteral("Phone"); }
    QString editProfilePhoneRequired() const override { return QStringLiteral("Please enter a phone number"); }
    QString editProfileReadOnly() const override { return QStringLiteral("Read-only"); }
    QString editProfilePhotoSheetTitle() const override { return QStringLiteral("Upload photo"); }
    QString editProfilePhotoLibrary() const override { return QStringLiteral("View photo library"); }
    QString editProfileRemovePhoto() const override { return QStringLiteral("Remove photo"); }
    // Just the name of the filter; it carries no file patterns, which have to be added where the
    // dialog's filter is put together.
    QString editProfileImagesFilter() const override { return QStringLiteral("Images"); }
    QString editProfileInvalidPicture() const override
    {
        // The formats and the size limit are fixed parts of the sentence. If the accepted pictures
        // change, this text and its French counterpart must be changed by hand, as nothing here
        // ties them to the check.
        return QStringLiteral("Please select a valid image file (JPG, PNG, WebP) under 50MB");
    }
    QString editProfilePictureError() const override
    {
        // Worded apart from editProfileInvalidPicture: this one suggests trying again, while that
        // one asks for a different file.
        return QStringLiteral("Error processing image. Please try again.");
    }
    QString editProfileSaved() const override { return QStringLiteral("Profile updated successfully"); }
};

// An entry without an override leaves the class abstract. Checking it here gives one readable
// message in place of the longer template errors that make_unique would produce. Only presence is
// checked: an override returning an empty text passes.
static_assert(!std::is_abstract_v<SettingsTextsEn>, "the English table misses an entry of SettingsTexts");

} // namespace

// The one function of this file with external linkage, since the class sits in an unnamed
// namespace.
std::unique_ptr<const SettingsTexts> englishSettingsTexts()
{
    // Each call builds a new table, owned by the caller. The pointer converts to the const
    // interface type on return, so the table cannot be changed through it.
    return std::make_unique<SettingsTextsEn>();
}

} // namespace velmora
