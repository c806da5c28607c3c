#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {
class AppLocalizations;
}

namespace velmora::helpers {

// Reads a date-time text from the server: "2025-03-05 14:30:00", "2025-03-05T14:30:00.123456",
// with or without a "Z" or "+01:00" suffix, or a date alone ("2025-03-05").
// The server writes its times in UTC without a suffix, so a time without one is read as UTC;
// a date alone is a calendar date and is read as local midnight so it never moves to another day.
// Gives none for anything else (or an impossible date such as "2025-02-30").
std::optional<QDateTime> parseServerDateTime(QStringView text);

// A short date for the notification cards: the time ("hh:mm a") for a date-time on the current
// day, "Yesterday" on the calendar day before, else MM/DD/YYYY. Only the calendar fields of the
// value are compared with the local date of `now`.
QString formatDate(const AppLocalizations& texts, const QDateTime& value,
                   const QDateTime& now = QDateTime::currentDateTime());

// A server date-time shown in the machine's local time with an ICU pattern, in English names.
// None or an empty text gives the empty text; a text that cannot be read is returned unchanged.
QString localizeDateTime(const std::optional<QString>& serverText, QStringView pattern);

} // namespace velmora::helpers
