#include "core/utils/dates.h"

#include "core/l10n/core_texts.h"
#include "core/utils/icu_date_format.h"
#include "l10n/app_localizations.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimeZone>

namespace velmora::helpers {
namespace {

Q_LOGGING_CATEGORY(lcDates, "velmora.dates")

const QRegularExpression& serverDateTimePattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2}))"                                 // date
        R"((?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)?)"  // time, seconds, fraction
        R"(\s*(?:([Zz])|([+-])(\d{2})(?::?(\d{2}))?)?$)"));          // zone
    return pattern;
}

int number(const QRegularExpressionMatch& match, int group)
{
    return match.capturedView(group).toInt();
}

} // namespace

std::optional<QDateTime> parseServerDateTime(QStringView text)
{
    const QRegularExpressionMatch match = serverDateTimePattern().match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(number(match, 1), number(match, 2), number(match, 3));
    if (!date.isValid()) {
        return std::nullopt;
    }
    const bool hasTime = match.hasCaptured(4);
    if (!hasTime) {
        if (match.hasCaptured(8) || match.hasCaptured(9)) {
            return std::nullopt;
        }
        return date.startOfDay();
    }
    const int millis = match.hasCaptured(7) ? match.captured(7).leftJustified(3, u'0').left(3).toInt() : 0;
    const QTime time(number(match, 4), number(match, 5), match.hasCaptured(6) ? number(match, 6) : 0, millis);
    if (!time.isValid()) {
        return std::nullopt;
    }
    if (match.hasCaptured(9)) {
        const int hours = number(match, 10);
        const int minutes = match.hasCaptured(11) ? number(match, 11) : 0;
        if (hours > 23 || minutes > 59) {
            return std::nullopt;
        }
        const int sign = match.capturedView(9) == u"-" ? -1 : 1;
        return QDateTime(date, time, QTimeZone(sign * (hours * 3600 + minutes * 60)));
    }
    return QDateTime(date, time, QTimeZone::utc());
}

QString formatDate(const AppLocalizations& texts, const QDateTime& value, const QDateTime& now)
{
    const QDate day = value.date();
    const QDate today = now.toLocalTime().date();
    if (day == today) {
        return formatWithIcuPattern(value, u"hh:mm a");
    }
    // The calendar day before: 24 hours back lands two days back on the night clocks go forward.
    if (day == today.addDays(-1)) {
        return texts.core().dateYesterday();
    }
    return formatWithIcuPattern(value, u"MM/dd/y");
}

QString localizeDateTime(const std::optional<QString>& serverText, QStringView pattern)
{
    if (!serverText || serverText->trimmed().isEmpty()) {
        return {};
    }
    const std::optional<QDateTime> parsed = parseServerDateTime(*serverText);
    if (!parsed) {
        qCDebug(lcDates).noquote() << QStringLiteral("Error parsing date: not a date-time: \"%1\"").arg(*serverText);
        return *serverText;
    }
    return formatWithIcuPattern(parsed->toLocalTime(), pattern);
}

} // namespace velmora::helpers
