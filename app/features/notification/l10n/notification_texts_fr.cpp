// The French texts of the notification centre.

#include "features/notification/l10n/notification_texts.h"

#include <type_traits>

namespace velmora {

namespace {

// Supplies the French wording behind the same interface, so callers can switch language without
// changing how they ask for a text. A new pure virtual entry in NotificationTexts needs an
// override here as well.
class NotificationTextsFr final : public NotificationTexts {
public:
    NotificationTextsFr() : NotificationTexts(QStringLiteral("fr")) {}

    QString notificationTitle() const override { return QStringLiteral("Notifications"); }
    QString notificationNew() const override { return QStringLiteral("Nouveau"); }
    QString notificationToday() const override { return QStringLiteral("Aujourd'hui"); }
    QString notificationYesterday() const override { return QStringLiteral("Hier"); }
    // QStringLiteral builds its UTF-16 data at compile time, so the accented letters come out
    // right only if the compiler reads this source as UTF-8.
    QString notificationEarlierThisWeek() const override { return QStringLiteral("Plus tôt cette semaine"); }
    QString notificationEarlier() const override { return QStringLiteral("Plus tôt"); }
    QString notificationEmptyTitle() const override { return QStringLiteral("Pas encore de notifications"); }
    QString notificationEmptySubtitle() const override
    {
        return QStringLiteral("Vos notifications apparaîtront ici une fois que vous les aurez reçues");
    }
    QString notificationFallbackSubject() const override { return QStringLiteral("Notification"); }
    QString notificationSkeletonBody() const override { return QStringLiteral("Ceci est un exemple de notification."); }
    QString notificationAgeNow() const override { return QStringLiteral("Maintenant"); }
    // Minutes and hours use the same letters as in English, so 5 gives "5m" in both tables.
    QString notificationAgeMinutes(int minutes) const override { return QString::number(minutes) + u'm'; }
    QString notificationAgeHours(int hours) const override { return QString::number(hours) + u'h'; }
    // The unit is the French "j" for "jours": 3 gives "3j" where the English table gives "3d".
    QString notificationAgeDays(int days) const override { return QString::number(days) + u'j'; }
    QString notificationAgeRecent() const override { return QStringLiteral("Récent"); }
    QString notificationListName() const override { return QStringLiteral("Vos notifications"); }
};

// Checked at compile time, so an incomplete table is reported here even before the factory below
// is compiled.
static_assert(!std::is_abstract_v<NotificationTextsFr>, "the French table misses an entry of NotificationTexts");

} // namespace

std::unique_ptr<const NotificationTexts> frenchNotificationTexts()
{
    // Each call builds a new table, converted to a pointer to the const interface on return.
    return std::make_unique<NotificationTextsFr>();
}

} // namespace velmora
