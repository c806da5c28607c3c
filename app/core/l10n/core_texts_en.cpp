// The English texts of core/: its shared views, presenters and layouts (status views, paged lists, the
// page scaffold and side navigation, fields, cards, the assistant prompt), failures, validators, dates
// and sizes, and what several features show (languages, academic levels, the consent sentence).

#include "core/l10n/core_texts.h"

#include <QLocale>

#include <type_traits>

namespace velmora {

namespace {

// Holds no state of its own: an entry is either a fixed literal or is built from its arguments on
// each call, so the order of calls does not matter. The class is hidden in this file and reached
// through englishCoreTexts(), which hands it out as a const CoreTexts. Since the entries are
// marked override, changing a signature in CoreTexts without changing it here stops the build.
class CoreTextsEn final : public CoreTexts {
public:
    // The language code goes up to TextTable through the constructor CoreTexts inherits from it.
    CoreTextsEn() : CoreTexts(QStringLiteral("en")) {}

    QString validatorEmailInvalid() const override { return QStringLiteral("Please enter a valid email address"); }
    QString validatorPasswordTooShort() const override
    {
        // The 6 is part of the sentence, not an argument as in validatorMinLength, so a change of
        // the minimum password length has to be made in this text as well.
        return QStringLiteral("Password must be at least 6 characters long");
    }
    QString validatorMinLength(int minimum) const override
    {
        // The bound is inclusive: a minimum of 8 reads "8 or more", so a field of exactly 8
        // characters has to pass the check this message goes with.
        return QStringLiteral("The field must have %1 or more characters").arg(minimum);
    }
    QString validatorMaxLength(int maximum) const override
    {
        // Inclusive too: with a maximum of 50, a text of 50 characters still fits and one of 51
        // does not.
        return QStringLiteral("The field must have not more than %1 characters").arg(maximum);
    }
    QString validatorPasswordsMustMatch() const override
    {
        return QStringLiteral("The Password and Confirm Password must match");
    }

    QString dateYesterday() const override { return QStringLiteral("Yesterday"); }
    // The locale is fixed to English rather than taken from the system, or the month would be
    // named in the computer's language inside an English screen. "dd" pads the day to two digits
    // and "MMM" gives the short month name, so 9 December 2026 becomes "09 Dec 2026".
    QString dateDay(QDate day) const override { return QLocale(QLocale::English).toString(day, QStringLiteral("dd MMM yyyy")); }
    QString datePickerCancel() const override { return QStringLiteral("Cancel"); }
    QString datePickerSelect() const override { return QStringLiteral("Select"); }
    // Month first, unlike the day-first order of dateDay. The hint tells people what to type, so
    // it has to stay in step with the order in which the text entry reads a date.
    QString datePickerHint() const override { return QStringLiteral("mm/dd/yyyy"); }
    QString datePickerFormatError() const override { return QStringLiteral("Enter valid date"); }
    // Separate from the format error: this is for text that does read as a date but falls outside
    // the range the picker accepts.
    QString datePickerRangeError() const override { return QStringLiteral("Enter date in valid range"); }
    QString datePickerToInput() const override { return QStringLiteral("Switch to input"); }
    QString datePickerToCalendar() const override { return QStringLiteral("Switch to calendar"); }
    QString datePickerPreviousMonth() const override { return QStringLiteral("Previous month"); }
    QString datePickerNextMonth() const override { return QStringLiteral("Next month"); }

    // The number arrives as finished text and is not rounded or converted here. The suffix of each
    // size entry brings its own leading space, so "1.5" becomes "1.5 MB" in megabytes, and callers
    // should add no space themselves.
    QString sizeInBytes(const QString& amount) const override { return amount + QStringLiteral(" bytes"); }
    QString sizeInKilobytes(const QString& amount) const override { return amount + QStringLiteral(" KB"); }
    QString sizeInMegabytes(const QString& amount) const override { return amount + QStringLiteral(" MB"); }
    QString sizeInGigabytes(const QString& amount) const override { return amount + QStringLiteral(" GB"); }

    QString academicLevelUndergraduate() const override { return QStringLiteral("Undergraduate"); }
    QString academicLevelMasters() const override { return QStringLiteral("Masters/MD"); }
    QString academicLevelPhd() const override { return QStringLiteral("Residency/PhD"); }
    QString academicLevelProfessional() const override { return QStringLiteral("Professional"); }

    QString languageEnglish() const override { return QStringLiteral("English"); }
    QString languageFrench() const override { return QStringLiteral("French"); }

    // failureText picks this sentence for FailureKind::Network. The failure's own message is not
    // passed in, so these failure entries cannot show its log detail.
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
    // Shown for a ServerRefusal whose message is empty or only white space. A refusal with words
    // of its own does not reach this entry.
    QString failureUnknown() const override { return QStringLiteral("Unknown error occurred"); }
    // One kind covers both a wrong code and an expired one, so the sentence has to name both
    // possibilities.
    QString failureCodeRefused() const override { return QStringLiteral("The code is invalid or has expired."); }
    QString failureCodeNotSent() const override { return QStringLiteral("Unable to send code, please try again."); }
    // Stands for four kinds at once: UnreadableReply, Cache, Storage and Unexpected. It must
    // therefore stay general and not hint at a particular cause.
    QString failureGeneric() const override { return QStringLiteral("Something went wrong. Please try again."); }

    // The application's name is written into this title, and again in routeComingSoonMessage and
    // termsLead. A rename has to touch all three.
    QString startupFailedTitle() const override { return QStringLiteral("Velmora could not start"); }

    QString notificationNewMessageTitle() const override { return QStringLiteral("New message"); }

    QString loaderAccessibleName() const override { return QStringLiteral("Loading"); }
    QString fullscreenLoaderWait() const override { return QStringLiteral("Please wait"); }
    QString tryAgainTitle() const override { return QStringLiteral("Unable to fetch data"); }
    // The retry view has two hints under one title. This one suits a working connection, so it
    // does not send the reader to check the network; the offline one does.
    QString tryAgainHintOnline() const override { return QStringLiteral("Please try again"); }
    QString tryAgainHintOffline() const override { return QStringLiteral("Check your connection and try again"); }
    QString connectivityLost() const override { return QStringLiteral("No internet connection"); }
    QString connectivityRestored() const override { return QStringLiteral("Back online"); }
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
    QString loadingDialogWait() const override { return QStringLiteral("Please wait..."); }
    QString layoutBack() const override { return QStringLiteral("Back"); }
    // The two line feeds leave an empty line between the question and the warning. They are plain
    // text, so a view that treats the text as HTML would run the two together.
    QString leaveConfirmationMessage() const override { return QStringLiteral("Are you sure you want to close?\n\nAny unsaved changes or progress will be lost."); }
    QString leaveConfirmationLeave() const override { return QStringLiteral("Leave"); }
    QString leaveConfirmationStay() const override { return QStringLiteral("Stay"); }
    QString sessionNotRemembered() const override { return QStringLiteral("Your sign-in can't be saved on this computer: you will need to sign in again next time."); }

    QString wizardStepCounter(int step, int total) const override
    {
        // Each arg() fills the lowest-numbered marker left, so the first call takes %1 and the
        // second %2. Step 2 with a total of 5 gives "Step 2 of 5". The step is printed as passed,
        // so the caller has to count from 1 if the first step is to read "Step 1".
        return QStringLiteral("Step %1 of %2").arg(step).arg(total);
    }
    QString wizardBack() const override { return QStringLiteral("Back"); }
    QString wizardContinue() const override { return QStringLiteral("Continue"); }
    QString wizardPreviousStep() const override { return QStringLiteral("Previous step"); }
    QString processFailed() const override { return QStringLiteral("Process failed. Please try again."); }

    // This heading and its hint belong together, as do pagedListChecking and
    // pagedListCheckingHint; changing one line of a pair calls for a look at the other.
    QString pagedListAllCaughtUp() const override { return QStringLiteral("All caught up!"); }
    QString pagedListAllCaughtUpHint() const override { return QStringLiteral("You've seen all available content"); }
    QString pagedListChecking() const override { return QStringLiteral("Checking for updates..."); }
    QString pagedListCheckingHint() const override
    {
        return QStringLiteral("Please wait while we look for new content");
    }
    QString pagedListCheckForUpdates() const override { return QStringLiteral("Check for updates"); }
    // The unit is joined to the number, so 5 gives "Wait 5s". The text holds a single value, which
    // means a running countdown has to ask for it again at each change.
    QString pagedListWait(int seconds) const override { return QStringLiteral("Wait %1s").arg(seconds); }
    QString pagedListScrollToTop() const override { return QStringLiteral("Back to the top"); }
    // Says "the latest" rather than "the bottom", which fits a list whose newest items come last.
    QString pagedListScrollToBottom() const override { return QStringLiteral("Back to the latest"); }
    QString pagedListPullToRefresh() const override { return QStringLiteral("Keep scrolling up to refresh"); }

    QString passwordFieldShow() const override { return QStringLiteral("Show password"); }
    QString passwordFieldHide() const override { return QStringLiteral("Hide password"); }

    QString truncateReadMore() const override { return QStringLiteral("Read More"); }
    QString truncateReadLess() const override { return QStringLiteral("Read Less"); }
    QString richTextRenderError() const override { return QStringLiteral("Error rendering content"); }

    QString articleCardPublished() const override { return QStringLiteral("Published"); }
    QString articleCardJournal() const override { return QStringLiteral("Journal"); }
    // Takes the place of the journal's name when a paper has none, so it should stay short enough
    // to sit beside the journal label.
    QString articleCardNoJournal() const override { return QStringLiteral("N/A"); }
    QString articleCardAbstract() const override { return QStringLiteral("Abstract"); }
    QString articleCardFullArticle() const override { return QStringLiteral("Full Article"); }
    QString articleCardTapToSelect() const override { return QStringLiteral("Tap to select"); }
    QString articleCardSelected() const override { return QStringLiteral("Selected"); }

    // A bare verb, with no mention of the section it acts on. As the toggle's accessible name it
    // describes what a press will do, not the present state.
    QString collapsibleSectionExpand() const override { return QStringLiteral("Show"); }
    QString collapsibleSectionCollapse() const override { return QStringLiteral("Hide"); }

    QString downloadButtonDownload() const override { return QStringLiteral("Download"); }
    QString downloadButtonOpenFile() const override { return QStringLiteral("Open file"); }
    QString downloadButtonDownloading() const override { return QStringLiteral("Downloading"); }
    // The reason is joined on rather than put through arg(), so a percent sign in it is kept as it
    // stands. It usually brings its own full stop, which is why none is added: a timeout gives
    // "Download failed: The request timed out. Please try again later."
    QString downloadFailed(const QString& reason) const override { return QStringLiteral("Download failed: ") + reason; }
    QString documentPreviewClose() const override { return QStringLiteral("Close"); }
    QString shareTitle() const override { return QStringLiteral("Share"); }
    QString shareSaveCopy() const override { return QStringLiteral("Save a copy…"); }
    QString shareShowInFolder() const override { return QStringLiteral("Show in folder"); }
    QString shareCopy() const override { return QStringLiteral("Copy"); }
    QString shareCopied() const override { return QStringLiteral("Copied to the clipboard"); }

    // The consent sentence.
    QString termsLead() const override { return QStringLiteral("By using this app, you agree to Velmora's "); }
    // The link pieces carry no spaces at their ends, so that only the words themselves belong to
    // the link. The spaces around them come from the plain pieces on either side.
    QString termsOfService() const override { return QStringLiteral("Terms of Service"); }
    // The leading and trailing spaces are needed: the five pieces are joined directly, and without
    // them this text would run into both links.
    QString termsMiddle() const override { return QStringLiteral(" and you acknowledge that you've read our "); }
    QString termsPrivacyPolicy() const override { return QStringLiteral("Privacy Policy"); }
    // The full stop is a piece of its own because it follows the second link and must not become
    // part of it.
    QString termsEnd() const override { return QStringLiteral("."); }

    // Side navigation: the desktop rail and the drawer.
    QString sidenavOvik() const override { return QStringLiteral("Ovik"); }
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
    // A label for a researcher type that is not known, kept apart from "Other", which is a type in
    // its own right.
    QString researcherTypeUnknown() const override { return QStringLiteral("Unknown"); }
    QString researcherTypeStudent() const override { return QStringLiteral("Student"); }
    QString researcherTypeAcademicProfessional() const override { return QStringLiteral("Academic Professional"); }
    QString researcherTypeOther() const override { return QStringLiteral("Other"); }

    // Notification bell and the notification permission sheets.
    QString notificationBellLabel() const override { return QStringLiteral("Notifications"); }
    // The ampersand is literal. A Qt button or a label with a buddy would take it as a shortcut
    // marker and hide it, and there it would have to be doubled.
    QString notificationPermissionTitle() const override { return QStringLiteral("Stay Connected & Informed"); }
    QString notificationPermissionMessage() const override
    {
        return QStringLiteral("Get timely updates about research opportunities, deadlines, and important announcements.");
    }
    QString notificationPermissionNotNow() const override { return QStringLiteral("Not Now"); }
    QString notificationPermissionAllow() const override { return QStringLiteral("Allow Notifications"); }
    QString notificationPermissionOpenSettings() const override { return QStringLiteral("Open Settings"); }

    // Assistant prompt and account shortcuts.
    QString askAiButton() const override { return QStringLiteral("Ask Ovik"); }
    // The assistant's name is written out here, in askAiButton and in sidenavOvik, with no shared
    // constant behind them.
    QString askAiResponseTitle() const override { return QStringLiteral("Ovik Response"); }
    // Shorter than failureGeneric and without its advice to try again, so the two are not
    // interchangeable.
    QString askAiError() const override { return QStringLiteral("Something went wrong"); }
    QString askAiThinking() const override { return QStringLiteral("Thinking..."); }
    QString askAiClose() const override { return QStringLiteral("Close"); }
    QString contactSupportLiveChat() const override { return QStringLiteral("Live Chat Support"); }
    QString contactSupportLiveChatSubtitle() const override { return QStringLiteral("Get instant help from our team"); }
    QString buyPointSubscribeNow() const override { return QStringLiteral("Subscribe Now"); }

    // Phone field.
    QString phoneFieldInvalidNumber() const override { return QStringLiteral("Invalid Mobile Number"); }
    QString phoneFieldSearchCountry() const override { return QStringLiteral("Search country"); }
    QString phoneFieldChooseCountry(const QString& country) const override
    {
        // Names the current choice first and the action second, since a screen reader gets both
        // from this one text: "France" gives "Country: France. Choose another". An empty name
        // would leave a gap after the colon.
        return QStringLiteral("Country: %1. Choose another").arg(country);
    }
    QString phoneFieldNoCountry() const override { return QStringLiteral("No country matches"); }
};

// A class with a pure virtual method left over is abstract, so an entry added to CoreTexts but not
// here stops the build at this line with a readable message, ahead of the longer errors from
// make_unique below.
static_assert(!std::is_abstract_v<CoreTextsEn>, "the English table misses an entry of CoreTexts");

} // namespace

// Each call builds a separate table that the caller owns. The pointer is to const, which suffices
// because the entries are const methods.
std::unique_ptr<const CoreTexts> englishCoreTexts()
{
    // The pointer to the concrete class converts to one to the const base on return, so callers
    // depend on CoreTexts alone.
    return std::make_unique<CoreTextsEn>();
}

} // namespace velmora
