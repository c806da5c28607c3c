/*
 * Turns a server write date into the label for its day. Both times are brought to local time
 * first, so that midnight falls where the reader expects it, then the cases run from nearest to
 * farthest and the first that fits returns.
 */
#include "features/chat/presentation/pages/chat_date_label.h"

#include "core/utils/dates.h"
#include "core/utils/icu_date_format.h"
#include "features/chat/l10n/chat_texts.h"

#include <QLocale>

namespace velmora {

namespace {

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

} // namespace

QString getDateLabel(const QString& writeDate, const QDateTime& now, const ChatTexts& texts)
{
    const std::optional<QDateTime> parsed = helpers::parseServerDateTime(writeDate);
    if (!parsed) {
        return {};
    }
    const QDateTime written = parsed->toLocalTime();
    const QDateTime localNow = now.toLocalTime();
    const qint64 calendarDays = written.date().daysTo(localNow.date());
    if (calendarDays == 0) {
        return texts.chatDateToday();
    }
    if (calendarDays == 1) {
        return texts.chatDateYesterday();
    }
    const bool french = texts.localeName() == QStringLiteral("fr");
    const QLocale names(french ? QLocale::French : QLocale::English);
    // Elapsed time counts here, not calendar days as above: written Monday 18:00 and read the next
    // Monday 09:00, with no clock change between, is 572400 seconds, which divides down to 6, so
    // the weekday still shows.
    if (written.secsTo(localNow) / kSecondsPerDay < 7) {
        return helpers::formatWithIcuPattern(written, u"EEEE", names);
    }
    // French writes the day before the month.
    if (written.date().year() == localNow.date().year()) {
        return helpers::formatWithIcuPattern(written, french ? u"d MMMM" : u"MMMM d", names);
    }
    return helpers::formatWithIcuPattern(written, french ? u"d MMMM y" : u"MMMM d, y", names);
}

} // namespace velmora
