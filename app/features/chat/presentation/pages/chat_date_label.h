#pragma once

#include <QDateTime>
#include <QString>

namespace velmora {

class ChatTexts;

// The day a message was written, as the conversation's sticky header names it, in local time and in
// the table's language: "Today", "Yesterday", the weekday while less than 7 whole days old, the month
// and day within the year of `now`, else the month, day and year. A write date that is empty or
// cannot be read gives the empty text.
QString getDateLabel(const QString& writeDate, const QDateTime& now, const ChatTexts& texts);

} // namespace velmora
