#include "core/common/models/record_date_time.h"

namespace velmora {

std::optional<QDateTime> readRecordDateTime(const QString& text)
{
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        return std::nullopt;
    }
    return time.timeSpec() == Qt::LocalTime ? time : time.toUTC();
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
