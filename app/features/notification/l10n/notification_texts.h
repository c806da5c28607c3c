#pragma once

// The texts of the notification centre. Adding a text: l10n/app_localizations.h.

#include "l10n/text_table.h"

#include <QString>

#include <memory>

namespace velmora {

class NotificationTexts : public TextTable {
public:
    // The page's title, the same word in both languages.
    virtual QString notificationTitle() const = 0;
    // The day labels over the groups: notifications that came while the page was open, the calendar
    // days, and those without a readable date.
    virtual QString notificationNew() const = 0;
    virtual QString notificationToday() const = 0;
    virtual QString notificationYesterday() const = 0;
    virtual QString notificationEarlierThisWeek() const = 0;
    virtual QString notificationEarlier() const = 0;
    // The empty list.
    virtual QString notificationEmptyTitle() const = 0;
    virtual QString notificationEmptySubtitle() const = 0;
    // A card's subject when the notification has neither subject nor author.
    virtual QString notificationFallbackSubject() const = 0;
    // The body of the cards drawn while the first page loads.
    virtual QString notificationSkeletonBody() const = 0;
    // A card's age: under a minute (or in the future), minutes, hours and days, and an unreadable date.
    virtual QString notificationAgeNow() const = 0;
    virtual QString notificationAgeMinutes(int minutes) const = 0;
    virtual QString notificationAgeHours(int hours) const = 0;
    virtual QString notificationAgeDays(int days) const = 0;
    virtual QString notificationAgeRecent() const = 0;
    // The list's accessible name.
    virtual QString notificationListName() const = 0;

protected:
    using TextTable::TextTable;
};

std::unique_ptr<const NotificationTexts> englishNotificationTexts();
std::unique_ptr<const NotificationTexts> frenchNotificationTexts();

} // namespace velmora
