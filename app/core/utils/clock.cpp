/*
 * Reads the system's time and shares one clock object, created on the first call and kept alive by
 * a static pointer.
 */
#include "core/utils/clock.h"

#include <QDateTime>

namespace velmora {

qint64 SystemClock::currentMillis() const
{
    // Follows the system clock, so a later reading can be smaller when that clock is set back.
    return QDateTime::currentMSecsSinceEpoch();
}

std::shared_ptr<const Clock> systemClock()
{
    static const auto clock = std::make_shared<const SystemClock>();
    return clock;
}

} // namespace velmora
