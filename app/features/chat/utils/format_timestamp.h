#pragma once

#include <QDateTime>
#include <QString>

namespace velmora {

class ChatTexts;

// How long ago a message was written, as the channel list shows it: "now" under a minute (a time
// ahead of `now` too), then whole minutes ("59m", "59min" in French), hours ("5h") and days ("7d",
// "7j"); past seven whole days the day and month of the date in the time zone of `now` ("3/3").
// The server writes its times in UTC; an empty text, or one that cannot be read, gives the empty text.
QString formatTimestamp(const ChatTexts& texts, const QString& serverTime, const QDateTime& now);

} // namespace velmora
