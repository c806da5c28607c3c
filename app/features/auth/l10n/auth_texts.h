#pragma once

// The texts of the account pages: landing, sign-in and sign-up, sign-out and account switch, forgotten
// and new password, e-mail verification, and the profile completion wizard. Adding a text:
// l10n/app_localizations.h.

#include "l10n/text_table.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace velmora {

class AuthTexts : public TextTable {
public:
    // Landing, sign-in, sign-up, sign-out and account switch: the landing page (product name, slogan
    // and its eight endings, the language menu's names and accessible name, the entries), the sign-in
    // and sign-up pages and the sign-up dialog, the Google and "back to sign in" buttons, the sign-out
    // wait and the account switch line and dialog (line and link English in both languages).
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
    virtual QString signOutMessage() const = 0;
    virtual QString changeAccountLine() const = 0;
    virtual QString changeAccountLink() const = 0;
    virtual QString changeAccountDialogTitle() const = 0;
    virtual QString changeAccountDialogText() const = 0;
    virtual QString changeAccountConfirm() const = 0;
    virtual QString changeAccountStay() const = 0;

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

protected:
    using TextTable::TextTable;
};

// The table in each language (auth_texts_en.cpp, auth_texts_fr.cpp).
std::unique_ptr<const AuthTexts> englishAuthTexts();
std::unique_ptr<const AuthTexts> frenchAuthTexts();

} // namespace velmora
