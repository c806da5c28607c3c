#include "core/common/models/record_date_time.h"

namespace velmora {

std::optional<QDateTime> readRecordDateTime(const QString& text)
{
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        return std::nullopt;
    }
    const QDateTime kept = time.timeSpec() == Qt::LocalTime ? time : time.toUTC();
    // A time past the years ISO 8601 writes ("9999-12-31T24:00" is the first moment of year 10000) would be
    // written as an empty text and lost from the cache: it is no date-time here either.
    if (kept.toString(Qt::ISODateWithMs).isEmpty()) {
        return std::nullopt;
    }
    return kept;
}

Json recordDateTimeForm(const std::optional<QDateTime>& time)
{
    if (!time) {
        return nullptr;
    }
    const QDateTime written = time->timeSpec() == Qt::LocalTime ? *time : time->toUTC();
    return written.toString(Qt::ISODateWithMs);
}

} // namespace velmora
