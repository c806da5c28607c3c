#pragma once

#include <QDateTime>
#include <QLocale>
#include <QStringView>

namespace velmora::helpers {

// The locale dates are written in unless a caller asks for another: English month and day names
// and the "AM"/"PM" markers in both interface languages.
QLocale defaultFormattingLocale();

// Writes a date-time with a Unicode (ICU) date pattern such as "hh:mm a", "MMMM d, yyyy" or
// "dd MMM yyyy 'at' h:mm a". The screens are written against these patterns; Qt's own format
// letters mean other things (its "a" is the lower-case marker, its "h" follows the marker's
// presence, its "E" does not exist), so the fields are written here one by one and only the names
// (months, weekdays, markers) come from the locale.
//
// Fields: y year (yy two digits); M and L month (1-2 digits, 3 short, 4 long, 5 narrow name);
// d day; E weekday (1-3 short, 4 long, 5 narrow); a marker; h 1-12, H 0-23, K 0-11, k 1-24; m minute;
// s second; S fraction of the second. Text between single quotes is copied ('' is one quote).
// Other ASCII letters are reserved by the pattern syntax and are copied unchanged.
QString formatWithIcuPattern(const QDateTime& value, QStringView pattern,
                             const QLocale& locale = defaultFormattingLocale());

} // namespace velmora::helpers
