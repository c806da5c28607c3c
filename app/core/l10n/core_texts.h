#pragma once

// The texts of core/: its shared views, presenters and layouts (status views, paged lists, the page
// scaffold and side navigation, fields, cards, the assistant prompt), failures, validators, dates and
// sizes, and what several features show (languages, academic levels, the consent sentence). Adding a
// text: l10n/app_localizations.h.

#include "l10n/text_table.h"

#include <QDate>
#include <QString>

#include <memory>

namespace velmora {

class CoreTexts : public TextTable {
public:
    // Form validators (the same English texts in both languages).
    virtual QString validatorEmailInvalid() const = 0;
    virtual QString validatorPasswordTooShort() const = 0;
    virtual QString validatorMinLength(int minimum) const = 0;
    virtual QString validatorMaxLength(int maximum) const = 0;
    virtual QString validatorPasswordsMustMatch() const = 0;

    // Dates (the same English text in both languages).
    virtual QString dateYesterday() const = 0;
    // A calendar day in a list, the month named in the language ("09 Dec 2026", "9 déc. 2026").
    virtual QString dateDay(QDate day) const = 0;

    // The date picker dialog: its buttons, the text entry's hint and errors, the mode switch.
    virtual QString datePickerCancel() const = 0;
    virtual QString datePickerSelect() const = 0;
    virtual QString datePickerHint() const = 0;
    virtual QString datePickerFormatError() const = 0;
    virtual QString datePickerRangeError() const = 0;
    virtual QString datePickerToInput() const = 0;
    virtual QString datePickerToCalendar() const = 0;
    virtual QString datePickerPreviousMonth() const = 0;
    virtual QString datePickerNextMonth() const = 0;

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
    // The connectivity notice, as a screen reader says it.
    virtual QString connectivityLost() const = 0;
    virtual QString connectivityRestored() const = 0;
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
    // The desktop's share options: the dialog's title, its three ways and the confirmation of a copy.
    virtual QString shareTitle() const = 0;
    virtual QString shareSaveCopy() const = 0;
    virtual QString shareShowInFolder() const = 0;
    virtual QString shareCopy() const = 0;
    virtual QString shareCopied() const = 0;

    // The consent sentence under the landing page's and the credential pages' entries, in five pieces
    // (lead, link, middle, link, end).
    virtual QString termsLead() const = 0;
    virtual QString termsOfService() const = 0;
    virtual QString termsMiddle() const = 0;
    virtual QString termsPrivacyPolicy() const = 0;
    virtual QString termsEnd() const = 0;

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

    // Phone field: its message for a number that does not fit the chosen country and the country
    // list's search hint (the same English texts in both languages), the country button's
    // accessible name (`country` is the chosen one's name) and the list's empty line.
    virtual QString phoneFieldInvalidNumber() const = 0;
    virtual QString phoneFieldSearchCountry() const = 0;
    virtual QString phoneFieldChooseCountry(const QString& country) const = 0;
    virtual QString phoneFieldNoCountry() const = 0;

protected:
    using TextTable::TextTable;
};

// The table in each language (core_texts_en.cpp, core_texts_fr.cpp).
std::unique_ptr<const CoreTexts> englishCoreTexts();
std::unique_ptr<const CoreTexts> frenchCoreTexts();

} // namespace velmora
