/*
 * Holds the application's English wording as const entries that return a QString, or a QStringList
 * in one case. An entry without parameters gives back fixed words; one with parameters puts a
 * count, a name or a ready-made amount into its sentence. Words that depend on a count go through
 * plural, and the project durations share three private helpers that join a number to its noun.
 * The class adds no data of its own, so entries can be read in whatever order. A compile-time
 * check at the end refuses an incomplete table.
 */
#pragma once

// The English texts: the one source of every English text of the application.

#include "l10n/app_localizations.h"

#include <type_traits>

namespace velmora {

// The `override` on the entries makes the compiler reject a signature that differs from the base,
// such as an int in place of a const QString&, instead of quietly adding an unrelated method. A
// new entry needs the keyword too, or that check is lost for it.
class AppLocalizationsEn final : public AppLocalizations {
public:
    AppLocalizationsEn() : AppLocalizations(QStringLiteral("en")) {}

    QString validatorEmailInvalid() const override { return QStringLiteral("Please enter a valid email address"); }
    QString validatorPasswordTooShort() const override
    {
        // The limit of 6 is part of the sentence, while validatorMinLength takes its number as an
        // argument. Whoever changes the shortest accepted password has to change this text by hand
        // as well.
        return QStringLiteral("Password must be at least 6 characters long");
    }
    // The limit is inclusive: 3 gives "The field must have 3 or more characters", so a check that
    // shows this text has to accept exactly 3. The number goes in as plain digits, without
    // grouping.
    QString validatorMinLength(int minimum) const override
    {
        return QStringLiteral("The field must have %1 or more characters").arg(minimum);
    }
    // Inclusive like the minimum: 20 gives "The field must have not more than 20 characters",
    // which tells the person that 20 still pass.
    QString validatorMaxLength(int maximum) const override
    {
        return QStringLiteral("The field must have not more than %1 characters").arg(maximum);
    }
    QString validatorPasswordsMustMatch() const override
    {
        return QStringLiteral("The Password and Confirm Password must match");
    }

    QString dateYesterday() const override { return QStringLiteral("Yesterday"); }

    // The four size entries only append a unit. The amount comes in as finished text, so picking
    // the unit, dividing and rounding happen before the call: "1.5" passed to sizeInMegabytes
    // gives "1.5 MB". The space belongs to the unit, so the amount should not end in one.
    QString sizeInBytes(const QString& amount) const override { return amount + QStringLiteral(" bytes"); }
    QString sizeInKilobytes(const QString& amount) const override { return amount + QStringLiteral(" KB"); }
    QString sizeInMegabytes(const QString& amount) const override { return amount + QStringLiteral(" MB"); }
    QString sizeInGigabytes(const QString& amount) const override { return amount + QStringLiteral(" GB"); }

    QString academicLevelUndergraduate() const override { return QStringLiteral("Undergraduate"); }
    // The labels reach further than the method names: this one also covers MD, and
    // academicLevelPhd also covers residency. Judge the level a person picked by the label they
    // saw, not by the name in the code.
    QString academicLevelMasters() const override { return QStringLiteral("Masters/MD"); }
    QString academicLevelPhd() const override { return QStringLiteral("Residency/PhD"); }
    QString academicLevelProfessional() const override { return QStringLiteral("Professional"); }

    // Language names are in English here, so French appears as "French" and not in its own
    // spelling.
    QString languageEnglish() const override { return QStringLiteral("English"); }
    QString languageFrench() const override { return QStringLiteral("French"); }

    // The failure entries from here to failureGeneric take no argument, so a status code or a
    // server's message cannot reach the person through them. The wording alone has to say what
    // went wrong and, where something can be done, what to do next.
    QString failureNetwork() const override
    {
        return QStringLiteral("Unable to connect to the server. Please check your internet connection.");
    }
    QString failureTimeout() const override { return QStringLiteral("The request timed out. Please try again later."); }
    QString failureSessionExpired() const override { return QStringLiteral("Your session has expired. Please log in again."); }
    QString failureAccessDenied() const override
    {
        return QStringLiteral("Access Denied. Please check credentials and try again.");
    }
    QString failureUnknown() const override { return QStringLiteral("Unknown error occurred"); }
    QString failureCodeRefused() const override { return QStringLiteral("The code is invalid or has expired."); }
    QString failureCodeNotSent() const override { return QStringLiteral("Unable to send code, please try again."); }
    QString failureGeneric() const override { return QStringLiteral("Something went wrong. Please try again."); }

    // The product name is written into the literal instead of being taken from landingProductName.
    // Renaming the product means editing this entry and others one by one, among them
    // signUpHeading, termsLead, settingsAboutSection, profileWizardTitle and profileStartUsing.
    QString startupFailedTitle() const override { return QStringLiteral("Velmora could not start"); }

    QString notificationNewMessageTitle() const override { return QStringLiteral("New message"); }

    QString loaderAccessibleName() const override { return QStringLiteral("Loading"); }
    QString fullscreenLoaderWait() const override { return QStringLiteral("Please wait"); }
    QString tryAgainTitle() const override { return QStringLiteral("Unable to fetch data"); }
    // The table keeps no connection state: the caller chooses between this hint and
    // tryAgainHintOffline, which alone of the two sends the person to check the connection.
    QString tryAgainHintOnline() const override { return QStringLiteral("Please try again"); }
    QString tryAgainHintOffline() const override { return QStringLiteral("Check your connection and try again"); }
    QString tryAgainRetry() const override { return QStringLiteral("Try Again"); }
    QString tryAgainGoBack() const override { return QStringLiteral("Go back"); }
    QString routeNotFound() const override { return QStringLiteral("Page not found"); }
    QString routeNotShown() const override { return QStringLiteral("This page cannot be opened"); }
    QString routeComingSoonTitle() const override { return QStringLiteral("Coming soon"); }
    QString routeComingSoonMessage() const override
    {
        return QStringLiteral("This page is still being prepared. It will be ready in a coming version of Velmora.");
    }
    QString presenterClose() const override { return QStringLiteral("Close"); }
    QString presenterExitFullScreen() const override { return QStringLiteral("Exit full screen"); }
    // Differs from fullscreenLoaderWait by its three dots. They are separate entries, so a change
    // to one leaves the other as it is.
    QString loadingDialogWait() const override { return QStringLiteral("Please wait..."); }
    QString layoutBack() const override { return QStringLiteral("Back"); }
    // The two line breaks leave an empty line between the question and the warning. They work in
    // plain text; a label that treats the string as rich text would fold them into a single space.
    QString leaveConfirmationMessage() const override { return QStringLiteral("Are you sure you want to close?\n\nAny unsaved changes or progress will be lost."); }
    QString leaveConfirmationLeave() const override { return QStringLiteral("Leave"); }
    QString leaveConfirmationStay() const override { return QStringLiteral("Stay"); }
    QString sessionNotRemembered() const override { return QStringLiteral("Your sign-in can't be saved on this computer: you will need to sign in again next time."); }

    QString wizardStepCounter(int step, int total) const override
    {
        // The first arg call fills the lowest marker, %1, and the second fills %2, so 2 and 5 give
        // "Step 2 of 5". Chaining works because the first value is digits and cannot bring in a
        // new marker. The step is printed as passed, so a zero-based index needs one added before
        // the call.
        return QStringLiteral("Step %1 of %2").arg(step).arg(total);
    }
    QString wizardBack() const override { return QStringLiteral("Back"); }
    QString wizardContinue() const override { return QStringLiteral("Continue"); }
    QString wizardPreviousStep() const override { return QStringLiteral("Previous step"); }
    QString processFailed() const override { return QStringLiteral("Process failed. Please try again."); }

    QString pagedListAllCaughtUp() const override { return QStringLiteral("All caught up!"); }
    QString pagedListAllCaughtUpHint() const override { return QStringLiteral("You've seen all available content"); }
    QString pagedListChecking() const override { return QStringLiteral("Checking for updates..."); }
    QString pagedListCheckingHint() const override
    {
        return QStringLiteral("Please wait while we look for new content");
    }
    QString pagedListCheckForUpdates() const override { return QStringLiteral("Check for updates"); }
    // The letter follows the marker directly, so 30 gives "Wait 30s". Qt reads up to two digits
    // after the percent sign as the marker's number; a digit in place of the "s" would change
    // which marker this is.
    QString pagedListWait(int seconds) const override { return QStringLiteral("Wait %1s").arg(seconds); }
    QString pagedListScrollToTop() const override { return QStringLiteral("Back to the top"); }
    // The bottom is called "the latest", which fits a list whose newest entry comes last. The text
    // for the top names just the place and makes no such promise.
    QString pagedListScrollToBottom() const override { return QStringLiteral("Back to the latest"); }
    // The wording asks for scrolling up, not pulling as the method name has it, so the gesture it
    // is shown with should match the words.
    QString pagedListPullToRefresh() const override { return QStringLiteral("Keep scrolling up to refresh"); }

    // The pair names what a press will do, not the present state: "Show password" goes with a
    // hidden password and "Hide password" with a visible one. Swapping them would tell the person
    // the opposite.
    QString passwordFieldShow() const override { return QStringLiteral("Show password"); }
    QString passwordFieldHide() const override { return QStringLiteral("Hide password"); }

    QString truncateReadMore() const override { return QStringLiteral("Read More"); }
    QString truncateReadLess() const override { return QStringLiteral("Read Less"); }
    QString richTextRenderError() const override { return QStringLiteral("Error rendering content"); }

    QString articleCardPublished() const override { return QStringLiteral("Published"); }
    QString articleCardJournal() const override { return QStringLiteral("Journal"); }
    // Takes the place of a journal's name, not of the "Journal" label above. The caller decides
    // when the name counts as absent.
    QString articleCardNoJournal() const override { return QStringLiteral("N/A"); }
    QString articleCardAbstract() const override { return QStringLiteral("Abstract"); }
    QString articleCardFullArticle() const override { return QStringLiteral("Full Article"); }
    QString articleCardTapToSelect() const override { return QStringLiteral("Tap to select"); }
    QString articleCardSelected() const override { return QStringLiteral("Selected"); }

    // Like the password pair, this names the action: "Show" belongs to a closed section and "Hide"
    // to an open one.
    QString collapsibleSectionExpand() const override { return QStringLiteral("Show"); }
    QString collapsibleSectionCollapse() const override { return QStringLiteral("Hide"); }

    QString downloadButtonDownload() const override { return QStringLiteral("Download"); }
    QString downloadButtonOpenFile() const override { return QStringLiteral("Open file"); }
    QString downloadButtonDownloading() const override { return QStringLiteral("Downloading"); }
    // Appended, not passed through arg, so a percent sign in the reason stays as it is. The reason
    // appears in whatever language it arrives in, and an empty one leaves the text ending in a
    // colon and a space.
    QString downloadFailed(const QString& reason) const override { return QStringLiteral("Download failed: ") + reason; }
    QString documentPreviewClose() const override { return QStringLiteral("Close"); }

    // The entry for days alone: 1 gives "1 day" and 5 gives "5 days". Zero is not hidden but reads
    // "0 days", so leaving out empty parts is up to the caller, who picks the entry that fits the
    // parts it has.
    QString projectTimelineDurationDays(int days) const override { return daysPart(days); }
    QString projectTimelineDurationWeeks(int weeks) const override { return weeksPart(weeks); }
    QString projectTimelineDurationWeeksDays(int weeks, int days) const override
    {
        // Both parts go in through one arg call, which fills the two markers in a single pass and
        // does not search the inserted text again. Two weeks and three days give "2 weeks and 3
        // days", each noun following its own count.
        return QStringLiteral("%1 and %2").arg(weeksPart(weeks), daysPart(days));
    }
    QString projectTimelineDurationMonths(int months) const override { return monthsPart(months); }
    // The order of the arguments is largest unit first, and since they are plain ints a swap would
    // compile: 1 and 5 give "1 month and 5 days", while 5 and 1 give "5 months and 1 day".
    QString projectTimelineDurationMonthsDays(int months, int days) const override
    {
        return QStringLiteral("%1 and %2").arg(monthsPart(months), daysPart(days));
    }
    QString projectTimelineDurationMonthsWeeks(int months, int weeks) const override
    {
        return QStringLiteral("%1 and %2").arg(monthsPart(months), weeksPart(weeks));
    }
    QString projectTimelineDurationMonthsWeeksDays(int months, int weeks, int days) const override
    {
        // A comma stands between the first two parts and "and" before the last, so 1, 2 and 3 give
        // "1 month, 2 weeks and 3 days". The three counts are independent: nothing here carries
        // spare days over into weeks.
        return QStringLiteral("%1, %2 and %3").arg(monthsPart(months), weeksPart(weeks), daysPart(days));
    }

    // Landing, sign-in, sign-up, sign-out and account switch.
    QString landingProductName() const override { return QStringLiteral("Velmora"); }
    QString landingSloganLead() const override { return QStringLiteral("Picture this:"); }
    // The trailing space is needed because an ending from landingSloganEndings follows directly:
    // "An app that " and "finds papers fast." join into one sentence. Without it the two words
    // would run together.
    QString landingSloganStart() const override { return QStringLiteral("An app that "); }
    // Each ending completes landingSloganStart, so it opens with a lower-case verb that agrees
    // with "An app that" and closes with its own full stop. A new ending must keep that form.
    // Callers should go by the list's size, so that adding one needs no change elsewhere.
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
    // Lower case, as a word between two options. signUpInUseDivider and verifyEmailOr hold the
    // same word in their own entries, so a change of style has to touch the three of them.
    QString landingDivider() const override { return QStringLiteral("or"); }
    QString landingContinueWithEmail() const override { return QStringLiteral("Continue with Email"); }
    QString authEmailLabel() const override { return QStringLiteral("Email"); }
    // The sample address uses a domain reserved for examples, so it cannot belong to a real
    // person. Keep to such a domain when changing it.
    QString authEmailHint() const override { return QStringLiteral("you@example.com"); }
    QString authPasswordLabel() const override { return QStringLiteral("Password"); }
    QString signInTitle() const override { return QStringLiteral("Sign In"); }
    QString signInHeading() const override { return QStringLiteral("Welcome back"); }
    QString signInLine() const override { return QStringLiteral("Enter your email and password to continue."); }
    QString signInForgotPassword() const override { return QStringLiteral("Forgot password?"); }
    QString signInButton() const override { return QStringLiteral("Sign In"); }
    // Ends in a space because signInCreateAccount is meant to follow on the same line.
    // signUpHaveAccount and rememberPasswordLine have no such space, so the gap after those has to
    // come from the layout.
    QString signInNoAccount() const override { return QStringLiteral("Don't have an account? "); }
    QString signInCreateAccount() const override { return QStringLiteral("Create an Account"); }
    QString signUpTitle() const override { return QStringLiteral("Create Account"); }
    QString signUpHeading() const override { return QStringLiteral("Let's Create Your Velmora Account"); }
    QString signUpLine() const override
    {
        return QStringLiteral("Enter your email and a strong password to get started.");
    }
    QString signUpButton() const override { return QStringLiteral("Create Account"); }
    // No trailing space here, unlike signInNoAccount: joined directly to signUpSignIn, the
    // question mark would touch the next word.
    QString signUpHaveAccount() const override { return QStringLiteral("Already have an account?"); }
    QString signUpSignIn() const override { return QStringLiteral("Sign in"); }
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
    QString signUpInUseText() const override
    {
        // The closing colon leads into choices shown below it, which signUpInUseDivider and
        // signUpInUseRetry help to word. The sentence does not stand well without them.
        return QStringLiteral("The email you entered is already associated with an account. You can either:");
    }
    QString signUpInUseDivider() const override { return QStringLiteral("or"); }
    QString signUpInUseRetry() const override { return QStringLiteral("Try another email"); }
    QString googleButtonLabel() const override { return QStringLiteral("Continue with Google"); }
    QString rememberPasswordLine() const override { return QStringLiteral("Remember your password?"); }
    QString rememberPasswordBackToSignIn() const override { return QStringLiteral("Back to Sign In"); }
    // One sentence cut around its two document names, so those can be drawn or clicked apart from
    // the rest. In order: termsLead, termsOfService, termsMiddle, termsPrivacyPolicy, termsEnd.
    // The spaces sit in this piece's end and on both sides of termsMiddle, so the pieces join
    // without added gaps; trimming one would glue words together.
    QString termsLead() const override { return QStringLiteral("By using this app, you agree to Velmora's "); }
    QString termsOfService() const override { return QStringLiteral("Terms of Service"); }
    QString termsMiddle() const override { return QStringLiteral(" and you acknowledge that you've read our "); }
    QString termsPrivacyPolicy() const override { return QStringLiteral("Privacy Policy"); }
    QString termsEnd() const override { return QStringLiteral("."); }
    QString signOutMessage() const override { return QStringLiteral("Signing you out securely..."); }
    QString changeAccountLine() const override { return QStringLiteral("Switch to a different account?"); }
    QString changeAccountLink() const override { return QStringLiteral("Switch account"); }
    QString changeAccountDialogTitle() const override { return QStringLiteral("Return to Login"); }
    QString changeAccountDialogText() const override
    {
        return QStringLiteral("You are about to log out and login with a different account. Any unsaved changes will be lost. Do you want to proceed?");
    }
    QString changeAccountConfirm() const override { return QStringLiteral("Login In Again"); }
    QString changeAccountStay() const override { return QStringLiteral("Stay Here"); }
    // Settings tab (SettingsPage, its language and theme sheets).
    QString settingsTitle() const override { return QStringLiteral("Settings"); }
    QString settingsAccountSection() const override { return QStringLiteral("Account Settings"); }
    QString settingsEditProfile() const override { return QStringLiteral("Edit Profile"); }
    QString settingsEditProfileSubtitle() const override
    {
        return QStringLiteral("Update your profile information and preferences");
    }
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
    // The three mode names answer the title "Dark Mode": the light theme is "Off" and the dark one
    // "On". If settingsDarkMode were reworded to something like "Theme", these two words would
    // stop making sense.
    QString settingsThemeSystem() const override { return QStringLiteral("System default"); }
    QString settingsThemeOff() const override { return QStringLiteral("Off"); }
    QString settingsThemeOn() const override { return QStringLiteral("On"); }
    QString settingsSupportSection() const override { return QStringLiteral("Support"); }
    QString settingsHelpCenter() const override { return QStringLiteral("Help Center"); }
    QString settingsHelpCenterSubtitle() const override
    {
        return QStringLiteral("Get help and find answers to your questions");
    }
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
    QString changePasswordSave() const override { return QStringLiteral("Save"); }
    QString changePasswordOld() const override { return QStringLiteral("Old Password"); }
    QString changePasswordNew() const override { return QStringLiteral("New Password"); }
    QString changePasswordConfirm() const override { return QStringLiteral("Confirm Password"); }
    QString changePasswordSuccess() const override { return QStringLiteral("Password changed successfully"); }
    // Home tab: the tab shell and the home page.
    QString homeNavOvik() const override { return QStringLiteral("Ovik"); }
    // The navigation labels may be shorter than the page titles: here "Project" against "My
    // Project" in homeTitleProjects, and "Scholar" against "Scholarships". Using a title for a
    // label would need more width.
    QString homeNavProject() const override { return QStringLiteral("Project"); }
    QString homeNavServices() const override { return QStringLiteral("Services"); }
    QString homeNavLibrary() const override { return QStringLiteral("Library"); }
    QString homeNavScholar() const override { return QStringLiteral("Scholar"); }
    // The home page's title is the product name, not the word "Home", so it has to change along
    // with landingProductName.
    QString homeTitleHome() const override { return QStringLiteral("Velmora"); }
    QString homeTitleProjects() const override { return QStringLiteral("My Project"); }
    QString homeTitleServices() const override { return QStringLiteral("Services"); }
    QString homeTitleLibrary() const override { return QStringLiteral("Library"); }
    QString homeTitleScholarships() const override { return QStringLiteral("Scholarships"); }
    QString homeMessages() const override { return QStringLiteral("Messages"); }
    // Just the word, with no name, comma or space after it; whatever shows a name beside it has to
    // separate the two.
    QString homeGreeting() const override { return QStringLiteral("Hi"); }
    QString homeResearcher() const override { return QStringLiteral("Researcher"); }
    QString homeHowCanWeHelp() const override { return QStringLiteral("How can we help you research today?"); }
    QString homeFindPapersTitle() const override { return QStringLiteral("Find Papers"); }
    QString homeFindPapersSubtitle() const override
    {
        return QStringLiteral("Discover relevant academic papers and publications for your research topic.");
    }
    QString homeResearchTitle() const override { return QStringLiteral("Research"); }
    QString homeResearchSubtitle() const override
    {
        return QStringLiteral("Conduct in-depth research and get summaries, insights, and references.");
    }
    QString homeSearchTitle() const override { return QStringLiteral("Search"); }
    QString homeSearchSubtitle() const override
    {
        return QStringLiteral("Quickly discover academic facts, definitions, and concise explanations.");
    }
    QString homeStartConversation() const override { return QStringLiteral("Or start a conversation"); }
    QString homeStartConversationHint() const override
    {
        return QStringLiteral("Ask questions, brainstorm ideas, or get research guidance");
    }
    QString homeAskAnything() const override { return QStringLiteral("Ask anything..."); }

    // Side navigation: the desktop rail and the drawer.
    QString sidenavOvik() const override { return QStringLiteral("Ovik"); }
    // The side navigation has its own entries even where the words match the home tab's: this one
    // equals homeTitleProjects. Renaming a section therefore means changing both groups, or the
    // same place gets two names.
    QString sidenavMyProject() const override { return QStringLiteral("My Project"); }
    QString sidenavServices() const override { return QStringLiteral("Services"); }
    QString sidenavLibrary() const override { return QStringLiteral("Library"); }
    QString sidenavScholarships() const override { return QStringLiteral("Scholarships"); }
    QString sidenavMessages() const override { return QStringLiteral("Messages"); }
    QString sidenavMyOrders() const override { return QStringLiteral("My Orders"); }
    QString sidenavTransactions() const override { return QStringLiteral("Transactions"); }
    QString sidenavDownloads() const override { return QStringLiteral("Downloads"); }
    QString sidenavSettings() const override { return QStringLiteral("Settings"); }
    QString sidenavSignOut() const override { return QStringLiteral("Sign Out"); }
    QString sidenavQuickLinks() const override { return QStringLiteral("Quick Links"); }
    QString sidenavResources() const override { return QStringLiteral("Resources"); }
    QString sidenavAnnouncements() const override { return QStringLiteral("Announcements"); }
    // "Unknown" and researcherTypeOther's "Other" are kept apart: the first says the type is not
    // known, the second is a type in its own right. Merging them would lose that difference.
    QString researcherTypeUnknown() const override { return QStringLiteral("Unknown"); }
    QString researcherTypeStudent() const override { return QStringLiteral("Student"); }
    QString researcherTypeAcademicProfessional() const override { return QStringLiteral("Academic Professional"); }
    QString researcherTypeOther() const override { return QStringLiteral("Other"); }

    // Notification bell and the notification permission sheets.
    QString notificationBellLabel() const override { return QStringLiteral("Notifications"); }
    QString notificationPermissionTitle() const override { return QStringLiteral("Stay Connected & Informed"); }
    QString notificationPermissionMessage() const override
    {
        return QStringLiteral("Get timely updates about research opportunities, deadlines, and important announcements.");
    }
    QString notificationPermissionNotNow() const override { return QStringLiteral("Not Now"); }
    QString notificationPermissionAllow() const override { return QStringLiteral("Allow Notifications"); }
    // An alternative to notificationPermissionAllow: that text promises to allow notifications at
    // once, this one merely leads to the settings. The caller has to pick the one that matches
    // what its button does.
    QString notificationPermissionOpenSettings() const override { return QStringLiteral("Open Settings"); }

    // Assistant prompt and account shortcuts.
    QString askAiButton() const override { return QStringLiteral("Ask Ovik"); }
    // The assistant's name is written into the literal. It also appears in askAiButton,
    // homeNavOvik and sidenavOvik, so a rename has to reach those as well.
    QString askAiResponseTitle() const override { return QStringLiteral("Ovik Response"); }
    QString askAiError() const override { return QStringLiteral("Something went wrong"); }
    QString askAiThinking() const override { return QStringLiteral("Thinking..."); }
    QString askAiClose() const override { return QStringLiteral("Close"); }
    QString contactSupportLiveChat() const override { return QStringLiteral("Live Chat Support"); }
    QString contactSupportLiveChatSubtitle() const override { return QStringLiteral("Get instant help from our team"); }
    QString buyPointSubscribeNow() const override { return QStringLiteral("Subscribe Now"); }
    // Forgot-password, new-password and e-mail verification pages.
    QString forgotPasswordTitle() const override { return QStringLiteral("Forgot Password"); }
    QString forgotPasswordLine() const override { return QStringLiteral("Enter your email to receive a reset link."); }
    // The same sentence as validatorEmailInvalid apart from the full stop. Being separate entries,
    // they can differ on screen, and a new wording has to be entered twice.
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
    QString accountNotFoundSuggestions() const override
    {
        // The compiler joins the three literals into one string, so the line breaks come from the
        // "\n" at the end of the first two and not from the layout of the source. A further line
        // needs a "\n" on the one before it. The bullets are ordinary characters in the text,
        // which means a wrapped line is not indented beneath its bullet.
        return QStringLiteral("• Check for typos in your email\n"
                              "• Try a different email address\n"
                              "• Sign up if you're new to Velmora");
    }
    QString accountNotFoundTryAgain() const override { return QStringLiteral("Try again"); }
    QString accountNotFoundCreateAccount() const override { return QStringLiteral("Create New Account"); }
    // The bar says "Change Password" while resetPasswordHeading says "Reset Your Password". The
    // bar's words match changePasswordTitle, but the entries are separate, so editing one page's
    // title does not alter the other.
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
    QString verifyEmailSentBefore() const override
    {
        // First half of a sentence that the address completes: this text, the address, then
        // verifyEmailSentAfter. The parenthesis opened here is closed there, and neither side has
        // a space at the join. The 6 is fixed in the wording, so a change in the code's length
        // needs an edit here, while verifyEmailDigit takes its count as an argument.
        return QStringLiteral("We've sent a 6-digit code to your email (");
    }
    QString verifyEmailSentAfter() const override
    {
        // Starts with the closing parenthesis for verifyEmailSentBefore, so it reads properly only
        // straight after the address.
        return QStringLiteral("). Please enter it below to verify your account.");
    }
    // The position is printed as passed and so counts from one: 1 and 6 give "Digit 1 of 6". A
    // zero-based field index would announce the first box as digit 0.
    QString verifyEmailDigit(int position, int count) const override
    {
        return QStringLiteral("Digit %1 of %2").arg(position).arg(count);
    }
    QString verifyEmailSubmit() const override { return QStringLiteral("Submit"); }
    QString verifyEmailNoCode() const override { return QStringLiteral("Didn't receive your code?"); }
    QString verifyEmailCheckSpam() const override { return QStringLiteral("Try checking your spam folder"); }
    QString verifyEmailOr() const override { return QStringLiteral("or"); }
    QString verifyEmailResendAttemptsLeft(int left) const override
    {
        // The number is turned into text first because both markers are filled by one arg call,
        // which takes strings. plural supplies the whole phrase after the number: 1 gives "Resend
        // code (1 attempt left)" and 3 gives "Resend code (3 attempts left)". Zero takes the
        // plural form in English, "0 attempts left".
        return QStringLiteral("Resend code (%1 %2)")
            .arg(QString::number(left), plural(left, QStringLiteral("attempt left"), QStringLiteral("attempts left")));
    }
    // The wait stays in seconds however long it is: 90 gives "Resend code in 90s", not a minute
    // and a half. To count down, the caller asks again with a smaller number.
    QString verifyEmailResendIn(int seconds) const override
    {
        return QStringLiteral("Resend code in %1s").arg(seconds);
    }
    QString verifyEmailTooManyAttempts() const override
    {
        // A single line for the same kind of limit that verifyEmailLimitTitle and
        // verifyEmailLimitText explain at length, where the person is also pointed to support. If
        // the advice changes, look at both wordings.
        return QStringLiteral("Too many attempts. Try again later.");
    }
    QString verifyEmailNotYourAddress() const override { return QStringLiteral("Not your email address?"); }
    QString verifyEmailCodeSent() const override { return QStringLiteral("A new code has been sent to your email"); }
    QString verifyEmailSuccessTitle() const override { return QStringLiteral("Success! You're in!"); }
    QString verifyEmailSuccessLine() const override { return QStringLiteral("Let's set up your account."); }
    QString verifyEmailContinue() const override { return QStringLiteral("Continue"); }
    QString verifyEmailLimitTitle() const override { return QStringLiteral("Maximum Attempts Reached"); }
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
        // Examples, not a full list: the "etc." leaves room for levels that are not named. They
        // should still agree with the academic level labels, where doctoral study appears as
        // "Residency/PhD".
        return QStringLiteral("Undergraduate, Graduate, PhD/Doctoral, etc.");
    }
    QString profilePathProfessionalTitle() const override { return QStringLiteral("I'm an Academic/Professional"); }
    QString profilePathProfessionalDescription() const override
    {
        return QStringLiteral("Faculty member, Healthcare professional, etc.");
    }
    // The emoji takes two UTF-16 units in a QString, so size() is larger than the number of
    // visible characters, and cutting the text by index could split it. The same holds for
    // profileFinishSuccessTitle. Drawing it depends on a font that has the glyph.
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
    // The same words as notificationPermissionAllow, and profileNotNow repeats
    // notificationPermissionNotNow. The wizard and the permission sheets can thus be worded apart,
    // but a shared change has to be made in both places.
    QString profileAllowNotifications() const override { return QStringLiteral("Allow Notifications"); }
    QString profileNotNow() const override { return QStringLiteral("Not Now"); }
    QString profileSave() const override { return QStringLiteral("Save"); }
    QString profileUpdated() const override { return QStringLiteral("Profile updated successfully"); }
    QString profileNotificationsFailed() const override
    {
        return QStringLiteral("Notifications could not be turned on. Please try again.");
    }
    // Student wording for the academic step. The line below it speaks of institution and program,
    // which the professional wording leaves out, so the heading and line must be taken from the
    // same pair.
    QString academicHeadingStudent() const override { return QStringLiteral("What's your academic background?"); }
    QString academicLineStudent() const override
    {
        return QStringLiteral("Select your institution and program to personalize your experience");
    }
    // Professional counterpart of academicHeadingStudent. Its line and the longer notice ask for a
    // country alone, so they would mislead if the step also demanded a field of study or a level.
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
    QString academicNoCountryResults(const QString& search) const override
    {
        // The search text is shown in quotes just as it was typed: "Fra" gives: No results for
        // "Fra". Try adjusting your search. There is a single arg call, so a "%1" typed by the
        // person is not replaced in turn. An empty search would leave bare quotes;
        // academicNoCountriesAvailable words the case where no term is involved.
        return QStringLiteral("No results for \"%1\". Try adjusting your search.").arg(search);
    }
    QString academicNoCountriesAvailable() const override { return QStringLiteral("No countries available"); }
    QString academicFieldLabel() const override { return QStringLiteral("Field of Study"); }
    QString academicFieldHint() const override { return QStringLiteral("Search for your field of study"); }
    QString academicNoFields() const override { return QStringLiteral("No fields of study available"); }
    QString academicSearchHint() const override { return QStringLiteral("Search..."); }
    QString academicNoResults() const override { return QStringLiteral("No results found"); }
    QString academicTryAdjusting(const QString& search) const override
    {
        // Like the country text, but the term closes the sentence and nothing says what was
        // searched, so it fits fields of study and other lists alike. It gives advice only;
        // academicNoResults states the result.
        return QStringLiteral("Try adjusting your search term: \"%1\"").arg(search);
    }
    QString academicNoItems() const override { return QStringLiteral("No items available"); }
    QString academicLevelLabel() const override { return QStringLiteral("Academic Level"); }
    QString academicSelectLevel() const override { return QStringLiteral("Select your academic level"); }
    QString academicLevelSheetTitle() const override { return QStringLiteral("Select Academic Level"); }
    QString academicClearSearch() const override { return QStringLiteral("Clear search"); }

    // Downloads page.
    QString downloadsTitle() const override { return QStringLiteral("Downloads"); }
    QString downloadsEmptyTitle() const override { return QStringLiteral("No Downloads available"); }
    QString downloadsEmptySubtitle() const override { return QStringLiteral("Your downloaded files will appear here"); }
    QString downloadsToday() const override { return QStringLiteral("Today"); }
    // The same word as dateYesterday, held separately for the downloads page next to
    // downloadsToday. Changing the general date wording does not reach this one.
    QString downloadsYesterday() const override { return QStringLiteral("Yesterday"); }
    QString downloadsCount(int count, const QString& number) const override
    {
        // The count is used solely to choose the noun; what appears is the text in number, so the
        // caller may format it. 1 with "1" gives "1 Download", 1200 with "1,200" gives "1,200
        // Downloads". Both must describe the same amount, or noun and number disagree. The space
        // between them is part of the noun.
        return number + plural(count, QStringLiteral(" Download"), QStringLiteral(" Downloads"));
    }
    QString downloadsSize(const QString& kilobytes) const override
    {
        // The unit is fixed, so the argument must already be in kilobytes: "128" gives "Size: 128
        // KB". A raw byte count would be shown as a size about a thousand times too large. For a
        // unit that follows the size, there are the sizeIn entries.
        return QStringLiteral("Size: %1 KB").arg(kilobytes);
    }
    QString downloadsOpenFile() const override { return QStringLiteral("Open file"); }
    QString downloadsDeleteTitle() const override { return QStringLiteral("Delete File"); }
    QString downloadsDeleteMessage() const override
    {
        // Speaks of one file, as does the title, so deleting several at once would need its own
        // wording.
        return QStringLiteral("Are you sure you want to delete this file?");
    }
    QString downloadsDeleteCancel() const override { return QStringLiteral("Cancel"); }
    QString downloadsDeleteConfirm() const override { return QStringLiteral("Delete"); }

    // Phone field.
    QString phoneFieldInvalidNumber() const override { return QStringLiteral("Invalid Mobile Number"); }
    QString phoneFieldSearchCountry() const override { return QStringLiteral("Search country"); }
    // Says the present choice first and then what a press does: "France" gives "Country: France.
    // Choose another". The name goes in as passed, so it has to be in the right language already.
    QString phoneFieldChooseCountry(const QString& country) const override
    {
        return QStringLiteral("Country: %1. Choose another").arg(country);
    }
    QString phoneFieldNoCountry() const override { return QStringLiteral("No country matches"); }

    // Edit profile page.
    QString editProfileTitle() const override { return QStringLiteral("Edit profile"); }
    QString editProfileSave() const override { return QStringLiteral("Save"); }
    QString editProfileEditPhoto() const override { return QStringLiteral("Edit photo"); }
    QString editProfilePrimaryDetails() const override { return QStringLiteral("Primary details"); }
    QString editProfileFullName() const override { return QStringLiteral("Full name"); }
    QString editProfilePreferredName() const override { return QStringLiteral("Preferred name"); }
    // Matches academicFieldLabel, and editProfileAcademicLevel matches academicLevelLabel. The
    // same detail should carry one name in the wizard and on this page, so change them together.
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
    // For a missing number. phoneFieldInvalidNumber covers one that was entered but is wrong, so
    // the caller has to test for empty before it tests the format.
    QString editProfilePhoneRequired() const override { return QStringLiteral("Please enter a phone number"); }
    QString editProfileReadOnly() const override { return QStringLiteral("Read-only"); }
    QString editProfilePhotoSheetTitle() const override { return QStringLiteral("Upload photo"); }
    QString editProfilePhotoLibrary() const override { return QStringLiteral("View photo library"); }
    QString editProfileRemovePhoto() const override { return QStringLiteral("Remove photo"); }
    // Only the visible name of the file type. A Qt file dialog filter also needs patterns in
    // parentheses after the name, and these are not part of the translated text.
    QString editProfileImagesFilter() const override { return QStringLiteral("Images"); }
    QString editProfileInvalidPicture() const override
    {
        // The formats and the 50MB limit are spelled out in the sentence. It takes no arguments,
        // so a change to the accepted types or size has to be repeated here, or the person is told
        // the wrong rule.
        return QStringLiteral("Please select a valid image file (JPG, PNG, WebP) under 50MB");
    }
    QString editProfilePictureError() const override
    {
        // For a picture that could not be processed, as opposed to one that was refused:
        // editProfileInvalidPicture asks for another file, this one suggests trying again.
        return QStringLiteral("Error processing image. Please try again.");
    }
    // Word for word the same as profileUpdated, under its own entry for this page.
    QString editProfileSaved() const override { return QStringLiteral("Profile updated successfully"); }

private:
    // Joins a count to its noun for the project durations: 1 gives "1 month", 4 gives "4 months"
    // and 0 gives "0 months". Sharing this helper keeps the month wording alike in the entries
    // that combine units.
    QString monthsPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("month"), QStringLiteral("months"));
        // QString::number writes plain digits whatever the system locale, so 1200 becomes "1200"
        // without a separator. The space between number and noun comes from the pattern, so the
        // nouns above carry none.
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
    // Works as monthsPart does: 1 gives "1 week" and 2 gives "2 weeks". It does not turn four
    // weeks into a month; the split into units is done before the call.
    QString weeksPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("week"), QStringLiteral("weeks"));
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
    // The days' counterpart: 1 gives "1 day" and 3 gives "3 days". Ten days stay "10 days" here,
    // even though weeks have their own helper.
    QString daysPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("day"), QStringLiteral("days"));
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
};

// A pure virtual entry without an override leaves the class abstract. This check then stops the
// build with a readable message wherever the header is included, even if nothing there creates the
// table.
static_assert(!std::is_abstract_v<AppLocalizationsEn>, "the English table misses an entry of AppLocalizations");

} // namespace velmora
