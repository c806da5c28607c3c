/*
 * Hands out increasing request numbers from an atomic counter, starting at 1.
 */
#include "features/notification/presentation/bloc/notification_event.h"

#include <atomic>

namespace velmora {

qint64 nextNotificationRequestNumber()
{
    static std::atomic<qint64> last{0};
    return ++last;
}

} // namespace velmora
