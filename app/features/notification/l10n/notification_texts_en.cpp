// The English texts of the notification centre.

#include "features/notification/l10n/notification_texts.h"

#include <type_traits>

namespace velmora {

namespace {

// Supplies the English wording as fixed strings, with no state of its own. Only the three counted
// ages are built at run time, from the number and a one-letter unit.
class NotificationTextsEn final : public NotificationTexts {
public:
    // The language code goes to the base table, which takes it through the inherited constructor.
    NotificationTextsEn() : NotificationTexts(QStringLiteral("en")) {}

    QString notificationTitle() const override { return QStringLiteral("Notifications"); }
    QString notificationNew() const override { return QStringLiteral("New"); }
    QString notificationToday() const override { return QStringLiteral("Today"); }
    QString notificationYesterday() const override { return QStringLiteral("Yesterday"); }
    QString notificationEarlierThisWeek() const override { return QStringLiteral("Earlier this week"); }
    QString notificationEarlier() const override { return QStringLiteral("Earlier"); }
    QString notificationEmptyTitle() const override { return QStringLiteral("No notifications yet"); }
    QString notificationEmptySubtitle() const override
    {
        return QStringLiteral("Your notification will appear here once you've received them");
    }
    QString notificationFallbackSubject() const override { return QStringLiteral("Notification"); }
    QString notificationSkeletonBody() const override { return QStringLiteral("This is an example notification message."); }
    QString notificationAgeNow() const override { return QStringLiteral("Now"); }
    // The short unit needs no plural form: 1 gives "1m" and 45 gives "45m". notificationAge passes
    // 1 to 59 here.
    QString notificationAgeMinutes(int minutes) const override { return QString::number(minutes) + u'm'; }
    // notificationAge passes 1 to 23, so the longest age in hours reads "23h".
    QString notificationAgeHours(int hours) const override { return QString::number(hours) + u'h'; }
    // notificationAge passes 1 to 6; from the seventh day on it shows a date instead.
    QString notificationAgeDays(int days) const override { return QString::number(days) + u'd'; }
    QString notificationAgeRecent() const override { return QStringLiteral("Recent"); }
    QString notificationListName() const override { return QStringLiteral("Your notifications"); }
};

// A text added to the interface but not here stops the build with this message, rather than with
// an error from inside make_unique.
static_assert(!std::is_abstract_v<NotificationTextsEn>, "the English table misses an entry of NotificationTexts");

} // namespace

std::unique_ptr<const NotificationTexts> englishNotificationTexts()
{
    // The concrete class stays private to this file; callers get sole ownership of a table they
    // can only read.
    return std::make_unique<NotificationTextsEn>();
}

} // namespace velmora
