/*
 * Counts up atomically from 1, so concurrent callers get distinct ids.
 */
#include "core/state/operation_id.h"

#include <atomic>

namespace velmora {

OperationId nextOperationId()
{
    static std::atomic<OperationId> last{0};
    return ++last;
}

} // namespace velmora
