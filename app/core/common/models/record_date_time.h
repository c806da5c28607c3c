#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace velmora {

// The ISO 8601 date-times of record forms. A text without a zone ("2026-11-30 09:12:44", as the server
// writes it) is local time; one with "Z" or an offset is kept in UTC. A text that is no date-time, or one
// whose time cannot be written back (outside the years 0001 to 9999 once in UTC), gives none.
std::optional<QDateTime> readRecordDateTime(const QString& text);

// Year-month-day, "T", the time with milliseconds, and "Z" only for a time that is not local; none is null.
Json recordDateTimeForm(const std::optional<QDateTime>& time);

} // namespace velmora
