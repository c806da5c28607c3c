#pragma once

#include "core/common/entity/message.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace velmora {

class NotificationTexts;

// A card's first line: the subject when it has one, else its author's name, else "Notification".
QString notificationSubject(const NotificationTexts& texts, const Message& message);

// How long ago the server time `writeDate` was, from `now`: "Now" under a minute (a time in the
// future too), then minutes, hours and days ("5m", "3h", "2d" / "2j"), from a week on the date as
// MM/DD/YYYY in the time zone of `now`; "Now" for an empty text, "Recent" for one that cannot be read.
// Server times are UTC.
QString notificationAge(const NotificationTexts& texts, const QString& writeDate, const QDateTime& now);

// The author's 128-pixel picture on the server at `baseUrl`; none without an author.
std::optional<QString> notificationAvatarUrl(const QString& baseUrl, const std::optional<MessageAuthor>& author);

} // namespace velmora
