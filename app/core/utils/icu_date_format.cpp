/*
 * Renders a date-time as text by walking a pattern from left to right. The scan copies quoted text
 * and non-letters straight to the output and measures each run of one repeated ASCII letter. The
 * letter and run length then go to a dispatcher, which picks the number, name or fraction helper.
 * Nothing is kept between calls, so the result depends on the arguments alone.
 */
#include "core/utils/icu_date_format.h"

namespace velmora::helpers {
namespace {

bool isPatternLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The width counts digits without the sign, so -5 at width 3 gives "-005". Longer numbers are
// never cut: 2024 at width 1 stays "2024".
QString padded(qint64 number, qsizetype width)
{
    const QString digits = QString::number(qAbs(number)).rightJustified(width, u'0');
    return number < 0 ? u'-' + digits : digits;
}

QString monthField(const QDate& date, qsizetype count, const QLocale& locale, bool standalone)
{
    switch (count) {
    case 1:
    case 2:
        return padded(date.month(), count);
    case 3:
        return standalone ? locale.standaloneMonthName(date.month(), QLocale::ShortFormat)
                          : locale.monthName(date.month(), QLocale::ShortFormat);
    case 4:
        return standalone ? locale.standaloneMonthName(date.month(), QLocale::LongFormat)
                          : locale.monthName(date.month(), QLocale::LongFormat);
    default:
        return standalone ? locale.standaloneMonthName(date.month(), QLocale::NarrowFormat)
                          : locale.monthName(date.month(), QLocale::NarrowFormat);
    }
}

QString weekdayField(const QDate& date, qsizetype count, const QLocale& locale)
{
    if (count <= 3) {
        return locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    }
    // Qt numbers weekdays from 1 for Monday, in dayOfWeek and dayName alike, so no shift is
    // needed.
    return locale.dayName(date.dayOfWeek(), count == 4 ? QLocale::LongFormat : QLocale::NarrowFormat);
}

QString fractionField(const QTime& time, qsizetype count)
{
    // Milliseconds are all a QTime holds: further digits are zeros, fewer are truncated.
    const QString millis = padded(time.msec(), 3);
    // Padding to three digits first keeps the decimal places: 45 ms is "045", so S gives "0", SS
    // "04" and SSSSS "04500".
    return count <= 3 ? millis.left(count) : millis + QString(count - 3, u'0');
}

QString field(const QDateTime& value, QChar letter, qsizetype count, const QLocale& locale)
{
    const QDate date = value.date();
    const QTime time = value.time();
    switch (letter.unicode()) {
    case u'y':
        // Two letters keep the last two digits, so 2005 gives "05"; other counts are a minimum
        // width.
        return count == 2 ? padded(date.year() % 100, 2) : padded(date.year(), count);
    case u'M':
        return monthField(date, count, locale, false);
    case u'L':
        return monthField(date, count, locale, true);
    case u'd':
        return padded(date.day(), count);
    case u'E':
        return weekdayField(date, count, locale);
    case u'a':
        return time.hour() < 12 ? locale.amText() : locale.pmText();
    case u'h':
        // Hours 0 and 12 both leave remainder 0 and are shown as 12, while 13 becomes 1.
        return padded(time.hour() % 12 == 0 ? 12 : time.hour() % 12, count);
    case u'H':
        return padded(time.hour(), count);
    case u'K':
        return padded(time.hour() % 12, count);
    case u'k':
        return padded(time.hour() == 0 ? 24 : time.hour(), count);
    case u'm':
        return padded(time.minute(), count);
    case u's':
        return padded(time.second(), count);
    case u'S':
        return fractionField(time, count);
    default:
        return QString(count, letter);
    }
}

} // namespace

QLocale defaultFormattingLocale()
{
    // Named outright, because a plain QLocale() follows the application's default and the text
    // would change with it.
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QString formatWithIcuPattern(const QDateTime& value, QStringView pattern, const QLocale& locale)
{
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // Checked before a literal is opened; otherwise the pair would read as an empty
            // literal and write nothing.
            if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                out += u'\'';
                i += 2;
                continue;
            }
            // A quoted literal runs to the next lone quote ('' inside it is one quote) or to the end.
            ++i;
            while (i < pattern.size()) {
                if (pattern[i] == u'\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                        out += u'\'';
                        i += 2;
                        continue;
                    }
                    // Steps past the closing quote, which the outer loop would otherwise take for
                    // a new opening one.
                    ++i;
                    break;
                }
                out += pattern[i++];
            }
            continue;
        }
        if (!isPatternLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        // The run length selects the form, and a change of letter ends the field: "hhmm" is two
        // fields of two.
        qsizetype count = 1;
        while (i + count < pattern.size() && pattern[i + count] == c) {
            ++count;
        }
        out += field(value, c, count, locale);
        i += count;
    }
    return out;
}

} // namespace velmora::helpers
