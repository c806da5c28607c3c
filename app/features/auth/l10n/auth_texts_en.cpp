// The English texts of the account pages: landing, sign-in and sign-up, sign-out and account switch,
// forgotten and new password, e-mail verification, and the profile completion wizard.

#include "features/auth/l10n/auth_texts.h"

#include <type_traits>

namespace velmora {

namespace {

// Supplies the English wording behind the AuthTexts interface, one override per text. Callers get
// the table from englishAuthTexts as a pointer to const AuthTexts and never name this type, which
// sits in an unnamed namespace. The class adds no fields, so each answer comes from literals and
// the arguments alone, and the methods may be called in any order. Some entries are fragments
// meant to be joined with each other or with a value, so their spaces and punctuation matter as
// much as their words. The override keyword and the static_assert below make the compiler reject a
// table that has drifted from the interface.
class AuthTextsEn final : public AuthTexts {
public:
    // The tag goes to the base class and has to name the language of the texts below. A new table
    // made by copying this one needs its own tag here, since nothing checks the tag against the
    // words.
    AuthTextsEn() : AuthTexts(QStringLiteral("en")) {}

    // Landing, sign-in, sign-up, sign-out and account switch.
    QString landingProductName() const override { return QStringLiteral("Velmora"); }
    QString landingSloganLead() const override { return QStringLiteral("Picture this:"); }
    // The trailing space is part of the text: joined with the first ending it gives "An app that
    // finds papers fast." Without it the two words at the seam would run together.
    QString landingSloganStart() const override { return QStringLiteral("An app that "); }
    // Each ending completes landingSloganStart, so it starts with a lower-case verb in the third
    // person and brings its own full stop. The list is built anew on every call, so a caller that
    // steps through it should keep one copy and must not take begin and end from two separate
    // calls.
    QStringList landingSloganEndings() const override
    {
        return {QStringLiteral("finds papers fast."),
                QStringLiteral("guides your research."),
                QStringLiteral("gives instant answers."),
                QStringLiteral("brainstorms with AI."),
                QStringLiteral("plans and tracks projects."),
                QStringLiteral("builds research skills."),
                QStringLiteral("matches you with scholarships."),
                QStringLiteral("connects you to pros.")};
    }
    QString landingLanguageUnknown() const override { return QStringLiteral("Unknown"); }
    QString landingLanguageMenu() const override { return QStringLiteral("Choose the language"); }
    QString landingDivider() const override { return QStringLiteral("or"); }
    QString landingContinueWithEmail() const override { return QStringLiteral("Continue with Email"); }
    QString authEmailLabel() const override { return QStringLiteral("Email"); }
    // Sample input that shows the shape of an address. It is display text, not a default value to
    // submit.
    QString authEmailHint() const override { return QStringLiteral("you@example.com"); }
    QString authPasswordLabel() const override { return QStringLiteral("Password"); }
    // Has the same words as signInButton, yet stays a separate entry because other languages tell
    // them apart: the French table has a noun for the title and a verb for the button.
    QString signInTitle() const override { return QStringLiteral("Sign In"); }
    QString signInHeading() const override { return QStringLiteral("Welcome back"); }
    QString signInLine() const override { return QStringLiteral("Enter your email and password to continue."); }
    QString signInForgotPassword() const override { return QStringLiteral("Forgot password?"); }
    QString signInButton() const override { return QStringLiteral("Sign In"); }
    // Ends in a space so that a link placed straight after it, such as signInCreateAccount, does
    // not touch the question mark.
    QString signInNoAccount() const override { return QStringLiteral("Don't have an account? "); }
    QString signInCreateAccount() const override { return QStringLiteral("Create an Account"); }
    QString signUpTitle() const override { return QStringLiteral("Create Account"); }
    // The product name is written out inside this sentence and not taken from landingProductName.
    // Renaming the product therefore means editing each text that contains it, here and in the
    // French table.
    QString signUpHeading() const override { return QStringLiteral("Let's Create Your Velmora Account"); }
    QString signUpLine() const override
    {
        return QStringLiteral("Enter your email and a strong password to get started.");
    }
    QString signUpButton() const override { return QStringLiteral("Create Account"); }
    QString signUpHaveAccount() const override { return QStringLiteral("Already have an account?"); }
    QString signUpSignIn() const override { return QStringLiteral("Sign in"); }
    // Names no cause, so it fits any failure that has no more precise text of its own.
    QString signUpUnexpectedFailure() const override
    {
        return QStringLiteral("An unexpected error occurred. Please try again.");
    }
    QString signUpDialogTitle() const override { return QStringLiteral("Confirm Your Email"); }
    QString signUpDialogLine() const override
    {
        return QStringLiteral("We'll send you a verification code to get started");
    }
    QString signUpDialogChangeEmail() const override { return QStringLiteral("Change Email"); }
    QString signUpInUseTitle() const override { return QStringLiteral("Oops! Email already in use."); }
    // The closing colon leads into the choices that follow, and "either" promises two of them,
    // with signUpInUseDivider as the word between. Offering a third choice would mean rewording
    // this sentence.
    QString signUpInUseText() const override
    {
        return QStringLiteral("The email you entered is already associated with an account. You can either:");
    }
    QString signUpInUseDivider() const override { return QStringLiteral("or"); }
    QString signUpInUseRetry() const override { return QStringLiteral("Try another email"); }
    QString googleButtonLabel() const override { return QStringLiteral("Continue with Google"); }
    QString rememberPasswordLine() const override { return QStringLiteral("Remember your password?"); }
    QString rememberPasswordBackToSignIn() const override { return QStringLiteral("Back to Sign In"); }
    QString signOutMessage() const override { return QStringLiteral("Signing you out securely..."); }
    QString changeAccountLine() const override { return QStringLiteral("Switch to a different account?"); }
    QString changeAccountLink() const override { return QStringLiteral("Switch account"); }
    QString changeAccountDialogTitle() const override { return QStringLiteral("Return to Login"); }
    // Warns of two effects, the logout and the loss of unsaved changes, and ends in a yes-or-no
    // question. The labels in changeAccountConfirm and changeAccountStay have to keep making sense
    // as its answers.
    QString changeAccountDialogText() const override
    {
        return QStringLiteral("You are about to log out and login with a different account. Any unsaved changes will be lost. Do you want to proceed?");
    }
    QString changeAccountConfirm() const override { return QStringLiteral("Login In Again"); }
    QString changeAccountStay() const override { return QStringLiteral("Stay Here"); }

    // Forgot-password, new-password and e-mail verification pages.
    QString forgotPasswordTitle() const override { return QStringLiteral("Forgot Password"); }
    QString forgotPasswordLine() const override { return QStringLiteral("Enter your email to receive a reset link."); }
    QString forgotPasswordEmailInvalid() const override
    {
        return QStringLiteral("Please enter a valid email address.");
    }
    QString forgotPasswordSend() const override { return QStringLiteral("Send reset link"); }
    QString accountNotFoundTitle() const override { return QStringLiteral("No account found for this email."); }
    QString accountNotFoundLine() const override
    {
        return QStringLiteral("We couldn't find an account associated with this email.");
    }
    QString accountNotFoundSuggestionsHead() const override { return QStringLiteral("Suggestions:"); }
    // One string holds all three suggestions. The bullets and line breaks are in the text itself,
    // so the view has to show it as plain multi-line text; a view that reads it as HTML would fold
    // the breaks into spaces.
    QString accountNotFoundSuggestions() const override
    {
        // The adjacent literals are merged by the compiler into a single one, which is why no
        // commas stand between them. There are two line breaks for three lines, and none at the
        // end, so no blank line trails the list.
        return QStringLiteral("• Check for typos in your email\n"
                              "• Try a different email address\n"
                              "• Sign up if you're new to Velmora");
    }
    QString accountNotFoundTryAgain() const override { return QStringLiteral("Try again"); }
    QString accountNotFoundCreateAccount() const override { return QStringLiteral("Create New Account"); }
    QString resetPasswordAppBarTitle() const override { return QStringLiteral("Change Password"); }
    QString resetPasswordHeading() const override { return QStringLiteral("Reset Your Password"); }
    QString resetPasswordLine() const override
    {
        return QStringLiteral("Enter your new password below. Make sure it's strong and secure.");
    }
    QString resetPasswordNewLabel() const override { return QStringLiteral("Enter new password"); }
    QString resetPasswordConfirmLabel() const override { return QStringLiteral("Confirm new password"); }
    QString resetPasswordSubmit() const override { return QStringLiteral("Submit"); }
    QString resetPasswordSuccessTitle() const override { return QStringLiteral("Password reset successfully!"); }
    QString resetPasswordSuccessLine() const override { return QStringLiteral("You can now access your account."); }
    QString resetPasswordSuccessLogin() const override { return QStringLiteral("Login"); }
    QString verifyEmailTitle() const override { return QStringLiteral("Verification"); }
    QString verifyEmailHeading() const override { return QStringLiteral("Verify Your Email"); }
    // First half of a sentence that is split around the user's address. It ends with the opening
    // bracket, so the address follows without a space, and verifyEmailSentAfter starts with the
    // closing bracket. The halves must be changed together. The code length is fixed in the
    // wording, unlike the count given to verifyEmailDigit, so a different length needs an edit
    // here too.
    QString verifyEmailSentBefore() const override
    {
        return QStringLiteral("We've sent a 6-digit code to your email (");
    }
    QString verifyEmailSentAfter() const override
    {
        return QStringLiteral("). Please enter it below to verify your account.");
    }
    // Describes one box of the code entry. The position is printed as given, so callers count from
    // 1, not 0.
    QString verifyEmailDigit(int position, int count) const override
    {
        // Each arg call fills the lowest-numbered marker still left, so the order of the calls
        // matters: position 2 and count 6 give first "Digit 2 of %2", then "Digit 2 of 6".
        // Swapping the calls would give "Digit 6 of 2".
        return QStringLiteral("Digit %1 of %2").arg(position).arg(count);
    }
    QString verifyEmailSubmit() const override { return QStringLiteral("Submit"); }
    QString verifyEmailNoCode() const override { return QStringLiteral("Didn't receive your code?"); }
    QString verifyEmailCheckSpam() const override { return QStringLiteral("Try checking your spam folder"); }
    QString verifyEmailOr() const override { return QStringLiteral("or"); }
    // One of three wordings about resending, next to verifyEmailResendIn and
    // verifyEmailTooManyAttempts. The table keeps no counter or timer, so the caller decides which
    // one applies and passes in the current number.
    QString verifyEmailResendAttemptsLeft(int left) const override
    {
        // The two-argument form of arg fills both markers in one pass and takes strings, hence
        // QString::number. With 3 left the text is "Resend code (3 attempts left)", with 1 left
        // "Resend code (1 attempt left)". The whole phrase goes through plural, so the noun and
        // the word after it stay together for translation.
        return QStringLiteral("Resend code (%1 %2)")
            .arg(QString::number(left), plural(left, QStringLiteral("attempt left"), QStringLiteral("attempts left")));
    }
    // The value is shown as plain seconds with no conversion to minutes, so 90 reads "Resend code
    // in 90s". The letter after the marker is ordinary text, because a marker is made up of digits
    // only.
    QString verifyEmailResendIn(int seconds) const override
    {
        return QStringLiteral("Resend code in %1s").arg(seconds);
    }
    QString verifyEmailTooManyAttempts() const override
    {
        return QStringLiteral("Too many attempts. Try again later.");
    }
    QString verifyEmailNotYourAddress() const override { return QStringLiteral("Not your email address?"); }
    QString verifyEmailCodeSent() const override { return QStringLiteral("A new code has been sent to your email"); }
    QString verifyEmailSuccessTitle() const override { return QStringLiteral("Success! You're in!"); }
    QString verifyEmailSuccessLine() const override { return QStringLiteral("Let's set up your account."); }
    QString verifyEmailContinue() const override { return QStringLiteral("Continue"); }
    QString verifyEmailLimitTitle() const override { return QStringLiteral("Maximum Attempts Reached"); }
    // Unlike the short verifyEmailTooManyAttempts, this text says that it is the resending that
    // ran out, and it offers a way on through support.
    QString verifyEmailLimitText() const override
    {
        return QStringLiteral("You have exceeded the maximum number of code resend attempts. Please contact support or try again later.");
    }
    QString verifyEmailLimitOk() const override { return QStringLiteral("OK"); }

    // Profile completion wizard and its academic background step.
    QString profileWizardTitle() const override { return QStringLiteral("Personalize Velmora"); }
    QString profileWizardSubtitle() const override { return QStringLiteral("Let's get to know you better"); }
    QString profileNameHeading() const override { return QStringLiteral("How should we address you?"); }
    QString profileNameLine() const override
    {
        return QStringLiteral("Provide your full name as you'd like it to appear on your profile.");
    }
    QString profileFullNameLabel() const override { return QStringLiteral("Enter Full Name"); }
    QString profilePreferredNameLabel() const override { return QStringLiteral("Enter Preferred Name"); }
    QString profilePathHeading() const override { return QStringLiteral("What kind of researcher are you?"); }
    QString profilePathLine() const override
    {
        return QStringLiteral("Choose your research path to personalize your experience and connect with relevant content.");
    }
    QString profilePathStudentTitle() const override { return QStringLiteral("I'm a Student"); }
    QString profilePathStudentDescription() const override
    {
        return QStringLiteral("Undergraduate, Graduate, PhD/Doctoral, etc.");
    }
    QString profilePathProfessionalTitle() const override { return QStringLiteral("I'm an Academic/Professional"); }
    QString profilePathProfessionalDescription() const override
    {
        return QStringLiteral("Faculty member, Healthcare professional, etc.");
    }
    // The emoji lies outside the 16-bit range and takes two QString units, so the size of this
    // text is one more than the characters seen. Code that cuts or steps through it by index must
    // not split that pair.
    QString profileFinishTitle() const override { return QStringLiteral("🎉 Almost Ready!"); }
    QString profileFinishSubtitle() const override
    {
        return QStringLiteral("We're preparing your personalized research experience...");
    }
    QString profileFinishSuccessTitle() const override
    {
        return QStringLiteral("🎯 Welcome aboard! Time to discover, learn, and excel in research!");
    }
    QString profileStartUsing() const override { return QStringLiteral("Start Using Velmora"); }
    QString profileAllowNotifications() const override { return QStringLiteral("Allow Notifications"); }
    QString profileNotNow() const override { return QStringLiteral("Not Now"); }
    QString profileSave() const override { return QStringLiteral("Save"); }
    QString profileUpdated() const override { return QStringLiteral("Profile updated successfully"); }
    // Speaks of notifications alone, so that a failure here is not taken for a failure to save the
    // profile.
    QString profileNotificationsFailed() const override
    {
        return QStringLiteral("Notifications could not be turned on. Please try again.");
    }
    // The academic step has two sets of heading and line. This one goes with academicLineStudent
    // and asks for institution and program; the professional set asks for a country only. Mixing
    // the sets would announce the wrong fields.
    QString academicHeadingStudent() const override { return QStringLiteral("What's your academic background?"); }
    QString academicLineStudent() const override
    {
        return QStringLiteral("Select your institution and program to personalize your experience");
    }
    QString academicHeadingProfessional() const override { return QStringLiteral("Where are you located?"); }
    QString academicLineProfessional() const override
    {
        return QStringLiteral("Help us personalize your experience by selecting your country");
    }
    QString academicProfessionalNotice() const override
    {
        return QStringLiteral("Select your country to discover research opportunities and connect with relevant content tailored to your professional needs.");
    }
    QString academicCountryLabel() const override { return QStringLiteral("Country"); }
    QString academicSelectCountry() const override { return QStringLiteral("Select your country"); }
    QString academicCountrySheetTitle() const override { return QStringLiteral("Select Country"); }
    QString academicSearchCountries() const override { return QStringLiteral("Search countries..."); }
    QString academicNoCountriesFound() const override { return QStringLiteral("No countries found"); }
    // The search text is put in exactly as passed, so an empty one leaves an empty pair of quotes.
    // With a single arg call, a percent sign typed by the user stays as it is. Should a second
    // value be added, use the multi-argument form, since a chained call would also look for
    // markers inside the user's text.
    QString academicNoCountryResults(const QString& search) const override
    {
        return QStringLiteral("No results for \"%1\". Try adjusting your search.").arg(search);
    }
    // Worded for a list that has nothing in it, so it does not mention searching;
    // academicNoCountriesFound is the wording for a search without a match.
    QString academicNoCountriesAvailable() const override { return QStringLiteral("No countries available"); }
    QString academicFieldLabel() const override { return QStringLiteral("Field of Study"); }
    QString academicFieldHint() const override { return QStringLiteral("Search for your field of study"); }
    QString academicNoFields() const override { return QStringLiteral("No fields of study available"); }
    QString academicSearchHint() const override { return QStringLiteral("Search..."); }
    QString academicNoResults() const override { return QStringLiteral("No results found"); }
    QString academicTryAdjusting(const QString& search) const override
    {
        return QStringLiteral("Try adjusting your search term: \"%1\"").arg(search);
    }
    QString academicNoItems() const override { return QStringLiteral("No items available"); }
    QString academicLevelLabel() const override { return QStringLiteral("Academic Level"); }
    QString academicSelectLevel() const override { return QStringLiteral("Select your academic level"); }
    QString academicLevelSheetTitle() const override { return QStringLiteral("Select Academic Level"); }
    QString academicClearSearch() const override { return QStringLiteral("Clear search"); }
};

// A pure virtual entry left without an override makes the class abstract, and the build stops here
// with a readable message, not deep inside make_unique. An entry to which AuthTexts gives a
// default body would not be noticed.
static_assert(!std::is_abstract_v<AuthTextsEn>, "the English table misses an entry of AuthTexts");

} // namespace

// The way to this table from outside the file. Each call creates a new object that the caller
// owns.
std::unique_ptr<const AuthTexts> englishAuthTexts()
{
    // The pointer converts to one to const AuthTexts on return, so the object is later deleted
    // through the base class. That requires AuthTexts to have a virtual destructor.
    return std::make_unique<AuthTextsEn>();
}

} // namespace velmora
