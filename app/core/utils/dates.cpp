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

// The digits of `text` from `at` on, `count` of them, as a number; -1 where one is no digit.
int digits(QStringView text, qsizetype at, qsizetype count)
{
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The form the server writes nearly every time, "2025-03-05 14:30:00" (UTC), read without the
// pattern: lists of thousands of records read one per record. Nullopt when the text has another
// form (the pattern reads it) or an impossible date or time (the pattern refuses it too).
std::optional<QDateTime> plainServerDateTime(QStringView text)
{
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || (text[10] != u' ' && text[10] != u'T') ||
        text[13] != u':' || text[16] != u':') {
        return std::nullopt;
    }
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2);
    const int minute = digits(text, 14, 2);
    const int second = digits(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

std::optional<QDateTime> parseServerDateTime(QStringView text)
{
    if (std::optional<QDateTime> plain = plainServerDateTime(text)) {
        return plain;
    }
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
