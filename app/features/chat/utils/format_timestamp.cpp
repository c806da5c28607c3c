/*
 * Picks the coarsest unit that fits a message's age, testing from the largest down: date, days,
 * hours, then now or minutes. The age is the distance between two instants, so it does not depend
 * on a time zone; only the date shown does.
 */
#include "features/chat/utils/format_timestamp.h"

#include "core/utils/dates.h"
#include "features/chat/l10n/chat_texts.h"

#include <QTimeZone>

namespace velmora {

namespace {

constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;
constexpr qint64 kDaysShownAsAge = 7;

} // namespace

QString formatTimestamp(const ChatTexts& texts, const QString& serverTime, const QDateTime& now)
{
    const std::optional<QDateTime> written = helpers::parseServerDateTime(serverTime);
    if (!written) {
        return {};
    }
    const qint64 elapsed = written->secsTo(now);
    // Whole days are compared: 7 days 23 hours divides to 7 and still reads as days, while 8 days
    // gives the date.
    if (elapsed / kDay > kDaysShownAsAge) {
        const QDate day = written->toTimeZone(now.timeZone()).date();
        return QStringLiteral("%1/%2").arg(day.day()).arg(day.month());
    }
    if (elapsed >= kDay) {
        return texts.chatTimeDays(int(elapsed / kDay));
    }
    if (elapsed >= kHour) {
        return texts.chatTimeHours(int(elapsed / kHour));
    }
    if (elapsed < kMinute) {
        return texts.chatTimeNow();
    }
    return texts.chatTimeMinutes(int(elapsed / kMinute));
}

} // namespace velmora
