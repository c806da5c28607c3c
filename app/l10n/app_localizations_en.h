#pragma once

// The English texts: the one source of every English text of the application.

#include "l10n/app_localizations.h"

#include <type_traits>

namespace velmora {

class AppLocalizationsEn final : public AppLocalizations {
public:
    AppLocalizationsEn() : AppLocalizations(QStringLiteral("en")) {}

    QString validatorEmailInvalid() const override { return QStringLiteral("Please enter a valid email address"); }
    QString validatorPasswordTooShort() const override
    {
        return QStringLiteral("Password must be at least 6 characters long");
    }
    QString validatorMinLength(int minimum) const override
    {
        return QStringLiteral("The field must have %1 or more characters").arg(minimum);
    }
    QString validatorMaxLength(int maximum) const override
    {
        return QStringLiteral("The field must have not more than %1 characters").arg(maximum);
    }
    QString validatorPasswordsMustMatch() const override
    {
        return QStringLiteral("The Password and Confirm Password must match");
    }

    QString dateYesterday() const override { return QStringLiteral("Yesterday"); }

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

    QString startupFailedTitle() const override { return QStringLiteral("Velmora could not start"); }

    QString notificationNewMessageTitle() const override { return QStringLiteral("New message"); }

    QString loaderAccessibleName() const override { return QStringLiteral("Loading"); }
    QString fullscreenLoaderWait() const override { return QStringLiteral("Please wait"); }
    QString tryAgainTitle() const override { return QStringLiteral("Unable to fetch data"); }
    QString tryAgainHintOnline() const override { return QStringLiteral("Please try again"); }
    QString tryAgainHintOffline() const override { return QStringLiteral("Check your connection and try again"); }
    QString tryAgainRetry() const override { return QStringLiteral("Try Again"); }
    QString tryAgainGoBack() const override { return QStringLiteral("Go back"); }
    QString routeNotFound() const override { return QStringLiteral("Page not found"); }
    QString routeNotShown() const override { return QStringLiteral("This page cannot be opened"); }
    QString presenterClose() const override { return QStringLiteral("Close"); }
    QString presenterExitFullScreen() const override { return QStringLiteral("Exit full screen"); }
    QString loadingDialogWait() const override { return QStringLiteral("Please wait..."); }
    QString layoutBack() const override { return QStringLiteral("Back"); }
    QString leaveConfirmationMessage() const override { return QStringLiteral("Are you sure you want to close?\n\nAny unsaved changes or progress will be lost."); }
    QString leaveConfirmationLeave() const override { return QStringLiteral("Leave"); }
    QString leaveConfirmationStay() const override { return QStringLiteral("Stay"); }
    QString sessionNotRemembered() const override { return QStringLiteral("Your sign-in can't be saved on this computer: you will need to sign in again next time."); }

    QString wizardStepCounter(int step, int total) const override
    {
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
    QString pagedListWait(int seconds) const override { return QStringLiteral("Wait %1s").arg(seconds); }
    QString pagedListScrollToTop() const override { return QStringLiteral("Back to the top"); }
    QString pagedListScrollToBottom() const override { return QStringLiteral("Back to the latest"); }
    QString pagedListPullToRefresh() const override { return QStringLiteral("Keep scrolling up to refresh"); }

    QString passwordFieldShow() const override { return QStringLiteral("Show password"); }
    QString passwordFieldHide() const override { return QStringLiteral("Hide password"); }

    QString truncateReadMore() const override { return QStringLiteral("Read More"); }
    QString truncateReadLess() const override { return QStringLiteral("Read Less"); }
    QString richTextRenderError() const override { return QStringLiteral("Error rendering content"); }

    QString articleCardPublished() const override { return QStringLiteral("Published"); }
    QString articleCardJournal() const override { return QStringLiteral("Journal"); }
    QString articleCardNoJournal() const override { return QStringLiteral("N/A"); }
    QString articleCardAbstract() const override { return QStringLiteral("Abstract"); }
    QString articleCardFullArticle() const override { return QStringLiteral("Full Article"); }
    QString articleCardTapToSelect() const override { return QStringLiteral("Tap to select"); }
    QString articleCardSelected() const override { return QStringLiteral("Selected"); }

    QString collapsibleSectionExpand() const override { return QStringLiteral("Show"); }
    QString collapsibleSectionCollapse() const override { return QStringLiteral("Hide"); }

    QString downloadButtonDownload() const override { return QStringLiteral("Download"); }
    QString downloadButtonOpenFile() const override { return QStringLiteral("Open file"); }
    QString downloadButtonDownloading() const override { return QStringLiteral("Downloading"); }
    QString downloadFailed(const QString& reason) const override { return QStringLiteral("Download failed: ") + reason; }
    QString documentPreviewClose() const override { return QStringLiteral("Close"); }

    QString projectTimelineDurationDays(int days) const override { return daysPart(days); }
    QString projectTimelineDurationWeeks(int weeks) const override { return weeksPart(weeks); }
    QString projectTimelineDurationWeeksDays(int weeks, int days) const override
    {
        return QStringLiteral("%1 and %2").arg(weeksPart(weeks), daysPart(days));
    }
    QString projectTimelineDurationMonths(int months) const override { return monthsPart(months); }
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
        return QStringLiteral("%1, %2 and %3").arg(monthsPart(months), weeksPart(weeks), daysPart(days));
    }

private:
    QString monthsPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("month"), QStringLiteral("months"));
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
    QString weeksPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("week"), QStringLiteral("weeks"));
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
    QString daysPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("day"), QStringLiteral("days"));
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
};

static_assert(!std::is_abstract_v<AppLocalizationsEn>, "the English table misses an entry of AppLocalizations");

} // namespace velmora
