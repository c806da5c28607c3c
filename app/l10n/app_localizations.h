#pragma once

// The text tables: every text a person sees, in English and in French.
//
// Reading a text: a widget asks the table of the window it sits in, `l10n(this).dateYesterday()`
// (l10n/l10n_helper.h), or `AppLocalizations::of(this)` where a missing table is a programming error.
// The root view hands its window the table of the current language with `AppLocalizations::provide`
// (and again after every language change, then rebuilds); a widget finds it by walking up its
// parents, so dialogs, sheets and overlays parented to the window find it too. A widget that is not
// (yet) inside that window has no table: `of` throws and `l10n` gives English. So build views with
// their parent, or set their texts once they are shown. Read texts when drawing; do not keep the
// table across a language change.
//
// Adding a text: declare it here as a pure virtual entry (lowerCamelCase, feature first,
// `settingsTitle`; parameters as `int` for counts and `const QString&` for texts), then write it in
// both app_localizations_en.h and app_localizations_fr.h. Entries are pure virtual and the two
// tables are final classes that are instantiated: a table that misses an entry, or gives it other
// parameters, does not build. A word that depends on a count takes `plural(count, one, other)`,
// which follows the table's CLDR plural rule. Numbers inside texts are plain integers
// (QString::number). Texts that stay English in both languages are written in both tables.

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace velmora {

class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;
    AppLocalizations(const AppLocalizations&) = delete;
    AppLocalizations& operator=(const AppLocalizations&) = delete;

    // The table's language: "en" or "fr".
    const QString& localeName() const { return localeName_; }

    // The table of the root window the widget sits in; throws std::logic_error when there is none.
    static const AppLocalizations& of(const QWidget* widget);

    // Makes the table the one every widget inside `root` reads (the root view calls it).
    static void provide(QWidget* root, std::shared_ptr<const AppLocalizations> table);

    // Form validators (the same English texts in both languages).
    virtual QString validatorEmailInvalid() const = 0;
    virtual QString validatorPasswordTooShort() const = 0;
    virtual QString validatorMinLength(int minimum) const = 0;
    virtual QString validatorMaxLength(int maximum) const = 0;
    virtual QString validatorPasswordsMustMatch() const = 0;

    // Dates (the same English text in both languages).
    virtual QString dateYesterday() const = 0;

    // Sizes; `amount` is the number already written with its decimals.
    virtual QString sizeInBytes(const QString& amount) const = 0;
    virtual QString sizeInKilobytes(const QString& amount) const = 0;
    virtual QString sizeInMegabytes(const QString& amount) const = 0;
    virtual QString sizeInGigabytes(const QString& amount) const = 0;

    // Academic levels.
    virtual QString academicLevelUndergraduate() const = 0;
    virtual QString academicLevelMasters() const = 0;
    virtual QString academicLevelPhd() const = 0;
    virtual QString academicLevelProfessional() const = 0;

    // Languages offered to the user.
    virtual QString languageEnglish() const = 0;
    virtual QString languageFrench() const = 0;

    // Failures, by kind (core/error/failure_text.h).
    virtual QString failureNetwork() const = 0;
    virtual QString failureTimeout() const = 0;
    virtual QString failureSessionExpired() const = 0;
    virtual QString failureAccessDenied() const = 0;
    // A server's refusal without words of its own.
    virtual QString failureUnknown() const = 0;
    // An e-mail code the server did not accept; a code the server did not send.
    virtual QString failureCodeRefused() const = 0;
    virtual QString failureCodeNotSent() const = 0;
    // Every other failure.
    virtual QString failureGeneric() const = 0;

    // Start-up: the title of the message shown when the application cannot start.
    virtual QString startupFailedTitle() const = 0;

    // Desktop notifications: the title of a new message whose author has no name.
    virtual QString notificationNewMessageTitle() const = 0;

    // Shared status views: the spinner's accessible name, the wait line, the retry view ("Go back"
    // is the same English text in both languages).
    virtual QString loaderAccessibleName() const = 0;
    virtual QString fullscreenLoaderWait() const = 0;
    virtual QString tryAgainTitle() const = 0;
    virtual QString tryAgainHintOnline() const = 0;
    virtual QString tryAgainHintOffline() const = 0;
    virtual QString tryAgainRetry() const = 0;
    virtual QString tryAgainGoBack() const = 0;

    // Navigation: the page shown for a location no route has, and for a route opened with arguments
    // it cannot read; the title and the sentence of a page not built yet.
    virtual QString routeNotFound() const = 0;
    virtual QString routeNotShown() const = 0;
    virtual QString routeComingSoonTitle() const = 0;
    virtual QString routeComingSoonMessage() const = 0;

    // Step wizard: the step counter (the same English text in both languages), the buttons, the back
    // arrow's accessible name, and the submission view's failure message.
    virtual QString wizardStepCounter(int step, int total) const = 0;
    virtual QString wizardBack() const = 0;
    virtual QString wizardContinue() const = 0;
    virtual QString wizardPreviousStep() const = 0;
    virtual QString processFailed() const = 0;

    // Paged list: the end-of-list footer, the update check and its countdown, the scroll button's
    // and the refresh affordance's accessible names.
    virtual QString pagedListAllCaughtUp() const = 0;
    virtual QString pagedListAllCaughtUpHint() const = 0;
    virtual QString pagedListChecking() const = 0;
    virtual QString pagedListCheckingHint() const = 0;
    virtual QString pagedListCheckForUpdates() const = 0;
    virtual QString pagedListWait(int seconds) const = 0;
    virtual QString pagedListScrollToTop() const = 0;
    virtual QString pagedListScrollToBottom() const = 0;
    virtual QString pagedListPullToRefresh() const = 0;

    // Presenters: the close button of a sheet shown as a dialog, the exit of a full-screen sheet, the
    // wait dialog's line ("Please wait..." is the same English text in both languages).
    virtual QString presenterClose() const = 0;
    virtual QString presenterExitFullScreen() const = 0;
    virtual QString loadingDialogWait() const = 0;

    // Page scaffold: the back arrow's accessible name, the leave confirmation, and the warning that a
    // sign-in kept for this run only will not be remembered.
    virtual QString layoutBack() const = 0;
    virtual QString leaveConfirmationMessage() const = 0;
    virtual QString leaveConfirmationLeave() const = 0;
    virtual QString leaveConfirmationStay() const = 0;
    virtual QString sessionNotRemembered() const = 0;

    // Password field: the accessible names of its visibility toggle.
    virtual QString passwordFieldShow() const = 0;
    virtual QString passwordFieldHide() const = 0;

    // Rich text: the read-more toggle of a cut text; the line shown when a text cannot be shown (the
    // same English text in both languages).
    virtual QString truncateReadMore() const = 0;
    virtual QString truncateReadLess() const = 0;
    virtual QString richTextRenderError() const = 0;

    // Research paper card.
    virtual QString articleCardPublished() const = 0;
    virtual QString articleCardJournal() const = 0;
    virtual QString articleCardNoJournal() const = 0;
    virtual QString articleCardAbstract() const = 0;
    virtual QString articleCardFullArticle() const = 0;
    virtual QString articleCardTapToSelect() const = 0;
    virtual QString articleCardSelected() const = 0;

    // Collapsible section: the accessible names of its toggle.
    virtual QString collapsibleSectionExpand() const = 0;
    virtual QString collapsibleSectionCollapse() const = 0;

    // Files: the download button's actions, its ring while it downloads and its failure toast
    // (`reason` is the failure's sentence); the document preview's close button.
    virtual QString downloadButtonDownload() const = 0;
    virtual QString downloadButtonOpenFile() const = 0;
    virtual QString downloadButtonDownloading() const = 0;
    virtual QString downloadFailed(const QString& reason) const = 0;
    virtual QString documentPreviewClose() const = 0;

    // Project timeline durations: the non-zero parts of a span in months, weeks and days.
    virtual QString projectTimelineDurationDays(int days) const = 0;
    virtual QString projectTimelineDurationWeeks(int weeks) const = 0;
    virtual QString projectTimelineDurationWeeksDays(int weeks, int days) const = 0;
    virtual QString projectTimelineDurationMonths(int months) const = 0;
    virtual QString projectTimelineDurationMonthsDays(int months, int days) const = 0;
    virtual QString projectTimelineDurationMonthsWeeks(int months, int weeks) const = 0;
    virtual QString projectTimelineDurationMonthsWeeksDays(int months, int weeks, int days) const = 0;

    // Landing, sign-in, sign-up, sign-out and account switch: the landing page (product name, slogan
    // and its eight endings, the language menu's names and accessible name, the entries), the
    // sign-in and sign-up pages and the sign-up dialog, the Google and "back to sign in" buttons, the
    // consent sentence in five pieces (lead, link, middle, link, end), the sign-out wait and the
    // account switch line and dialog (line and link English in both languages).
    virtual QString landingProductName() const = 0;
    virtual QString landingSloganLead() const = 0;
    virtual QString landingSloganStart() const = 0;
    virtual QStringList landingSloganEndings() const = 0;
    virtual QString landingLanguageUnknown() const = 0;
    virtual QString landingLanguageMenu() const = 0;
    virtual QString landingDivider() const = 0;
    virtual QString landingContinueWithEmail() const = 0;
    virtual QString authEmailLabel() const = 0;
    virtual QString authEmailHint() const = 0;
    virtual QString authPasswordLabel() const = 0;
    virtual QString signInTitle() const = 0;
    virtual QString signInHeading() const = 0;
    virtual QString signInLine() const = 0;
    virtual QString signInForgotPassword() const = 0;
    virtual QString signInButton() const = 0;
    virtual QString signInNoAccount() const = 0;
    virtual QString signInCreateAccount() const = 0;
    virtual QString signUpTitle() const = 0;
    virtual QString signUpHeading() const = 0;
    virtual QString signUpLine() const = 0;
    virtual QString signUpButton() const = 0;
    virtual QString signUpHaveAccount() const = 0;
    virtual QString signUpSignIn() const = 0;
    virtual QString signUpUnexpectedFailure() const = 0;
    virtual QString signUpDialogTitle() const = 0;
    virtual QString signUpDialogLine() const = 0;
    virtual QString signUpDialogChangeEmail() const = 0;
    virtual QString signUpInUseTitle() const = 0;
    virtual QString signUpInUseText() const = 0;
    virtual QString signUpInUseDivider() const = 0;
    virtual QString signUpInUseRetry() const = 0;
    virtual QString googleButtonLabel() const = 0;
    virtual QString rememberPasswordLine() const = 0;
    virtual QString rememberPasswordBackToSignIn() const = 0;
    virtual QString termsLead() const = 0;
    virtual QString termsOfService() const = 0;
    virtual QString termsMiddle() const = 0;
    virtual QString termsPrivacyPolicy() const = 0;
    virtual QString termsEnd() const = 0;
    virtual QString signOutMessage() const = 0;
    virtual QString changeAccountLine() const = 0;
    virtual QString changeAccountLink() const = 0;
    virtual QString changeAccountDialogTitle() const = 0;
    virtual QString changeAccountDialogText() const = 0;
    virtual QString changeAccountConfirm() const = 0;
    virtual QString changeAccountStay() const = 0;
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
    // Home tab: the tab shell and the home page.
    virtual QString homeNavOvik() const = 0;
    virtual QString homeNavProject() const = 0;
    virtual QString homeNavServices() const = 0;
    virtual QString homeNavLibrary() const = 0;
    virtual QString homeNavScholar() const = 0;
    virtual QString homeTitleHome() const = 0;
    virtual QString homeTitleProjects() const = 0;
    virtual QString homeTitleServices() const = 0;
    virtual QString homeTitleLibrary() const = 0;
    virtual QString homeTitleScholarships() const = 0;
    virtual QString homeMessages() const = 0;
    virtual QString homeGreeting() const = 0;
    virtual QString homeResearcher() const = 0;
    virtual QString homeHowCanWeHelp() const = 0;
    virtual QString homeFindPapersTitle() const = 0;
    virtual QString homeFindPapersSubtitle() const = 0;
    virtual QString homeResearchTitle() const = 0;
    virtual QString homeResearchSubtitle() const = 0;
    virtual QString homeSearchTitle() const = 0;
    virtual QString homeSearchSubtitle() const = 0;
    virtual QString homeStartConversation() const = 0;
    virtual QString homeStartConversationHint() const = 0;
    virtual QString homeAskAnything() const = 0;

    // Side navigation: the desktop rail and the drawer.
    virtual QString sidenavOvik() const = 0;
    virtual QString sidenavMyProject() const = 0;
    virtual QString sidenavServices() const = 0;
    virtual QString sidenavLibrary() const = 0;
    virtual QString sidenavScholarships() const = 0;
    virtual QString sidenavMessages() const = 0;
    virtual QString sidenavMyOrders() const = 0;
    virtual QString sidenavTransactions() const = 0;
    virtual QString sidenavDownloads() const = 0;
    virtual QString sidenavSettings() const = 0;
    virtual QString sidenavSignOut() const = 0;
    virtual QString sidenavQuickLinks() const = 0;
    virtual QString sidenavResources() const = 0;
    virtual QString sidenavAnnouncements() const = 0;
    virtual QString researcherTypeUnknown() const = 0;
    virtual QString researcherTypeStudent() const = 0;
    virtual QString researcherTypeAcademicProfessional() const = 0;
    virtual QString researcherTypeOther() const = 0;

    // Notification bell and the notification permission sheets.
    virtual QString notificationBellLabel() const = 0;
    virtual QString notificationPermissionTitle() const = 0;
    virtual QString notificationPermissionMessage() const = 0;
    virtual QString notificationPermissionNotNow() const = 0;
    virtual QString notificationPermissionAllow() const = 0;
    virtual QString notificationPermissionOpenSettings() const = 0;

    // Assistant prompt and account shortcuts.
    virtual QString askAiButton() const = 0;
    virtual QString askAiResponseTitle() const = 0;
    virtual QString askAiError() const = 0;
    virtual QString askAiThinking() const = 0;
    virtual QString askAiClose() const = 0;
    virtual QString contactSupportLiveChat() const = 0;
    virtual QString contactSupportLiveChatSubtitle() const = 0;
    virtual QString buyPointSubscribeNow() const = 0;
    // Forgot-password page and its account-not-found sheet; the suggestions are one text, a line each.
    virtual QString forgotPasswordTitle() const = 0;
    virtual QString forgotPasswordLine() const = 0;
    virtual QString forgotPasswordEmailInvalid() const = 0;
    virtual QString forgotPasswordSend() const = 0;
    virtual QString accountNotFoundTitle() const = 0;
    virtual QString accountNotFoundLine() const = 0;
    virtual QString accountNotFoundSuggestionsHead() const = 0;
    virtual QString accountNotFoundSuggestions() const = 0;
    virtual QString accountNotFoundTryAgain() const = 0;
    virtual QString accountNotFoundCreateAccount() const = 0;

    // New-password page and its success dialog.
    virtual QString resetPasswordAppBarTitle() const = 0;
    virtual QString resetPasswordHeading() const = 0;
    virtual QString resetPasswordLine() const = 0;
    virtual QString resetPasswordNewLabel() const = 0;
    virtual QString resetPasswordConfirmLabel() const = 0;
    virtual QString resetPasswordSubmit() const = 0;
    virtual QString resetPasswordSuccessTitle() const = 0;
    virtual QString resetPasswordSuccessLine() const = 0;
    virtual QString resetPasswordSuccessLogin() const = 0;

    // E-mail verification page: the sentence around the address, the code boxes' accessible names,
    // the resend control (`left` presses that still send a code, `seconds` to wait) and its dialogs.
    virtual QString verifyEmailTitle() const = 0;
    virtual QString verifyEmailHeading() const = 0;
    virtual QString verifyEmailSentBefore() const = 0;
    virtual QString verifyEmailSentAfter() const = 0;
    virtual QString verifyEmailDigit(int position, int count) const = 0;
    virtual QString verifyEmailSubmit() const = 0;
    virtual QString verifyEmailNoCode() const = 0;
    virtual QString verifyEmailCheckSpam() const = 0;
    virtual QString verifyEmailOr() const = 0;
    virtual QString verifyEmailResendAttemptsLeft(int left) const = 0;
    virtual QString verifyEmailResendIn(int seconds) const = 0;
    virtual QString verifyEmailTooManyAttempts() const = 0;
    virtual QString verifyEmailNotYourAddress() const = 0;
    virtual QString verifyEmailCodeSent() const = 0;
    virtual QString verifyEmailSuccessTitle() const = 0;
    virtual QString verifyEmailSuccessLine() const = 0;
    virtual QString verifyEmailContinue() const = 0;
    virtual QString verifyEmailLimitTitle() const = 0;
    virtual QString verifyEmailLimitText() const = 0;
    virtual QString verifyEmailLimitOk() const = 0;

    // Profile completion wizard and its academic background step (the country sheet's empty texts are
    // the same English text in both languages; `search` is what the person typed).
    virtual QString profileWizardTitle() const = 0;
    virtual QString profileWizardSubtitle() const = 0;
    virtual QString profileNameHeading() const = 0;
    virtual QString profileNameLine() const = 0;
    virtual QString profileFullNameLabel() const = 0;
    virtual QString profilePreferredNameLabel() const = 0;
    virtual QString profilePathHeading() const = 0;
    virtual QString profilePathLine() const = 0;
    virtual QString profilePathStudentTitle() const = 0;
    virtual QString profilePathStudentDescription() const = 0;
    virtual QString profilePathProfessionalTitle() const = 0;
    virtual QString profilePathProfessionalDescription() const = 0;
    virtual QString profileFinishTitle() const = 0;
    virtual QString profileFinishSubtitle() const = 0;
    virtual QString profileFinishSuccessTitle() const = 0;
    virtual QString profileStartUsing() const = 0;
    virtual QString profileAllowNotifications() const = 0;
    virtual QString profileNotNow() const = 0;
    virtual QString profileSave() const = 0;
    virtual QString profileUpdated() const = 0;
    virtual QString profileNotificationsFailed() const = 0;
    virtual QString academicHeadingStudent() const = 0;
    virtual QString academicLineStudent() const = 0;
    virtual QString academicHeadingProfessional() const = 0;
    virtual QString academicLineProfessional() const = 0;
    virtual QString academicProfessionalNotice() const = 0;
    virtual QString academicCountryLabel() const = 0;
    virtual QString academicSelectCountry() const = 0;
    virtual QString academicCountrySheetTitle() const = 0;
    virtual QString academicSearchCountries() const = 0;
    virtual QString academicNoCountriesFound() const = 0;
    virtual QString academicNoCountryResults(const QString& search) const = 0;
    virtual QString academicNoCountriesAvailable() const = 0;
    virtual QString academicFieldLabel() const = 0;
    virtual QString academicFieldHint() const = 0;
    virtual QString academicNoFields() const = 0;
    virtual QString academicSearchHint() const = 0;
    virtual QString academicNoResults() const = 0;
    virtual QString academicTryAdjusting(const QString& search) const = 0;
    virtual QString academicNoItems() const = 0;
    virtual QString academicLevelLabel() const = 0;
    virtual QString academicSelectLevel() const = 0;
    virtual QString academicLevelSheetTitle() const = 0;
    virtual QString academicClearSearch() const = 0;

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

    // Phone field: its message for a number that does not fit the chosen country and the country
    // list's search hint (the same English texts in both languages), the country button's
    // accessible name (`country` is the chosen one's name) and the list's empty line.
    virtual QString phoneFieldInvalidNumber() const = 0;
    virtual QString phoneFieldSearchCountry() const = 0;
    virtual QString phoneFieldChooseCountry(const QString& country) const = 0;
    virtual QString phoneFieldNoCountry() const = 0;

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
    explicit AppLocalizations(QString localeName) : localeName_(std::move(localeName)) {}

    // The word for a count: `one` where the table's plural rule says one, else `other`.
    QString plural(qint64 count, const QString& one, const QString& other) const;

private:
    QString localeName_;
};

// The table of a language: "en" (or "en_US", ...) gives English, "fr" French. Any other language
// throws std::invalid_argument: callers resolve the language first (AppLocalizationsDelegate).
std::unique_ptr<AppLocalizations> lookupAppLocalizations(QStringView locale);

} // namespace velmora
