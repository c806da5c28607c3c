/*
 * Works out the subject, age label and avatar address of a notification card, with fallbacks for
 * missing data. The texts and the current time are passed in by the caller.
 */
#include "features/notification/presentation/notification_card_texts.h"

#include "core/utils/dates.h"
#include "core/utils/icu_date_format.h"
#include "features/notification/l10n/notification_texts.h"

#include <QTimeZone>

namespace velmora {

QString notificationSubject(const NotificationTexts& texts, const Message& message)
{
    // Trimming serves only the test for blankness; the subject is returned with its own spaces.
    if (message.subject && !message.subject->trimmed().isEmpty()) {
        return *message.subject;
    }
    if (message.author && message.author->name && !message.author->name->trimmed().isEmpty()) {
        return *message.author->name;
    }
    return texts.notificationFallbackSubject();
}

QString notificationAge(const NotificationTexts& texts, const QString& writeDate, const QDateTime& now)
{
    if (writeDate.trimmed().isEmpty()) {
        return texts.notificationAgeNow();
    }
    const std::optional<QDateTime> written = helpers::parseServerDateTime(writeDate);
    if (!written) {
        return texts.notificationAgeRecent();
    }
    // Whole minutes, cut towards zero: 59 seconds give 0 and 90 give 1. A date in the future gives
    // 0 or less and so also reads as now.
    const qint64 minutes = written->secsTo(now) / 60;
    if (minutes < 1) {
        return texts.notificationAgeNow();
    }
    if (minutes < 60) {
        return texts.notificationAgeMinutes(int(minutes));
    }
    if (minutes / 60 < 24) {
        return texts.notificationAgeHours(int(minutes / 60));
    }
    // 1440 minutes are 1 day and 10079 are still 6; 10080 make 7 and fall through to the date.
    if (minutes / (60 * 24) < 7) {
        return texts.notificationAgeDays(int(minutes / (60 * 24)));
    }
    // Converted to the zone of now first, since near midnight the calendar day may differ between
    // zones.
    return helpers::formatWithIcuPattern(written->toTimeZone(now.timeZone()), u"MM/dd/y");
}

std::optional<QString> notificationAvatarUrl(const QString& baseUrl, const std::optional<MessageAuthor>& author)
{
    if (!author) {
        return std::nullopt;
    }
    return baseUrl + QStringLiteral("/api/content/res.partner/%1/avatar_128").arg(author->id);
}

} // namespace velmora
